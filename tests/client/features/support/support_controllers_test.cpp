/*
 * Drives the support screens' controllers without any views: a test calls what a user would
 * trigger and then looks at the controller's texts, the navigator's routes and the requests the
 * local server logged. In most tests a new rig joins real storage, provider and navigator with a
 * manual clock and recording callbacks. Controllers made on one rig share its provider, so what
 * one of them loads is visible to the others. Loads are either run to their end or polled for, and
 * results must not be read before that.
 */
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <QtTest>

#include "core/services/diagnostics_service.h"
#include "core/services/preferences_store.h"
#include "features/support/chat/ai_conversation_storage.h"
#include "features/support/diagnostics/diagnostics_collector.h"
#include "features/support/screens/docs_article_controller.h"
#include "features/support/screens/docs_category_controller.h"
#include "features/support/screens/help_article_controller.h"
#include "features/support/screens/help_center/help_category_controller.h"
#include "features/support/screens/help_center/help_center_controller.h"
#include "features/support/screens/status_controller.h"
#include "features/support/screens/support_hub_controller.h"
#include "features/support/screens/support_links.h"
#include "features/support/screens/tickets/new_ticket_controller.h"
#include "features/support/screens/tickets/ticket_detail_controller.h"
#include "features/support/screens/tickets/ticket_list_controller.h"
#include "features/support/status/status_service.h"
#include "features/support/support_provider.h"
#include "manual_clock.h"
#include "presentation/navigation/app_navigator.h"
#include "support_devserver_rig.h"
#include "gadget_fields.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using namespace brelmx;
using brelmx::testing::runToEnd;
using Json = nlohmann::json;

namespace {

// The screens' controllers over a provider on the devserver, a navigator and recording hosts.
struct ControllerRig {
  // An empty docsOrigin means the local server's own documentation site; another origin can be
  // given to point only the documentation client elsewhere.
  explicit ControllerRig(testing::SupportDevserverRig& server, QString docsOrigin = {})
      : server(server), docs(docsOrigin.isEmpty() ? server.docsOrigin() : docsOrigin) {
    // Puts a route at the bottom of the stack, so a screen that closes itself returns to something
    // and whole route lists can be compared.
    navigator.pushNamed(QStringLiteral("/home"));
  }

  // The callbacks capture this rig, so it must outlive the controller that gets them. The tests
  // declare the rig first, which makes it the last to be destroyed.
  SupportHubController::Host host() {
    return {[this](const QUrl& url) {
              // The link is recorded before the outcome is given, so a failed opening also shows
              // up in opened.
              opened << url;
              return openSucceeds;
            },
            [this](const QString& text) { clipboard = text; }, [](const QString&, const QString&) { return false; }};
  }
  QStringList routes() const { return navigator.routes(); }

  testing::SupportDevserverRig& server;
  testing::ManualClock clock;
  QTemporaryDir dir;
  // Members here are built from ones above them: preferences from dir, conversations from
  // preferences, diagnostics from errors, and the provider from most of them. Their order cannot
  // be changed freely.
  PreferencesStore preferences{dir.filePath(QStringLiteral("prefs.json"))};
  AIConversationStorage conversations{preferences};
  DiagnosticsService errors{clock};
  DiagnosticsCollector diagnostics{errors, [] { return DiagnosticsCollector::Package{"1.0.0", "7"}; },
                                   [] { return QList<ConnectivityResult>{ConnectivityResult::wifi}; }};
  SupportApi support{server.stack.client};
  DocsHelpApi docs;
  SupportProvider provider{SupportProvider::Parts{support, docs, diagnostics, conversations, {}, {}}};
  AppNavigator navigator;
  QList<QUrl> opened;
  // What the host's opener answers. It is read at each call, so a test can switch it to false
  // halfway to act out a desktop that cannot open the link.
  bool openSucceeds = true;
  QString clipboard;
};

}  // namespace

class SupportControllersTest : public QObject {
  Q_OBJECT

  testing::SupportDevserverRig m_server;

  // The POST bodies sent to `path`, oldest first.
  QList<Json> bodiesPostedTo(const std::string& path) const {
    QList<Json> bodies;
    for (const Json& entry : m_server.stack.server.requests()) {
      // The path must match in full, so a reply below a ticket is not counted as a new ticket. The
      // method is checked before parsing because Json::parse throws on an empty body.
      if (entry.at("path") == path && entry.at("method") == "POST") bodies << Json::parse(entry.at("body").get<std::string>());
    }
    return bodies;
  }

 private slots:
  void init() {
    // Clears the server's state only; provider, navigator and clock start fresh with each test's
    // own rig.
    m_server.stack.server.request("DELETE", "/__dev/fail");
    m_server.clearLog();
  }

  // The search goes 250 ms after the last keystroke; a single character shows the
  // no-results card at once and asks nothing.
  void debouncesTheSearch() {
    ControllerRig rig(m_server);
    SupportHubController hub(rig.provider, rig.diagnostics, rig.navigator, rig.host(), rig.clock);
    hub.search(QStringLiteral("k"));
    QVERIFY(hub.searching());
    // One character already puts the hub in search mode, but the header over the results stays
    // hidden until there is something to search for.
    QVERIFY(!hub.resultsHeaderVisible());
    rig.clock.advance(std::chrono::milliseconds(300));
    // The clock is past the 250 ms; this short real wait lets the event loop send a request, if
    // one had been wrongly scheduled, before the count is read.
    QTest::qWait(50);
    QCOMPARE(m_server.requestsTo("/api/help/search"), 0);
    hub.search(QStringLiteral("ki"));
    hub.search(QStringLiteral("kil"));
    QVERIFY(hub.resultsHeaderVisible());
    rig.clock.advance(std::chrono::milliseconds(200));
    // Typed 200 ms after "kil", this starts the delay anew. After another 249 ms, 449 ms have
    // passed since "kil" and still nothing may be sent; one more millisecond completes the 250 for
    // "kill".
    hub.search(QStringLiteral("kill"));
    rig.clock.advance(std::chrono::milliseconds(249));
    QTest::qWait(50);
    QCOMPARE(m_server.requestsTo("/api/help/search"), 0);
    rig.clock.advance(std::chrono::milliseconds(1));
    QTRY_COMPARE(hub.results().size(), 1);
    // A single request for the whole typing sequence: "ki" and "kil" were replaced before their
    // delay ran out.
    QCOMPARE(m_server.requestsTo("/api/help/search"), 1);
    QCOMPARE(testing::SupportDevserverRig::serverValue(m_server.queriesTo("/api/help/search").first(), "q"),
             QStringLiteral("kill"));
    QCOMPARE(hub.resultsCount(), QStringLiteral("1 result"));
    // Closing the bar's search goes at once and brings back the normal content.
    hub.search(QString());
    QVERIFY(!hub.searching());
  }

