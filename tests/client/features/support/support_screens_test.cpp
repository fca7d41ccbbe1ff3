/*
 * Shows each support screen in a real QML window over the devserver's seeded content and checks
 * what it displays. A test builds a controller from the rig, hands it to `show`, waits for named
 * items to appear, then usually takes pictures in two languages and two themes. The `init` and
 * `cleanup` slots run around every test, while controllers live on the test's own stack. Loads are
 * either started by the screen and polled for, or driven to their end with `runToEnd`. The
 * troubleshooter tests also replace time with a manual clock.
 */
#include <QtTest>

#include "../../ui_kit/screen_rig_case.h"
#include "data/api/rest/rest_api_client.h"
#include "features/support/screens/docs_article_controller.h"
#include "features/support/screens/docs_category_controller.h"
#include "features/support/screens/help_article_controller.h"
#include "features/support/screens/help_center/help_category_controller.h"
#include "features/support/screens/help_center/help_center_controller.h"
#include "features/support/screens/status_controller.h"
#include "features/support/screens/support_hub_controller.h"
#include "features/support/screens/tickets/new_ticket_controller.h"
#include "features/support/screens/tickets/ticket_detail_controller.h"
#include "features/support/screens/tickets/ticket_list_controller.h"
#include "features/support/status/status_service.h"
#include "features/support/troubleshooter/troubleshoot_service.h"
#include "features/support/troubleshooter/troubleshooter_controller.h"
#include "core/network/host_resolver.h"
#include "manual_clock.h"
#include "https_tracker.h"
#include "support_screens_rig.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using namespace brelmx;
using brelmx::testing::runToEnd;

namespace {

// Gives a fixed answer, so the connectivity check does not depend on the interfaces of the machine
// that runs the test.
class Ethernet final : public ConnectivityMonitor {
 public:
  QList<ConnectivityResult> current() const override { return {ConnectivityResult::ethernet}; }
};

// A tunnel that stands and fixes that go through, each saying what it did.
class SwitchingEngine final : public TroubleshootEngine {
 public:
  bool tunnelEstablished() const override { return true; }
  // The fixes return without awaiting anything, so no clock step is needed for the fix itself,
  // only for the pauses the wizard puts around it.
  QCoro::Task<FixOutcome> retryConnection() override { co_return FixOutcome{true, QStringLiteral("Connected to Frankfurt")}; }
  // The requested server id is ignored: any id, or none, reports Amsterdam.
  QCoro::Task<FixOutcome> switchServer(std::optional<QString>) override {
    co_return FixOutcome{true, QStringLiteral("Connected to Amsterdam")};
  }
  QCoro::Task<FixOutcome> switchProtocol(std::optional<QString>) override {
    co_return FixOutcome{true, QStringLiteral("Connected to Frankfurt")};
  }
};

// The frame is read from the source tree through a path set at build time, while the screens it
// holds come from the resources compiled into the program.
const QUrl kFrame = QUrl::fromLocalFile(QStringLiteral(BRELMX_SETTINGS_TEST_DIR "/ScreenFrame.qml"));
QUrl screen(const char* file) { return QUrl(QStringLiteral("qrc:/qt/qml/BrelmX/Support/") + QLatin1String(file)); }

}  // namespace

class SupportScreensTest : public testing::ScreenRigCase<testing::SupportScreensRig> {
  Q_OBJECT