  // The WhatsApp link carries the cleaned number and the encoded text; the Telegram handle must
  // look like one, or the default stands in.
  void buildsMessengerLinks_data() {
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("path");
    QTest::newRow("spaces and brackets") << "+44 (20) 7946-0958" << "/+442079460958";
    // Only digits and a plus are kept, so 0800, 12, 3 and 1 run together to 08001231. The slash,
    // hash and question mark must not open a new part of the URL.
    QTest::newRow("letters and slashes") << "0800/ABC 12#3?x=1" << "/08001231";
    // Without a number the link has the bare path; it is still a valid URL.
    QTest::newRow("empty") << "" << "/";
  }
  void buildsMessengerLinks() {
    QFETCH(QString, number);
    QFETCH(QString, path);
    // Each special character here could end or split the query if it were left unencoded, and the
    // line break has to survive too.
    const QUrl url = SupportLinks::whatsApp(number, QStringLiteral("Hi & bye? 100% #1\n"));
    QCOMPARE(url.scheme(), QStringLiteral("https"));
    QCOMPARE(url.host(), QStringLiteral("wa.me"));
    QCOMPARE(url.path(), path);
    QCOMPARE(testing::SupportDevserverRig::serverValue(QUrlQuery(url), QStringLiteral("text")),
             QStringLiteral("Hi & bye? 100% #1\n"));
    // One item proves that the ampersand in the text did not start a second parameter.
    QCOMPARE(QUrlQuery(url).queryItems().size(), 1);
  }
  void checksTelegramHandles_data() {
    QTest::addColumn<QString>("handle");
    QTest::addColumn<QString>("used");
    QTest::newRow("good") << "Brelm_Help5" << "Brelm_Help5";
    // The length has limits on both sides: 4 characters are too few and 33 too many, and each
    // falls back to the default handle.
    QTest::newRow("four letters") << "abcd" << "BrelmVPNSupport";
    QTest::newRow("33 letters") << QString(33, QLatin1Char('a')) << "BrelmVPNSupport";
    QTest::newRow("a path") << "evil.example/x" << "BrelmVPNSupport";
    // A leading at sign is not stripped; the handle as a whole is refused and the default used.
    QTest::newRow("at sign") << "@brelm_support" << "BrelmVPNSupport";
  }
  void checksTelegramHandles() {
    QFETCH(QString, handle);
    QFETCH(QString, used);
    QCOMPARE(SupportLinks::telegram(handle).toString(), QStringLiteral("https://t.me/") + used);
  }

  // Both hand-offs ask first; the answer decides the text, not whether the messenger opens.
  void handsOverToMessengers() {
    ControllerRig rig(m_server);
    // Recorded first, so the snapshot taken later for the message has a last error to show.
    rig.errors.recordError(QStringLiteral("handshake timed out"));
    // The messenger number comes from the channel status, so it is loaded before the hub is asked
    // to open a link.
    runToEnd(rig.provider.loadChannelStatus());
    SupportHubController hub(rig.provider, rig.diagnostics, rig.navigator, rig.host(), rig.clock);
    QSignalSpy asked(&hub, &SupportHubController::includeDiagnosticsAsked);
    QSignalSpy snackbars(&hub, &SupportHubController::snackbar);
    hub.openWhatsApp();
    QCOMPARE(asked.count(), 1);
    // Asking alone opens nothing; the link goes out only with the answer.
    QVERIFY(rig.opened.isEmpty());
    hub.answerIncludeDiagnostics(false);
    QCOMPARE(rig.opened.last().path(), QStringLiteral("/+442079460958"));
    QCOMPARE(QUrlQuery(rig.opened.last()).queryItemValue(QStringLiteral("text"), QUrl::FullyDecoded),
             QStringLiteral("Hi, I need help with BrelmVPN."));
    hub.openWhatsApp();
    hub.answerIncludeDiagnostics(true);
    QVERIFY(QUrlQuery(rig.opened.last()).queryItemValue(QStringLiteral("text"), QUrl::FullyDecoded)
                .contains(QStringLiteral("Last Error: handshake timed out\n")));
    hub.openTelegram();
    hub.answerIncludeDiagnostics(true);
    // The Telegram link carries no text. The diagnostics go to the clipboard instead, and the
    // snackbar tells the user to paste them.
    QCOMPARE(rig.opened.last(), QUrl(QStringLiteral("https://t.me/BrelmVPNSupport")));
    QVERIFY(rig.clipboard.startsWith(QStringLiteral("BrelmVPN Support Request\n")));
    QCOMPARE(snackbars.last().at(0).toString(), QStringLiteral("Diagnostics copied - paste in Telegram"));
    rig.openSucceeds = false;
    hub.openTelegram();
    hub.answerIncludeDiagnostics(false);
    // The failure message replaces the usual outcome when the host reports that the link did not
    // open.
    QCOMPARE(snackbars.last().at(0).toString(), QStringLiteral("Could not open Telegram"));
    // An answer with no question open does nothing.
    const qsizetype opened = rig.opened.size();
    // The previous answer used up the open question, so this one must neither open a link again
    // nor repeat the last messenger.
    hub.answerIncludeDiagnostics(true);
    QCOMPARE(rig.opened.size(), opened);
    hub.shareDiagnostics();
    QCOMPARE(snackbars.last().at(0).toString(), QStringLiteral("Diagnostics copied to clipboard"));
  }