  QString show(const char* file, QObject* controller) {
    // Initial properties apply only when the root object is created, so they must be set before
    // the frame is loaded. The controller travels as a bare pointer, which leaves ownership with
    // the caller: it has to stay alive as long as its screen is shown.
    m_harness->view().setInitialProperties(
        {{QStringLiteral("screen"), screen(file)},
         {QStringLiteral("screenProperties"), QVariantMap{{QStringLiteral("controller"), QVariant::fromValue(controller)}}}});
    // The result is an error text; callers compare it with an empty string, which means the screen
    // loaded.
    return m_harness->show(kFrame, QSize(420, 900));
  }
  // The language goes to two objects, the translations and the brand, and both must change
  // together for a picture to be in one language. A failed QVERIFY in a helper like this marks the
  // test as failed but returns only from the helper.
  void setLook(const char* language, bool dark) {
    l10n()->setProperty("language", QString::fromLatin1(language));
    QMetaObject::invokeMethod(brand(), "applyLanguage", Q_ARG(QString, QString::fromLatin1(language)));
    brand()->setProperty("dark", dark);
    QVERIFY(nextFrame());
  }
  // English and Persian, dark and light; `reload` runs again after each language change, since
  // the content is read in the help language of the moment.
  void takeFourShots(const QString& name, const std::function<void(const char*)>& reload = {}) {
    // With the name `support-hub` the pictures are support-hub-en-dark, support-hub-en-light,
    // support-hub-fa-dark and support-hub-fa-light.
    for (const char* language : {"en", "fa"}) {
      // Runs once per language, ahead of both themes, so the dark and light pictures share the
      // same loaded content.
      if (reload) reload(language);
      for (bool dark : {true, false}) {
        setLook(language, dark);
        // Leaves time for the new language and theme to settle, then asks for one more frame so
        // that the picture is taken after it.
        QTest::qWait(200);
        QVERIFY(nextFrame());
        m_harness->screenshot(QStringLiteral("%1-%2-%3").arg(name, QLatin1String(language), dark ? "dark" : "light"));
      }
    }
    // Puts the interface back to English and dark for the checks that follow. Content is not
    // reloaded, so a help locale set by `reload` stays at `fa`.
    setLook("en", true);
  }

 private slots:
  void initTestCase() { registerFonts(); }
  void init() { startRig(); }
  void cleanup() { stopRig(); }

  void hubShowsTheSeededContent() {
    // Nothing is loaded explicitly before the first check; the content arrives while the event
    // loop runs, which is why the first checks poll with QTRY.
    SupportHubController hub(m_rig->provider, m_rig->diagnostics, m_rig->navigator, m_rig->host());
    QCOMPARE(show("SupportScreen.qml", &hub), QString());
    QTRY_COMPARE(text("hubCategoryName0"), QStringLiteral("Troubleshooting"));
    QTRY_VERIFY(showing("hubWhatsApp"));
    QVERIFY(showing("hubLiveAgents"));
    QCOMPARE(text("hubWhatsAppNumber"), QStringLiteral("+44 (20) 7946-0958"));
    QCOMPARE(text("hubContactTelegramSubtitle"), QStringLiteral("@BrelmVPNSupport"));
    QTRY_VERIFY(showing("hubTicketBadge"));
    // Names count from zero, so this says there is no fifth category. It tests that the item does
    // not exist, whereas `showing` tests an item's visibility.
    QVERIFY(!item("hubCategory4"));
    takeFourShots(QStringLiteral("support-hub"), [this](const char* language) {
      // The locale has to be set before the loads, since they read content in the current help
      // language. Running both to their end keeps half-loaded lists out of the pictures.
      m_rig->provider.setHelpLocale(QString::fromLatin1(language));
      runToEnd(m_rig->provider.loadDocsCategories());
      runToEnd(m_rig->provider.loadDocsFeaturedArticles());
    });
    // A single character switches to the search block and its no-results card.
    hub.search(QStringLiteral("k"));
    QTRY_VERIFY(showing("hubNoResults"));
    QVERIFY(!showing("hubNormalBlock"));
    m_harness->screenshot(QStringLiteral("support-hub-no-results-en"));
  }

  void docsArticleRendersItsBody() {
    // The link callback claims success without opening anything, so no browser is started.
    DocsArticleController article(m_rig->provider, m_rig->navigator, QStringLiteral("install-on-linux"),
                                  [](const QUrl&) { return true; });
    QCOMPARE(show("DocsArticleScreen.qml", &article), QString());
    article.start();
    QTRY_COMPARE(article.view(), QStringLiteral("article"));
    QTRY_COMPARE(text("docsTitle"), QStringLiteral("Installing on Linux"));
    QVERIFY(showing("docsContent"));
    QVERIFY(item("markdownBlock0"));
    takeFourShots(QStringLiteral("support-docs-article"), [this](const char* language) {
      m_rig->provider.setHelpLocale(QString::fromLatin1(language));
      runToEnd(m_rig->provider.loadDocsArticle(QStringLiteral("install-on-linux")));
    });
  }

  // An article body is drawn as text: <img>, links and bold tags inside its paragraphs, items and
  // quotes, pointing at an https tracker this process trusts, are shown as characters and never fetched.
  void docsArticleFetchesNothingItsBodyNames() {
    m_harness->useAppNetworkRule();
    testing::HttpsTracker tracker;
    // Without a listening tracker, a count of zero connections would prove nothing.
    QVERIFY(tracker.listening());
    const std::string picture = "<img src=\"" + tracker.origin().toStdString() + "/tracker.png\">";
    // The seeded answer is fetched and only its content replaced, so the other fields keep the
    // shape the server really sends. The changed answer must be scripted before the controller
    // starts loading.
    const auto seeded = m_rig->server.stack.server.request("GET", "/api/help/articles/connection-keeps-failing");
    QCOMPARE(seeded.status, 200);
    nlohmann::json article = seeded.json();
    article["article"]["content"] = "# Connection keeps failing\n\nSee " + picture + " here, <b>bold</b> **" + picture +
                                    "**.\n\n- An item " + picture + "\n\n> A quote " + picture + "\n";
    m_rig->server.script("GET", "/api/help/articles/connection-keeps-failing", 200, article, 10);
    DocsArticleController controller(m_rig->provider, m_rig->navigator, QStringLiteral("connection-keeps-failing"),
                                      [](const QUrl&) { return true; });
    QCOMPARE(show("DocsArticleScreen.qml", &controller), QString());
    controller.start();
    QTRY_COMPARE(text("docsTitle"), QStringLiteral("Connection keeps failing"));
    // The body has a heading, a paragraph, a list item and a quote, numbered 0 to 3, so waiting
    // for block 3 means the last of them has been built.
    QTRY_VERIFY(item("markdownBlock3"));
    // A fetch that never happens cannot be waited for, so the test allows five frames and another
    // half second in which one could reach the tracker.
    for (int frame = 0; frame < 5; ++frame) QVERIFY(nextFrame());
    QTest::qWait(500);
    QVERIFY2(tracker.connections() == 0, tracker.requests().join(", ").constData());
    m_harness->screenshot(QStringLiteral("support-docs-article-markup-en"));
  }

  void docsCategoryListsItsArticles() {
    runToEnd(m_rig->provider.loadDocsCategories());
    // The controller is given the category's slug, `troubleshoot`, while the header is expected to
    // show its title, `Troubleshooting`.
    DocsCategoryController category(m_rig->provider, m_rig->navigator, QStringLiteral("troubleshoot"));
    QCOMPARE(show("DocsCategoryScreen.qml", &category), QString());
    runToEnd(category.load());
    QTRY_VERIFY(showing("docsCategoryArticle0"));
    QCOMPARE(text("pillHeaderTitle"), QStringLiteral("Troubleshooting"));
    takeFourShots(QStringLiteral("support-docs-category"), [this, &category](const char* language) {
      m_rig->provider.setHelpLocale(QString::fromLatin1(language));
      runToEnd(category.load());
    });
  }

  void helpArticleRendersItsBody() {
    HelpArticleController article(m_rig->provider, m_rig->navigator, QStringLiteral("fixing-connection-problems"), {});
    QCOMPARE(show("ArticleDetailScreen.qml", &article), QString());
    article.start();
    QTRY_COMPARE(text("helpTitle"), QStringLiteral("Fixing connection problems"));
    QCOMPARE(text("helpHelpful"), QStringLiteral("87% helpful"));
    // No reload is passed, so the article is not asked for again: the four pictures vary the
    // interface language and theme around the text already loaded.
    takeFourShots(QStringLiteral("support-help-article"));
  }