  void showsTheHubsContent() {
    ControllerRig rig(m_server);
    SupportHubController hub(rig.provider, rig.diagnostics, rig.navigator, rig.host(), rig.clock);
    // Starts several loads at once without waiting for them, so each result below is polled for.
    hub.start(QStringLiteral("en"));
    QTRY_VERIFY(hub.popularArticles().size() > 0);
    QTRY_COMPARE(hub.categories().size(), 4);
    QTRY_VERIFY(!hub.categoriesLoading());
    QVERIFY(brelmx::testing::gadgetFields(hub.categories().at(0)).value(QStringLiteral("pink")).toBool());
    // The first category is marked pink and the second is not, so the mark depends on the category
    // and is not a fixed style.
    QVERIFY(!brelmx::testing::gadgetFields(hub.categories().at(1)).value(QStringLiteral("pink")).toBool());
    QCOMPARE(hub.waitPill(), QStringLiteral("~3 min wait"));
    // Compared with the provider's own count, not with a number, so the badge is shown to follow
    // the provider.
    QTRY_COMPARE(hub.ticketBadge(), rig.provider.activeTicketCount());
    QVERIFY(hub.hasWhatsApp());
    hub.openDocsCategory(QStringLiteral("services"));
    QCOMPARE(rig.routes().last(), QStringLiteral("/support/docs-category"));
    hub.chooseTab(QStringLiteral("legal"));
    // Opening a category put a route on top of the stack, but choosing a tab removes what was
    // above the home route first: the docs category is no longer in the list.
    QCOMPARE(rig.routes(), QStringList({QStringLiteral("/home"), QStringLiteral("/legal")}));
  }

  // The article screen shows the provider's article only while it is its own, and leaving
  // clears only its own.
  void keepsToItsOwnArticle() {
    ControllerRig rig(m_server);
    // Held by pointer so the test can destroy it while the second controller is still alive.
    auto first = std::make_unique<DocsArticleController>(rig.provider, rig.navigator, QStringLiteral("kill-switch"),
                                                         [](const QUrl&) { return true; });
    runToEnd(rig.provider.loadDocsArticle(QStringLiteral("kill-switch")));
    QCOMPARE(first->view(), QStringLiteral("article"));
    DocsArticleController second(rig.provider, rig.navigator, QStringLiteral("get-started"), [](const QUrl&) { return true; });
    runToEnd(rig.provider.loadDocsArticle(QStringLiteral("get-started")));
    // The provider holds one current article. Once it is another screen's, the first controller
    // shows its error view and not the foreign article.
    QCOMPARE(first->view(), QStringLiteral("error"));
    QCOMPARE(second.view(), QStringLiteral("article"));
    // Destroying the first controller stands for leaving its screen. The article loaded now is not
    // its own, so the provider must keep it.
    first.reset();
    QCOMPARE(rig.provider.currentDocsArticle()->slug, QStringLiteral("get-started"));
    QCOMPARE(second.related().size(), 3);
    QVERIFY(second.blocks().size() > 2);
  }

  // "View on web" opens only an https page on the documentation site's host.
  void opensOnlyTheSitesPages_data() {
    QTest::addColumn<QString>("page");
    QTest::addColumn<bool>("openable");
    QTest::newRow("https on the site") << "https://docs.example.org/en/docs/setup" << true;
    QTest::newRow("plain http") << "http://docs.example.org/en/docs/setup" << false;
    QTest::newRow("other host") << "https://evil.example/en/docs/setup" << false;
    // Everything before the at sign is user info; the real host is the part after it, so a check
    // on how the text begins would be fooled.
    QTest::newRow("user info") << "https://docs.example.org@evil.example/x" << false;
    // The site's name is only the front part of a longer host name here, so the hosts must be
    // equal, not merely begin alike.
    QTest::newRow("sub-domain") << "https://docs.example.org.evil.example/x" << false;
  }
  void opensOnlyTheSitesPages() {
    QFETCH(QString, page);
    QFETCH(bool, openable);
    QCOMPARE(SupportLinks::isOpenableDocsPage(QUrl(page), QStringLiteral("https://docs.example.org")), openable);
  }
  // The devserver's site is plain http: its pages are refused with the snackbar, never opened.
  void refusesAPlainHttpSite() {
    ControllerRig rig(m_server);
    QList<QUrl> launched;
    DocsArticleController screen(rig.provider, rig.navigator, QStringLiteral("kill-switch"), [&launched](const QUrl& page) {
      launched << page;
      return true;
    });
    runToEnd(rig.provider.loadDocsArticle(QStringLiteral("kill-switch")));
    QSignalSpy snackbars(&screen, &DocsArticleController::snackbar);
    screen.openInBrowser();
    QVERIFY(launched.isEmpty());
    // Exactly one snackbar: the refusal is told to the user once, and the launcher was not called
    // at all.
    QCOMPARE(snackbars.count(), 1);
    QCOMPARE(snackbars.first().at(0).toString(), QStringLiteral("Could not open browser"));
  }

  void computesHelpfulShares_data() {
    QTest::addColumn<int>("helpful");
    QTest::addColumn<int>("notHelpful");
    QTest::addColumn<QString>("shown");
    QTest::newRow("1 of 3") << 1 << 2 << "33% helpful";
    // The share is cut, not rounded: 2 of 3 is 66.67 percent and shows 66.
    QTest::newRow("2 of 3") << 2 << 1 << "66% helpful";
    QTest::newRow("none") << 0 << 0 << "";
    // No helpful vote hides the text, even with four votes against.
    QTest::newRow("only no") << 0 << 4 << "";
    // 1 of 301 is about 0.33 percent and shows "0% helpful". Whether the text appears depends on
    // there being a helpful vote, not on the share after cutting.
    QTest::newRow("1 of 301") << 1 << 300 << "0% helpful";
  }
  void computesHelpfulShares() {
    QFETCH(int, helpful);
    QFETCH(int, notHelpful);
    QFETCH(QString, shown);
    ControllerRig rig(m_server);
    m_server.script("GET", "/api/v1/help/articles/votes", 200,
                    Json{{"data", {{"slug", "votes"}, {"helpful_count", helpful}, {"not_helpful_count", notHelpful}, {"view_count", 1234}}}});
    // The share callback is left empty, as this test does not share anything.
    HelpArticleController screen(rig.provider, rig.navigator, QStringLiteral("votes"), {});
    runToEnd(rig.provider.loadArticle(QStringLiteral("votes")));
    QCOMPARE(screen.helpful(), shown);
    // The count is written without a thousands separator.
    QCOMPARE(screen.views(), QStringLiteral("1234 views"));
  }

  // Share hands the loaded article to the desktop's share, under its title, and says nothing is
  // to come; before the article loaded there is nothing to share.
  void sharesTheLoadedArticle() {
    ControllerRig rig(m_server);
    m_server.script("GET", "/api/v1/help/articles/vpn-basics", 200,
                    Json{{"data", {{"slug", "vpn-basics"}, {"title", "VPN basics"}, {"summary", "What a tunnel hides & what not"}}}});
    QStringList shared;
    // Records text and subject one after the other, so a single share leaves two entries in the
    // list.
    HelpArticleController screen(rig.provider, rig.navigator, QStringLiteral("vpn-basics"),
                                 [&shared](const QString& text, const QString& subject) { shared << text << subject; });
    QSignalSpy snackbars(&screen, &HelpArticleController::snackbar);
    // False tells the caller that nothing was handed over, as the article is not loaded yet.
    QVERIFY(!screen.share());
    QVERIFY(shared.isEmpty());
    runToEnd(rig.provider.loadArticle(QStringLiteral("vpn-basics")));
    QVERIFY(screen.share());
    // The text is the title, a blank line and the summary; the title goes along a second time as
    // the subject.
    QCOMPARE(shared, (QStringList{QStringLiteral("VPN basics\n\nWhat a tunnel hides & what not"), QStringLiteral("VPN basics")}));
    QCOMPARE(snackbars.count(), 0);
  }

  // One uptime request per reload, however often the page is drawn.
  void asksForUptimeOncePerReload() {
    ControllerRig rig(m_server);
    StatusService service(m_server.stack.client);
    StatusController status(service, rig.navigator, rig.clock);
    // Before the first reload there is no status, which shows as the error view.
    QCOMPARE(status.view(), QStringLiteral("error"));
    runToEnd(status.reload());
    QCOMPARE(status.view(), QStringLiteral("status"));
    // The getters stand for repeated drawing of the page; they may only read what the reload
    // stored, or each redraw would cost a request.
    for (int i = 0; i < 5; ++i) {
      status.overall();
      status.regions();
      status.uptime();
    }
    QCOMPARE(m_server.requestsTo("/api/v1/status/uptime"), 1);
    QCOMPARE(status.uptime().value(QStringLiteral("downtime")).toString(), QStringLiteral("1 hr"));
    QCOMPARE(status.overall().label, QStringLiteral("Degraded"));
    QCOMPARE(brelmx::testing::gadgetFields(status.regions().at(0)).value(QStringLiteral("loadTone")).toString(), QStringLiteral("pink"));
    // A region without a load figure gives an empty text, not "0%".
    QCOMPARE(brelmx::testing::gadgetFields(status.regions().at(2)).value(QStringLiteral("load")).toString(), QString());
    runToEnd(status.reload());
    QCOMPARE(m_server.requestsTo("/api/v1/status/uptime"), 2);
  }

  void formatsCategorySlugs_data() {
    QTest::addColumn<QString>("slug");
    QTest::addColumn<QString>("name");
    QTest::newRow("two words") << "getting-started" << "Getting Started";
    // Each hyphen becomes one space, so two hyphens give two spaces and a trailing one leaves a
    // space at the end. Nothing is collapsed or trimmed.
    QTest::newRow("double hyphen") << "vpn--setup" << "Vpn  Setup";
    QTest::newRow("one word") << "billing" << "Billing";
    QTest::newRow("trailing hyphen") << "faq-" << "Faq ";
  }
  void formatsCategorySlugs() {
    QFETCH(QString, slug);
    QFETCH(QString, name);
    QCOMPARE(DocsCategoryController::formatSlug(slug), name);
  }

  // The help centre loads its categories and featured articles once; any search text, spaces
  // included, shows the results alone, and only real words reach the backend.
  void helpCentreBrowsesAndSearches() {
    ControllerRig rig(m_server);
    HelpCenterController centre(rig.provider, rig.navigator);
    centre.setLanguage(QStringLiteral("en"));
    centre.start();
    // start returns with the loads still running, so the loading view can be seen before the list
    // arrives.
    QCOMPARE(centre.categoriesView(), QStringLiteral("loading"));
    QTRY_COMPARE(centre.categoriesView(), QStringLiteral("list"));
    QTRY_COMPARE(centre.featured().size(), 3);
    QCOMPARE(m_server.requestsTo("/api/v1/help/categories"), 1);
    const QVariantList categories = centre.categories();
    QCOMPARE(categories.size(), 4);
    const QVariantMap connection = brelmx::testing::gadgetFields(categories.at(0));
    QCOMPARE(connection.value(QStringLiteral("icon")).toString(), QStringLiteral("assets/icons/cable.svg"));
    QCOMPARE(connection.value(QStringLiteral("count")).toString(), QStringLiteral("2 articles"));
    // A category without a description gives an empty text, so the view has a string to bind to in
    // either case.
    QCOMPARE(brelmx::testing::gadgetFields(categories.at(3)).value(QStringLiteral("description")).toString(), QString());
    QCOMPARE(brelmx::testing::gadgetFields(centre.featured().at(0)).value(QStringLiteral("minutes")).toString(), QStringLiteral("1 min read"));

    // A second opening finds the provider's categories and asks nothing.
    HelpCenterController again(rig.provider, rig.navigator);
    again.start();
    QCOMPARE(m_server.requestsTo("/api/v1/help/categories"), 1);

    centre.search(QStringLiteral("   "));
    QVERIFY(centre.searchMode());
    // The result is still polled for, though no request follows: spaces switch to search mode and
    // end in "no results" within the client.
    QTRY_VERIFY(centre.noResults());
    QCOMPARE(m_server.requestsTo("/api/v1/help/search"), 0);
    centre.search(QStringLiteral("kill switch"));
    QTRY_COMPARE(centre.results().size(), 1);
    QVERIFY(!centre.noResults());
    const QVariantMap hit = brelmx::testing::gadgetFields(centre.results().at(0));
    QCOMPARE(hit.value(QStringLiteral("slug")).toString(), QStringLiteral("using-the-kill-switch"));
    QCOMPARE(hit.value(QStringLiteral("views")).toString(), QStringLiteral("655"));
    centre.setLanguage(QStringLiteral("fa"));
    // Changing the language rewrites the digits of the results already there; no new search is
    // made for it.
    QCOMPARE(brelmx::testing::gadgetFields(centre.results().at(0)).value(QStringLiteral("views")).toString(), QString::fromUtf8("۶۵۵"));
    centre.search(QString());
    QVERIFY(!centre.searchMode());

    centre.openCategory(QStringLiteral("billing"));
    QCOMPARE(rig.routes().last(), QStringLiteral("/support/category"));
    centre.openArticle(QStringLiteral("what-we-keep"));
    QCOMPARE(rig.routes().last(), QStringLiteral("/support/article"));
  }