  void helpCentreShowsFeaturedAndCategories() {
    HelpCenterController centre(m_rig->provider, m_rig->navigator);
    QCOMPARE(show("HelpCenterScreen.qml", &centre), QString());
    QTRY_VERIFY(showing("helpCategory3"));
    QTRY_VERIFY(showing("helpFeatured0"));
    QCOMPARE(text("pillHeaderTitle"), QStringLiteral("Help & Support"));
    takeFourShots(QStringLiteral("support-help-centre"));
    // Any text, spaces too, is search mode: here it finds nothing.
    centre.search(QStringLiteral("  "));
    QTRY_VERIFY(showing("helpNoResults"));
    QVERIFY(!showing("helpCategories"));
    // Replaces the query of spaces, which moves the screen from its no-results card to a list
    // without leaving search mode.
    centre.search(QStringLiteral("kill switch"));
    QTRY_VERIFY(showing("helpResult0"));
    QVERIFY(!showing("helpNoResults"));
    m_harness->screenshot(QStringLiteral("support-help-centre-results-en"));
    QVERIFY(click(item("helpResult0")));
    // The navigator records the route, but the window still holds the help centre, so its tab bar
    // can be tapped next.
    QTRY_COMPARE(m_rig->navigator.routes().last(), QStringLiteral("/support/article"));
    // The bar's debug tab opens the support form of the debug-log sheet, which always shows its report.
    // The process-wide connection log binds to the process-wide REST client on its first use.
    RestApiClient::setInstance(&m_rig->server.stack.client);
    tap("supportNavTab_debug");
    QTRY_VERIFY(showing("debugLogsReport"));
    // Only the opening line is compared, because what follows depends on what the process has
    // logged.
    QVERIFY(text("debugLogsReport").startsWith(QStringLiteral("=== CONNECTION LOG SUMMARY ===")));
    m_harness->screenshot(QStringLiteral("support-debug-logs-en"));
  }

  void helpCategoryListsItsArticles() {
    runToEnd(m_rig->provider.loadCategories());
    HelpCategoryController category(m_rig->provider, m_rig->navigator, QStringLiteral("connection"));
    QCOMPARE(show("CategoryDetailScreen.qml", &category), QString());
    QTRY_VERIFY(showing("helpCategoryArticle1"));
    QCOMPARE(text("pillHeaderTitle"), QStringLiteral("Connection"));
    takeFourShots(QStringLiteral("support-help-category"));
    // An unknown topic is no load error: the screen opens and offers a way to contact support. The
    // first controller stays alive until the test returns, after its screen has been replaced.
    HelpCategoryController empty(m_rig->provider, m_rig->navigator, QStringLiteral("no-such-topic"));
    QCOMPARE(show("CategoryDetailScreen.qml", &empty), QString());
    QTRY_VERIFY(showing("helpCategoryContact"));
    m_harness->screenshot(QStringLiteral("support-help-category-empty-en"));
    QVERIFY(click(item("helpCategoryContact")));
    QTRY_COMPARE(m_rig->navigator.routes().last(), QStringLiteral("/support/chat"));
  }

  void statusShowsThePage() {
    StatusController status(m_rig->status, m_rig->navigator);
    QCOMPARE(show("StatusScreen.qml", &status), QString());
    // Runs the load to its end, so the checks below only wait for the screen to take up the
    // result.
    runToEnd(status.reload());
    QTRY_COMPARE(text("statusOverallLabel"), QStringLiteral("Degraded"));
    QTRY_VERIFY(showing("statusUptime"));
    QVERIFY(showing("statusIncident0"));
    takeFourShots(QStringLiteral("support-status"));
  }

  // The problems, then a check's result on the manual clock; the system resolver answers
  // "localhost".
  void troubleshooterShowsProblemsAndAStep() {
    // The clock and the monitor are declared before the service and the wizard that use them, so
    // they are destroyed last.
    testing::ManualClock clock;
    Ethernet kinds;
    // The null engine means no fix can be carried out here, so this test skips the fix it is
    // offered. Both host names are `localhost`, which keeps the checks off outside networks.
    TroubleshootService service{{&kinds, HostResolver::system(), nullptr, QStringLiteral("localhost"),
                                 QStringLiteral("localhost"), clock}};
    // With no category given the wizard opens on the list of problems; the test below passes one
    // and goes straight to its steps.
    TroubleshooterController wizard(service, m_rig->navigator, std::nullopt, clock);
    QCOMPARE(show("TroubleshooterScreen.qml", &wizard), QString());
    QTRY_VERIFY(showing("troubleshootFlow3"));
    takeFourShots(QStringLiteral("support-troubleshooter-problems"));
    QVERIFY(click(item("troubleshootFlow0")));
    QTRY_VERIFY(showing("troubleshootContinue"));
    QVERIFY(click(item("troubleshootContinue")));
    QTRY_VERIFY(showing("troubleshootCheckResult"));
    QCOMPARE(wizard.checkResult().value("message").toString(), QStringLiteral("Internet connection is working"));
    takeFourShots(QStringLiteral("support-troubleshooter-check"));
    // Time moves only here, so the wizard holds its step however long the pictures take. After the
    // first 1500 ms a check result is still expected, and after the second the wizard has reached
    // a fix.
    clock.advance(std::chrono::milliseconds(1500));
    QTRY_VERIFY(showing("troubleshootCheckResult"));
    clock.advance(std::chrono::milliseconds(1500));
    QTRY_VERIFY(showing("troubleshootRunFix"));
    QVERIFY(showing("troubleshootSkipFix"));
    takeFourShots(QStringLiteral("support-troubleshooter-fix"));
    QVERIFY(click(item("troubleshootSkipFix")));
    QTRY_VERIFY(showing("troubleshootRunFix"));
    // The step after the skipped one is also a fix with the same button, so only its `fixType`
    // shows that the wizard moved on.
    QCOMPARE(wizard.step().value("fixType").toString(), QStringLiteral("switchServer"));
  }