  // A failed category load leaves "No categories available"; a pull-to-refresh loads both again.
  void helpCentreRefreshes() {
    ControllerRig rig(m_server);
    HelpCenterController centre(rig.provider, rig.navigator);
    // Serves one failure only, so the reload below gets the seeded categories again.
    m_server.script("GET", "/api/v1/help/categories", 500, Json{{"detail", "down"}});
    centre.start();
    QTRY_COMPARE(centre.categoriesView(), QStringLiteral("empty"));
    runToEnd(centre.reload());
    QVERIFY(!centre.refreshing());
    QCOMPARE(centre.categoriesView(), QStringLiteral("list"));
    // One request from start and one from the reload: featured articles are fetched again although
    // only the categories had failed.
    QCOMPARE(m_server.requestsTo("/api/v1/help/articles/featured"), 2);
  }

  // A help-centre category: the provider's name, helpful shares cut to their whole part in the
  // locale's digits and shown only above 0, and a stand-in named by an unknown slug.
  void listsAHelpCategory() {
    ControllerRig rig(m_server);
    runToEnd(rig.provider.loadCategories());
    HelpCategoryController connection(rig.provider, rig.navigator, QStringLiteral("connection"));
    connection.setLanguage(QStringLiteral("en"));
    // The provider already knows the category's name, but the title stays the general "Articles"
    // until this controller's own load is done.
    QCOMPARE(connection.title(), QStringLiteral("Articles"));
    QCOMPARE(connection.view(), QStringLiteral("loading"));
    runToEnd(connection.load());
    QCOMPARE(connection.title(), QStringLiteral("Connection"));
    QCOMPARE(connection.view(), QStringLiteral("articles"));
    const QVariantList articles = connection.articles();
    QCOMPARE(articles.size(), 2);
    QCOMPARE(brelmx::testing::gadgetFields(articles.at(0)).value(QStringLiteral("helpful")).toString(), QStringLiteral("87% helpful"));
    QCOMPARE(brelmx::testing::gadgetFields(articles.at(1)).value(QStringLiteral("helpful")).toString(), QStringLiteral("66% helpful"));
    connection.setLanguage(QStringLiteral("fa"));
    // The digits follow the language at once, without loading the category again.
    QVERIFY(brelmx::testing::gadgetFields(connection.articles().at(1)).value(QStringLiteral("helpful")).toString().contains(QString::fromUtf8("۶۶")));

    HelpCategoryController billing(rig.provider, rig.navigator, QStringLiteral("billing"));
    runToEnd(billing.load());
    // An article without a share above 0 has an empty text here, which hides the label.
    QCOMPARE(brelmx::testing::gadgetFields(billing.articles().at(0)).value(QStringLiteral("helpful")).toString(), QString());
    HelpCategoryController account(rig.provider, rig.navigator, QStringLiteral("account"));
    runToEnd(account.load());
    QCOMPARE(brelmx::testing::gadgetFields(account.articles().at(0)).value(QStringLiteral("summary")).toString(), QString());

    HelpCategoryController unknown(rig.provider, rig.navigator, QStringLiteral("no-such-topic"));
    runToEnd(unknown.load());
    // An unknown slug is shown as it is, hyphens included, unlike the documentation categories,
    // whose titles are formed from the slug.
    QCOMPARE(unknown.title(), QStringLiteral("no-such-topic"));
    QCOMPARE(unknown.view(), QStringLiteral("empty"));
    unknown.contactSupport();
    QCOMPARE(rig.routes().last(), QStringLiteral("/support/chat"));
    connection.openArticle(QStringLiteral("using-the-kill-switch"));
    // The first controller still works after others were made on the same provider and navigator;
    // its route is pushed on top of the chat.
    QCOMPARE(rig.routes().last(), QStringLiteral("/support/article"));
  }

  // A category the site lists takes its name; another is titled from its slug and may be empty.
  void listsADocumentationCategory() {
    ControllerRig rig(m_server);
    // The category list is loaded on its own first: the controllers take name, icon and colour
    // from it, while load fetches only the articles.
    runToEnd(rig.provider.loadDocsCategories());
    DocsCategoryController services(rig.provider, rig.navigator, QStringLiteral("services"));
    QCOMPARE(services.view(), QStringLiteral("loading"));
    // The count is a text and reads "0" until the articles are there.
    QCOMPARE(services.count(), QStringLiteral("0"));
    runToEnd(services.load());
    QCOMPARE(services.view(), QStringLiteral("articles"));
    QCOMPARE(services.articles().size(), 2);
    QCOMPARE(services.count(), QStringLiteral("2"));
    QCOMPARE(services.name(), QStringLiteral("Services"));
    QCOMPARE(services.icon(), QStringLiteral("assets/icons/shield.svg"));
    QVERIFY(!services.pink());
    DocsCategoryController unknown(rig.provider, rig.navigator, QStringLiteral("getting-started"));
    runToEnd(unknown.load());
    QCOMPARE(unknown.name(), QStringLiteral("Getting Started"));
    QCOMPARE(unknown.view(), QStringLiteral("empty"));
    QCOMPARE(unknown.description(), QString());
    // A category the site does not list falls back to the document icon and an empty description.
    QCOMPARE(unknown.icon(), QStringLiteral("assets/icons/document.svg"));
    DocsCategoryController troubleshoot(rig.provider, rig.navigator, QStringLiteral("troubleshoot"));
    // The colour is known without load having run, so the header does not have to wait for the
    // articles.
    QVERIFY(troubleshoot.pink());
    // A failed request is an empty list, not the error view.
    m_server.script("GET", "/api/help/articles", 500, Json{{"detail", "down"}});
    runToEnd(troubleshoot.load());
    QCOMPARE(troubleshoot.view(), QStringLiteral("empty"));
    services.openArticle(QStringLiteral("kill-switch"));
    QCOMPARE(rig.routes().last(), QStringLiteral("/support/docs-article"));
  }

  // Too short after trimming: nothing is sent. A valid form posts its body, the list shows
  // the new ticket first and the form closes; diagnostics go only with the switch on.
  void newTicketValidatesThenPosts() {
    ControllerRig rig(m_server);
    // The list route below the form matters: when the form closes itself, only the top route may
    // go, which the route check after the valid submit confirms.
    rig.navigator.pushNamed(QStringLiteral("/support/tickets"));
    rig.navigator.pushNamed(QStringLiteral("/support/tickets/new"));
    runToEnd(rig.provider.loadSupportCategories());
    NewTicketController form(rig.provider, rig.navigator);
    QSignalSpy snacks(&form, &NewTicketController::snackbar);
    form.setSubject(QStringLiteral("  abcd  "));
    // 19 characters after trimming but 21 with the spaces. The subject likewise has 4 against 8,
    // so a check on the untrimmed length would let both through.
    form.setMessage(QStringLiteral(" 1234567890123456789 "));
    runToEnd(form.submitTicket());
    QCOMPARE(form.subjectError(), QStringLiteral("Subject must be at least 5 characters"));
    QCOMPARE(form.messageError(), QStringLiteral("Please provide more details (at least 20 characters)"));
    QVERIFY(bodiesPostedTo("/api/v1/support/tickets").isEmpty());

    form.setSubject(QStringLiteral(" Slow at night "));
    form.setMessage(QStringLiteral("The tunnel drops every evening."));
    form.setCategoryIndex(0);
    form.setPriority(int(TicketPriority::high));
    // Switched off, so the expected body below has no diagnostics key.
    form.setIncludeDiagnostics(false);
    runToEnd(form.submitTicket());
    const QList<Json> bodies = bodiesPostedTo("/api/v1/support/tickets");
    QCOMPARE(bodies.size(), 1);
    const Json expected{{"subject", "Slow at night"},
                        {"message", "The tunnel drops every evening."},
                        {"category_id", rig.provider.supportCategories().first().id},
                        {"priority", "HIGH"}};
    // Comparing the dumps covers the whole body: a key too many or too few fails as well, and the
    // subject must be trimmed.
    QCOMPARE(QString::fromStdString(bodies.first().dump()), QString::fromStdString(expected.dump()));
    QCOMPARE(rig.provider.tickets().first().subject, QStringLiteral("Slow at night"));
    // The form's route is gone and the list is on top again.
    QCOMPARE(rig.navigator.routes(), (QStringList{"/home", "/support/tickets"}));
    QCOMPARE(snacks.last().at(0).toString(),
             QStringLiteral("Ticket %1 created successfully").arg(rig.provider.tickets().first().ticketNumber));

    TicketListController list(rig.provider, rig.navigator, rig.clock);
    QCOMPARE(brelmx::testing::gadgetFields(list.tickets().first()).value("subject").toString(), QStringLiteral("Slow at night"));
  }

  // The backend names its ticket categories in English: the form and the ticket cards show
  // them in the screen's language.
  void ticketCategoriesSpeakTheScreensLanguage() {
    ControllerRig rig(m_server);
    runToEnd(rig.provider.loadSupportCategories());
    NewTicketController form(rig.provider, rig.navigator);
    form.setLanguage(QStringLiteral("fa"));
    // The names follow the order of the provider's categories, so an index in this list picks the
    // category at the same place there.
    QCOMPARE(form.categories(),
             (QStringList{QStringLiteral("اتصال"), QStringLiteral("صورتحساب"), QStringLiteral("گزارش اشکال")}));
    // The demo account's one ticket with a category is filed under Connection.
    runToEnd(rig.provider.loadTickets());
    TicketListController list(rig.provider, rig.navigator, rig.clock);
    // Returns the first card's category that is not empty, since most tickets in the seed have
    // none; an empty result means no card shows one.
    const auto filedCategory = [&] {
      for (const QVariant& card : list.tickets()) {
        const QString category = brelmx::testing::gadgetFields(card).value("category").toString();
        if (!category.isEmpty()) return category;
      }
      return QString();
    };
    list.setLanguage(QStringLiteral("fa"));
    QCOMPARE(filedCategory(), QStringLiteral("اتصال"));
    // Switching back without loading again shows that the provider keeps the backend's name and
    // the card translates it when read.
    list.setLanguage(QStringLiteral("en"));
    QCOMPARE(filedCategory(), QStringLiteral("Connection"));
  }

  // The chosen category is kept by its id: a reload that moves it sends that id; one that drops it
  // leaves no choice rather than its neighbour.
  void theChosenCategorySurvivesAReload() {
    ControllerRig rig(m_server);
    runToEnd(rig.provider.loadSupportCategories());
    const QList<SupportCategory> loaded = rig.provider.supportCategories();
    // Index 2 is chosen below, so at least three categories are needed.
    QVERIFY(loaded.size() >= 3);
    NewTicketController form(rig.provider, rig.navigator);
    form.setCategoryIndex(2);
    const qint64 chosen = loaded.at(2).id;
    // Turns a loaded category back into the server's JSON form with its own id, so a scripted
    // reload can change the order without changing the identity.
    const auto category = [](const SupportCategory& c) { return Json{{"id", c.id}, {"name", c.name.toStdString()}, {"slug", c.slug.toStdString()}}; };

    // The new order is old 2, 0, 1: the chosen category moves from index 2 to index 0, and the
    // form's index has to follow it.
    m_server.script("GET", "/api/v1/support/categories", 200,
                    Json{{"data", Json::array({category(loaded.at(2)), category(loaded.at(0)), category(loaded.at(1))})}});
    runToEnd(rig.provider.loadSupportCategories());
    QCOMPARE(form.categoryIndex(), 0);
    form.setSubject(QStringLiteral("Category moved"));
    form.setMessage(QStringLiteral("The list was loaded again meanwhile."));
    runToEnd(form.submitTicket());
    // With the index remembered instead of the id, the old place 2 would now send the category
    // that was at place 1.
    QCOMPARE(bodiesPostedTo("/api/v1/support/tickets").last().value("category_id", qint64{0}), chosen);

    NewTicketController again(rig.provider, rig.navigator);
    // The provider still has the reordered list, so index 0 is the old third category. The next
    // reload leaves only the old second one and thereby drops the choice.
    again.setCategoryIndex(0);
    m_server.script("GET", "/api/v1/support/categories", 200, Json{{"data", Json::array({category(loaded.at(1))})}});
    runToEnd(rig.provider.loadSupportCategories());
    // Here -1 means no choice. Keeping index 0 would silently file the ticket under the remaining
    // category.
    QCOMPARE(again.categoryIndex(), -1);
    again.setSubject(QStringLiteral("Category gone"));
    again.setMessage(QStringLiteral("The chosen category left the list."));
    runToEnd(again.submitTicket());
    // Without a choice the key is left out; no null or 0 is sent for it.
    QVERIFY(!bodiesPostedTo("/api/v1/support/tickets").last().contains("category_id"));
  }