  // A fix that went through ends on what it changed, not on a result nothing measured.
  void troubleshooterEndsOnWhatWasChanged() {
    testing::ManualClock clock;
    Ethernet kinds;
    SwitchingEngine engine;
    TroubleshootService service{{&kinds, HostResolver::system(), &engine, QStringLiteral("localhost"),
                                 QStringLiteral("localhost"), clock}};
    TroubleshooterController wizard(service, m_rig->navigator, TroubleshootCategory::cantAccessSites, clock);
    QCOMPARE(show("TroubleshooterScreen.qml", &wizard), QString());
    wizard.start();
    // Each advance uses the controller's own pause, so a changed length needs no change here.
    // Checks finish on the real event loop, not on this clock, so the test waits for each result
    // to show before advancing past the pause that follows it.
    clock.advance(TroubleshooterController::kFirstStepPause);
    QTRY_VERIFY(showing("troubleshootCheckResult"));
    clock.advance(TroubleshooterController::kResultPause);
    QTRY_VERIFY(showing("troubleshootRunFix"));
    QVERIFY(click(item("troubleshootRunFix")));
    QTRY_VERIFY(showing("troubleshootFixResult"));
    clock.advance(TroubleshooterController::kFixedPause);
    QTRY_VERIFY(showing("troubleshootDone"));
    // The title speaks of a change rather than of a solved problem, since no check ran again after
    // the fix.
    QCOMPARE(text("troubleshootStepTitle"), QStringLiteral("Connection changed"));
    QTest::mouseMove(&m_harness->view(), QPoint(1, 1));  // no tooltip of the tapped place in the pictures
    takeFourShots(QStringLiteral("support-troubleshooter-changed"));
  }

  void ticketScreensShowTheSeededTickets() {
    runToEnd(m_rig->provider.loadTickets());
    TicketListController list(m_rig->provider, m_rig->navigator);
    QCOMPARE(show("TicketListScreen.qml", &list), QString());
    QTRY_VERIFY(showing("ticketCard1"));
    takeFourShots(QStringLiteral("support-ticket-list"));

    // `first()` needs a non-empty list, which the wait for the second ticket card has already
    // established.
    const qint64 id = m_rig->provider.tickets().first().id;
    TicketDetailController detail(m_rig->provider, m_rig->navigator, id);
    QCOMPARE(show("TicketDetailScreen.qml", &detail), QString());
    detail.start();
    // Waits for the second message, so the pictures show a conversation and not just its opening
    // entry.
    QTRY_VERIFY(showing("ticketMessage1"));
    QVERIFY(showing("ticketComposer"));
    takeFourShots(QStringLiteral("support-ticket-detail"));

    NewTicketController form(m_rig->provider, m_rig->navigator);
    QCOMPARE(show("NewTicketScreen.qml", &form), QString());
    form.setIncludeDiagnostics(true);
    // No subject has been entered, so submitting ends in an error beside that field, and the
    // pictures show the form in that state.
    runToEnd(form.submitTicket());
    QTRY_VERIFY(showing("newTicketSubjectError"));
    takeFourShots(QStringLiteral("support-new-ticket"));
  }
};

// The class with Q_OBJECT is defined in this .cpp file, so the moc output has to be included below
// it.
BRELM_QTEST_MAIN(SupportScreensTest)

#include "support_screens_test.moc"

}  // namespace BRELM_TEST_FILE