  // The switch asks for diagnostics for this ticket only: the next ticket without it sends none.
  void diagnosticsGoOnlyWithTheSwitch() {
    ControllerRig rig(m_server);
    // The order matters: the ticket with diagnostics goes first on the same provider, so a consent
    // that stuck there would show in the second body.
    for (bool on : {true, false}) {
      NewTicketController form(rig.provider, rig.navigator);
      form.setSubject(QStringLiteral("Diagnostics ticket"));
      form.setMessage(QStringLiteral("Please look at my connection today."));
      form.setIncludeDiagnostics(on);
      runToEnd(form.submitTicket());
    }
    const QList<Json> bodies = bodiesPostedTo("/api/v1/support/tickets");
    QCOMPARE(bodies.size(), 2);
    QVERIFY(bodies.at(0).contains("diagnostics"));
    QVERIFY(!bodies.at(1).contains("diagnostics"));
    // Consent on the provider is still off after both tickets; the form's switch does not turn it
    // on for other uses.
    QVERIFY(!rig.provider.diagnosticsConsent());
  }

  void aFailedCreationKeepsTheForm() {
    ControllerRig rig(m_server);
    rig.navigator.pushNamed(QStringLiteral("/support/tickets/new"));
    // Fails the one creation this test makes; everything typed must then still be in the form for
    // another try.
    m_server.script("POST", "/api/v1/support/tickets", 500, Json{{"detail", "down"}});
    NewTicketController form(rig.provider, rig.navigator);
    QSignalSpy snacks(&form, &NewTicketController::snackbar);
    form.setSubject(QStringLiteral("Kept subject"));
    form.setMessage(QStringLiteral("Kept message of enough length."));
    form.setPriority(int(TicketPriority::urgent));
    runToEnd(form.submitTicket());
    QCOMPARE(snacks.last().at(0).toString(), QStringLiteral("Failed to create ticket. Please try again."));
    QCOMPARE(form.subject(), QStringLiteral("Kept subject"));
    QCOMPARE(form.priority(), int(TicketPriority::urgent));
    // The busy state has to end on failure too, or the form could not be sent again.
    QVERIFY(!form.submitting());
    // The form closes only on success, so its route is still on top.
    QCOMPARE(rig.navigator.currentRoute(), QStringLiteral("/support/tickets/new"));
  }

  // The waiting chip asks the server for WAITING_CUSTOMER and shows only those tickets.
  void theListFiltersAtBothEnds() {
    ControllerRig rig(m_server);
    TicketListController list(rig.provider, rig.navigator, rig.clock);
    list.start();
    QTRY_COMPARE(list.view(), QStringLiteral("list"));
    // Taken before a filter is set, as the number the filtered list must stay below.
    const qsizetype all = list.tickets().size();
    QVERIFY(all >= 2);
    list.selectFilter(3);
    QTRY_COMPARE(rig.provider.state(), SupportProvider::State::loaded);
    const QList<QUrlQuery> queries = m_server.queriesTo("/api/v1/support/tickets");
    // The last query belongs to the filter; the one from start comes before it.
    QCOMPARE(queries.last().queryItemValue("status"), QStringLiteral("WAITING_CUSTOMER"));
    QVERIFY(!list.tickets().isEmpty());
    // Fewer than all but not empty: the filter both lets tickets through and holds some back.
    QVERIFY(list.tickets().size() < all);
    for (const QVariant& card : list.tickets()) {
      QCOMPARE(brelmx::testing::gadgetFields(card).value("status").toString(), QStringLiteral("Waiting for you"));
    }
    // No seeded ticket is closed, so this filter reaches the empty view with the title made for
    // it.
    list.selectFilter(5);
    QTRY_COMPARE(list.view(), QStringLiteral("empty"));
    QCOMPARE(list.emptyTitle(), QStringLiteral("No closed tickets"));
    list.openTicket(7);
    QCOMPARE(rig.navigator.currentRoute(), QStringLiteral("/support/tickets/detail"));
  }

  void relativeDatesOnTheClock_data() {
    QTest::addColumn<qint64>("secondsAgo");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("text");
    QTest::newRow("20 s") << qint64(20) << "en" << "Just now";
    QTest::newRow("30 min") << qint64(30 * 60) << "en" << "30m ago";
    // 26 hours are more than one day and less than two, which is worded as "Yesterday" and not as
    // "1d ago".
    QTest::newRow("26 h") << qint64(26 * 3600) << "en" << "Yesterday";
    QTest::newRow("3 days") << qint64(3 * 86400) << "en" << "3d ago";
    // A time ten minutes ahead, as when the server's clock runs fast, reads "Just now" and not as
    // a negative age.
    QTest::newRow("ahead") << qint64(-600) << "en" << "Just now";
  }
  void relativeDatesOnTheClock() {
    QFETCH(qint64, secondsAgo);
    QFETCH(QString, language);
    ControllerRig rig(m_server);
    TicketListController list(rig.provider, rig.navigator, rig.clock);
    list.setLanguage(language);
    // The value under test is built by going back from the clock's now; a negative secondsAgo
    // therefore goes forward. QTEST compares with the row's "text" column, so that column needs no
    // fetch.
    QTEST(list.relativeDate(rig.clock.now().addSecs(-secondsAgo)), "text");
  }
  void aWeekOldDateIsNumericWithLocalDigits() {
    ControllerRig rig(m_server);
    TicketListController list(rig.provider, rig.navigator, rig.clock);
    const QString english = list.relativeDate(rig.clock.now().addDays(-7));
    // Seven days back is no longer counted in days: the text is a date that contains the day's
    // number.
    QVERIFY2(english.contains(QString::number(rig.clock.now().addDays(-7).date().day())), qPrintable(english));
    list.setLanguage(QStringLiteral("fa"));
    const QString persian = list.relativeDate(rig.clock.now().addDays(-7));
    // Checked by the absence of ASCII digits, so the test does not depend on the exact order or
    // separators of the Persian date.
    QVERIFY2(!persian.contains(QRegularExpression(QStringLiteral("[0-9]"))), qPrintable(persian));
  }

  // The detail shows only its own ticket, sends to it, and a staff answer follows a reload.
  void theDetailKeepsToItsTicket() {
    ControllerRig rig(m_server);
    runToEnd(rig.provider.loadTickets());
    const auto seeded = std::find_if(rig.provider.tickets().begin(), rig.provider.tickets().end(), [](const auto& t) {
      return t.subject == QStringLiteral("Cannot connect from the office network");
    });
    // The iterator must be checked before the copy below, since end cannot be dereferenced.
    QVERIFY(seeded != rig.provider.tickets().end());
    // A copy, because the loads and replies that follow change what the provider holds.
    const SupportTicket waiting = *seeded;
    // Picks some other ticket whatever place the seeded one has: the first if the last is the
    // wanted one, otherwise the last.
    const SupportTicket other = rig.provider.tickets().last().id == waiting.id ? rig.provider.tickets().first()
                                                                             : rig.provider.tickets().last();
    runToEnd(rig.provider.loadTicket(other.id));
    TicketDetailController detail(rig.provider, rig.navigator, waiting.id, rig.clock);
    // The provider's current ticket is the other one, so this screen shows its error view and no
    // messages, not a foreign thread.
    QCOMPARE(detail.view(), QStringLiteral("error"));
    QVERIFY(detail.messages().isEmpty());
    runToEnd(rig.provider.loadTicket(waiting.id));
    QCOMPARE(detail.view(), QStringLiteral("thread"));
    QCOMPARE(detail.messages().size(), 2);
    QCOMPARE(brelmx::testing::gadgetFields(detail.messages().at(1)).value("author").toString(), QStringLiteral("Sara"));
    QVERIFY(brelmx::testing::gadgetFields(detail.messages().at(1)).value("staff").toBool());

    // Only spaces: the call answers false, and the count of one reply below proves that nothing
    // was sent for it.
    QVERIFY(!runToEnd(detail.sendReply(QStringLiteral("   "))));
    QVERIFY(runToEnd(detail.sendReply(QStringLiteral("  VLESS works, thanks  "))));
    const QList<Json> replies = bodiesPostedTo("/api/v1/support/tickets/" + std::to_string(waiting.id) + "/reply");
    QCOMPARE(replies.size(), 1);
    QCOMPARE(replies.first().at("message"), "VLESS works, thanks");
    // The two messages from before and the new reply, shown without loading the ticket again.
    QCOMPARE(detail.messages().size(), 3);
    QCOMPARE(brelmx::testing::gadgetFields(detail.messages().last()).value("author").toString(), QStringLiteral("You"));
    // The support team answers a little later; a reload shows it.
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
          // The macro evaluates its whole expression again at each poll, so every try loads the
          // ticket anew. Reading the messages alone would keep seeing the same three.
          runToEnd(rig.provider.loadTicket(waiting.id));
          return detail.messages().size() == 4;
        }(),
        6000);
    QVERIFY(brelmx::testing::gadgetFields(detail.messages().last()).value("staff").toBool());
    // An answer from staff hands the ticket back to the customer.
    QCOMPARE(rig.provider.currentTicket()->status, TicketStatus::waitingCustomer);

    // True closes the ticket and false reopens it; the header's flag follows the new state each
    // time.
    runToEnd(detail.changeStatus(true));
    QVERIFY(detail.header().value("finished").toBool());
    runToEnd(detail.changeStatus(false));
    QVERIFY(!detail.header().value("finished").toBool());
  }

  void bubbleTimesOnTheClock() {
    ControllerRig rig(m_server);
    // Ticket 1 is not loaded here; formatting a time needs only the clock and the language.
    TicketDetailController detail(rig.provider, rig.navigator, 1, rig.clock);
    const QDateTime now = rig.clock.now();
    // For the current day the bubble has the time alone, and the missing slash shows that no date
    // was put before it.
    QVERIFY(!detail.bubbleTime(now).contains(QLatin1Char('/')));
    const QDateTime march(QDate(2026, 3, 5), QTime(14, 7), Qt::UTC);
    // On another day the date comes first, month before day and without leading zeros: 5 March
    // gives "3/5 " followed by the time.
    QVERIFY2(detail.bubbleTime(march).startsWith(QStringLiteral("3/5 ")), qPrintable(detail.bubbleTime(march)));
  }

  // The list and the thread put day and month in one order, the locale's: a ticket of
  // 1 December is not 12/1 on its card and 1/12 in its thread.
  void theListAndTheThreadWriteOneDate() {
    ControllerRig rig(m_server);
    TicketListController list(rig.provider, rig.navigator, rig.clock);
    TicketDetailController detail(rig.provider, rig.navigator, 1, rig.clock);
    // Thirty days back is beyond the relative wordings, so the card has to write a numeric date
    // that can be compared.
    const QDateTime monthAgo = rig.clock.now().addDays(-30);
    const QString card = list.relativeDate(monthAgo);
    const QString bubble = detail.bubbleTime(monthAgo);
    const QString dayMonth = QStringLiteral("%1/%2").arg(monthAgo.date().month()).arg(monthAgo.date().day());
    // On the card a further slash follows the day, as the year comes next; in the bubble below a
    // space follows, as the time does.
    QVERIFY2(card.startsWith(dayMonth + QLatin1Char('/')), qPrintable(card));
    QVERIFY2(bubble.startsWith(dayMonth + QLatin1Char(' ')), qPrintable(bubble));
  }

  void writesDowntimes_data() {
    QTest::addColumn<int>("minutes");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << 0 << "0 min";
    QTest::newRow("59") << 59 << "59 min";
    QTest::newRow("60") << 60 << "1 hr";
    // 1439 minutes are 23 hours and 59 minutes. The rest is dropped, not rounded up to a day.
    QTest::newRow("1439") << 1439 << "23 hr";
    // From 24 times 60 minutes on, the text changes to days.
    QTest::newRow("1440") << 1440 << "1d";
  }
  void writesDowntimes() {
    QFETCH(int, minutes);
    QFETCH(QString, text);
    ControllerRig rig(m_server);
    StatusService service(m_server.stack.client);
    StatusController status(service, rig.navigator, rig.clock);
    // Only formats the duration it is given, so no status has to be loaded first.
    QCOMPARE(status.downtimeText(std::chrono::minutes(minutes)), text);
  }
};

BRELM_QTEST_MAIN(SupportControllersTest)

#include "support_controllers_test.moc"

}  // namespace BRELM_TEST_FILE
