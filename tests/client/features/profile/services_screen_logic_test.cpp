/*
 * Drives the services page's controller without any QML, against a running devserver whose mesh
 * and support answers a test can script. A rig turns plain fields into the callbacks the
 * controller is built from, so a test changes a field, asks the page again and compares the texts,
 * tones and flags it gets back. Outside actions land in one string list, which lets their order be
 * checked along with their number. The devserver is shared by the test functions and cleared
 * before each of them, while the rig and the page are built anew inside each. Replies that travel
 * over HTTP are waited for before the page is read.
 */
#include <QTemporaryDir>
#include <QtTest>

#include "../support/support_devserver_rig.h"
#include "core/services/diagnostics_service.h"
#include "core/services/preferences_store.h"
#include "features/assistant/ai/ai_api.h"
#include "features/assistant/ai/ai_provider.h"
#include "features/mesh/brelm_mesh_provider.h"
#include "features/profile/services/services_screen_controller.h"
#include "features/support/chat/ai_conversation_storage.h"
#include "features/support/diagnostics/diagnostics_collector.h"
#include "features/support/support_provider.h"
#include "manual_clock.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using namespace brelmx;
using Json = nlohmann::json;

namespace {

// The page over the devserver's mesh and support assistant, with the connection, the device's
// DNS protection and the AI service's status as the test sets them; every outside action is
// recorded in order.
struct ServicesRig {
  explicit ServicesRig(testing::SupportDevserverRig& server) : server(server) {}

  // The callbacks capture the rig itself and read its fields when called, not when the page is
  // built. A test can therefore flip a field on a live page, but the rig has to outlive every
  // controller made from these sources.
  ServicesScreenController::Sources sources() {
    // Starts from the support assistant's own functions and replaces four of them. Sending a chat
    // message still goes through the real assistant to the devserver, while availability and
    // credits come from the fields.
    ServicesAi ai = ServicesAi::over(assistant);
    ai.available = [this] { return aiAvailable; };
    ai.credits = [this] { return aiCredits; };
    ai.initialize = [this] {
      calls << QStringLiteral("ai initialize");
      return nothing();
    };
    ai.refresh = [this] {
      calls << QStringLiteral("ai refresh");
      return nothing();
    };
    // The struct is filled by position, and several neighbours have the same callable shape, so
    // swapping two of them could still compile: disconnect, leave and wallet differ just by their
    // place here.
    return {[this] { return connected; },
            [this] { return server_; },
            [this] { calls << QStringLiteral("disconnect"); },
            [this] { return dnsOn; },
            [this] { return queries; },
            [this] {
              calls << QStringLiteral("dns stats");
              return nothing();
            },
            ai,
            ServicesMesh::over(mesh),
            [this](const QString& route) { calls << QStringLiteral("push ") + route; },
            [this] { calls << QStringLiteral("leave"); },
            [this] { calls << QStringLiteral("wallet"); }};
  }
  // The page takes its sources as functions, so the providers' change signals are wired up here by
  // hand. With the controller as receiver, Qt drops both connections when it is destroyed, though
  // the providers live on in the rig.
  std::unique_ptr<ServicesScreenController> page() {
    auto controller = std::make_unique<ServicesScreenController>(sources());
    controller->setLanguage(QStringLiteral("en"));
    QObject::connect(&mesh, &BrelmMeshProvider::changed, controller.get(), &ServicesScreenController::changed);
    QObject::connect(&assistant, &SupportProvider::changed, controller.get(), &ServicesScreenController::changed);
    return controller;
  }
  // Completes without suspending, so a recorded action that returns it is over as soon as it is
  // called.
  static QCoro::Task<void> nothing() { co_return; }
  // The mesh summary the devserver answers next.
  void meshSummary(qint64 total, qint64 online, double earned) {
    server.script("GET", "/api/v1/brelmmesh/summary", 200,
                  Json{{"data", {{"total_nodes", total}, {"online_nodes", online}, {"total_earnings", earned}}}}, 1);
    // The load is run to its end here because the tests read the cards right after this call.
    testing::finish(mesh.loadUserSummary());
  }

  testing::SupportDevserverRig& server;
  bool connected = false;
  // Left empty while connected, it makes the VPN card say "Connected to No server".
  QString server_;
  bool dnsOn = false;
  qint64 queries = 0;
  bool aiAvailable = false;
  qint64 aiCredits = 0;
  // Shared by all the recording callbacks, so entries from different sources keep their relative
  // order. Tests clear it between phases.
  QStringList calls;
  // From here on the order of declaration matters: members are built top to bottom and destroyed
  // in reverse. The directory comes before the preferences file in it, the preferences before the
  // conversations, and the assistant last, after the parts handed to it.
  BrelmMeshProvider mesh{server.stack.client};
  // A fresh directory for each rig, removed with it, keeps stored conversations from passing
  // between tests.
  QTemporaryDir dir;
  PreferencesStore preferences{dir.filePath(QStringLiteral("prefs.json"))};
  AIConversationStorage conversations{preferences};
  DiagnosticsService errors;
  DiagnosticsCollector diagnostics{errors,
                                   [] {
                                     return DiagnosticsCollector::Package{"1.2.3", "45"};
                                   },
                                   [] { return QList<ConnectivityResult>{ConnectivityResult::ethernet}; }};
  SupportApi support{server.stack.client};
  DocsHelpApi docs{server.docsOrigin()};
  SupportProvider assistant{SupportProvider::Parts{support, docs, diagnostics, conversations, {}, {}}};
};

// Asks the page for its cards again on each call, so the map is a snapshot: after changing a
// source, call it again. An unknown id gives an empty map, whose values read as empty strings and
// false.
QVariantMap cardOf(const ServicesScreenController& page, const QString& id) {
  for (const QVariant& card : page.cards()) {
    if (card.toMap().value("id") == id) return card.toMap();
  }
  return {};
}

// Flattens each message to one string, such as "user: hello", so that sender and text are compared
// together.
QStringList texts(const QVariantList& messages) {
  QStringList out;
  for (const QVariant& m : messages) {
    out << (m.toMap().value("user").toBool() ? QStringLiteral("user: ") : QStringLiteral("reply: ")) +
               m.toMap().value("text").toString();
  }
  return out;
}

}  // namespace

// Each slot builds its own rig over the one server held here. Tests that need a particular answer
// script it before the call that triggers the request.
class ServicesScreenLogicTest : public QObject {
  Q_OBJECT

  testing::SupportDevserverRig m_server;

 private slots:
  // Qt Test runs this before each test function and before each data row, so request counts start
  // from zero.
  void init() {
    m_server.stack.server.request("DELETE", "/__dev/fail");
    m_server.clearLog();
  }

  // Each service active adds one; the pill says Active from the first.
  void overviewCountsTheActiveServices_data() {
    // The first three columns are switches, while the fourth is a number of nodes: the test
    // reports three nodes in total and this many of them online.
    QTest::addColumn<bool>("vpn");
    QTest::addColumn<bool>("dns");
    QTest::addColumn<bool>("ai");
    QTest::addColumn<int>("online");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("pill");
    QTest::newRow("nothing") << false << false << false << 0 << "en"
                             << "0 of 4 services active"
                             << "Inactive";
    // The mesh has three nodes here but none online, so it adds nothing and the count stays at
    // two.
    QTest::newRow("vpn and ai, nodes offline") << true << false << true << 0 << "en"
                                               << "2 of 4 services active"
                                               << "Active";
    QTest::newRow("a node online only") << false << false << false << 1 << "en"
                                        << "1 of 4 services active"
                                        << "Active";
    // Two nodes online still make one active service: 1 + 1 + 1 + 1 gives four, not five.
    QTest::newRow("all four") << true << true << true << 2 << "en"
                              << "4 of 4 services active"
                              << "Active";
    // Persian digits, as every Persian count is written.
    QTest::newRow("vpn and ai in Persian")
        << true << false << true << 0 << "fa"
        << QStringLiteral("\u06F2 \u0627\u0632 \u06F4 \u0633\u0631\u0648\u06CC\u0633 \u0641\u0639\u0627\u0644")
        << QStringLiteral("\u0641\u0639\u0627\u0644");
  }
  void overviewCountsTheActiveServices() {
    QFETCH(bool, vpn);
    QFETCH(bool, dns);
    QFETCH(bool, ai);
    QFETCH(int, online);
    ServicesRig rig(m_server);
    rig.connected = vpn;
    rig.dnsOn = dns;
    rig.aiAvailable = ai;
    rig.meshSummary(3, online, 0);
    auto page = rig.page();
    QFETCH(QString, language);
    // Has to follow page(), which sets English itself.
    page->setLanguage(language);
    QTEST(page->overview().value("count").toString(), "count");
    QTEST(page->overview().value("pill").toString(), "pill");
    // Worked out from the inputs and not from a column, so it holds in either language. For the
    // row with one node online, false || false || false || 1 > 0 gives true.
    QCOMPARE(page->overview().value("active").toBool(), vpn || dns || ai || online > 0);
  }

  // The cards follow their sources: the mesh from the devserver's summary, the rest as set.
  void cardsFollowTheirServices() {
    ServicesRig rig(m_server);
    auto page = rig.page();

    // A failed summary leaves zeros: not set up, get started, no badge.
    m_server.script("GET", "/api/v1/brelmmesh/summary", 500, Json{{"message", "down"}});
    testing::finish(rig.mesh.loadUserSummary());
    QVariantMap mesh = cardOf(*page, "mesh");
    QCOMPARE(mesh.value("title").toString(), QStringLiteral("BrelmMesh"));
    QCOMPARE(mesh.value("subtitle").toString(), QStringLiteral("Decentralized Network Node"));
    QCOMPARE(mesh.value("status").toString(), QStringLiteral("Not Set Up"));
    QCOMPARE(mesh.value("button").toString(), QStringLiteral("Get Started"));
    QCOMPARE(mesh.value("badge").toString(), QString());

    // Nodes that exist but are all offline read "Offline", which is a different state from having
    // none. Earnings of 12.34 are shown with one decimal, as 12.3.
    rig.meshSummary(2, 0, 12.34);
    mesh = cardOf(*page, "mesh");
    QCOMPARE(mesh.value("status").toString(), QStringLiteral("Offline"));
    QCOMPARE(mesh.value("statusTone").toString(), QStringLiteral("muted"));
    QCOMPARE(mesh.value("button").toString(), QStringLiteral("Manage Nodes"));
    QCOMPARE(mesh.value("badge").toString(), QStringLiteral("12.3 BRELM"));
    rig.meshSummary(3, 2, 0);
    mesh = cardOf(*page, "mesh");
    QCOMPARE(mesh.value("subtitle").toString(), QStringLiteral("2/3 nodes online"));
    QCOMPARE(mesh.value("status").toString(), QStringLiteral("Active"));
    // The badge's digits and decimal mark follow the language, while the currency name stays in
    // Latin letters.
    page->setLanguage(QStringLiteral("fa"));
    rig.meshSummary(2, 0, 12.34);
    QCOMPARE(cardOf(*page, "mesh").value("badge").toString(), QStringLiteral("۱۲٫۳ BRELM"));
    page->setLanguage(QStringLiteral("en"));

    QVariantMap ai = cardOf(*page, "ai");
    QCOMPARE(ai.value("subtitle").toString(), QStringLiteral("AI-Powered Assistant"));
    QCOMPARE(ai.value("status").toString(), QStringLiteral("Unavailable"));
    QCOMPARE(ai.value("statusTone").toString(), QStringLiteral("accent"));
    QCOMPARE(ai.value("badge").toString(), QString());
    QVERIFY(!ai.value("tappable").toBool());
    // Plain fields emit no signal. The new values show because the next cardOf makes the page read
    // its sources again.
    rig.aiCredits = 5;
    rig.aiAvailable = true;
    ai = cardOf(*page, "ai");
    QCOMPARE(ai.value("subtitle").toString(), QStringLiteral("5 credits remaining"));
    QCOMPARE(ai.value("badge").toString(), QStringLiteral("5 Credits"));
    QCOMPARE(ai.value("status").toString(), QStringLiteral("Available"));

    QVariantMap vpn = cardOf(*page, "vpn");
    QCOMPARE(vpn.value("subtitle").toString(), QStringLiteral("Secure & Private Browsing"));
    QCOMPARE(vpn.value("status").toString(), QStringLiteral("Disconnected"));
    QCOMPARE(vpn.value("button").toString(), QStringLiteral("Connect"));
    // Connected before a server name is set, to reach the fallback text first.
    rig.connected = true;
    QCOMPARE(cardOf(*page, "vpn").value("subtitle").toString(), QStringLiteral("Connected to No server"));
    rig.server_ = QStringLiteral("Frankfurt #3");
    vpn = cardOf(*page, "vpn");
    QCOMPARE(vpn.value("subtitle").toString(), QStringLiteral("Connected to Frankfurt #3"));
    QCOMPARE(vpn.value("button").toString(), QStringLiteral("Disconnect"));

    QCOMPARE(cardOf(*page, "dns").value("subtitle").toString(), QStringLiteral("Encrypted DNS Protection"));
    QCOMPARE(cardOf(*page, "dns").value("status").toString(), QStringLiteral("Disabled"));
    rig.dnsOn = true;
    // The count is written without a thousands separator.
    rig.queries = 1234;
    QCOMPARE(cardOf(*page, "dns").value("subtitle").toString(), QStringLiteral("1234 queries processed"));
    QCOMPARE(cardOf(*page, "dns").value("status").toString(), QStringLiteral("Enabled"));
  }

  // Opening loads each source once; buttons, card taps and quick actions go where they say.
  void openingAndActions() {
    ServicesRig rig(m_server);
    auto page = rig.page();
    page->start();
    // The first start must have finished loading the mesh, so that the second one meets a mesh
    // already initialised.
    QTRY_VERIFY(rig.mesh.isInitialized());
    page->start();
    // The support assistant needs no loading; the mesh is initialised once only.
    QCOMPARE(rig.calls, (QStringList{"dns stats", "dns stats"}));
    // One request for two starts, whereas the DNS figures above were asked for both times.
    QCOMPARE(m_server.requestsTo("/api/v1/brelmmesh/summary"), 1);

    rig.calls.clear();
    page->buttonTapped("vpn");
    // The same button now does the opposite: it opened "/" while disconnected and disconnects from
    // here on. A tap on the card itself still opens "/".
    rig.connected = true;
    page->buttonTapped("vpn");
    page->cardTapped("vpn");
    page->buttonTapped("dns");
    page->cardTapped("dns");
    page->buttonTapped("mesh");
    page->cardTapped("mesh");
    // Leaves no entry in the list: the AI service is unavailable in this rig, and its card is not
    // tappable then.
    page->cardTapped("ai");
    // One tap gives two entries, "leave" and then "wallet", so ten taps and one silent card still
    // make ten entries.
    page->quickActionTapped(0);
    page->quickActionTapped(1);
    QCOMPARE(rig.calls, (QStringList{"push /", "disconnect", "push /", "push /dns-settings", "push /dns-settings",
                                     "push /brelmmesh", "push /brelmmesh", "leave", "wallet", "push /referrals"}));

    // A refresh reloads the three and says so while they run.
    rig.calls.clear();
    // Without this the requests made by the two starts would be counted with those of the refresh.
    m_server.clearLog();
    testing::Running<bool> running(testing::asBool(page->refreshAll()));
    QVERIFY(page->refreshing());
    QVERIFY(running.wait());
    QVERIFY(!page->refreshing());
    QCOMPARE(rig.calls, (QStringList{"ai refresh", "dns stats"}));
    QCOMPARE(m_server.requestsTo("/api/v1/brelmmesh/nodes"), 1);
  }

  // The sheet's own conversation: blanks send nothing, a word shows at once and its reply when
  // it comes, a failure adds nothing, and a new sheet starts empty.
  void chatSheetConversation() {
    ServicesRig rig(m_server);
    auto page = rig.page();
    auto* chat = qobject_cast<ServicesChatSheet*>(page->openChat());
    QVERIFY(chat);
    QCOMPARE(chat->title(), QStringLiteral("BrelmAI Assistant"));
    QCOMPARE(chat->credits(), QStringLiteral("0 credits remaining"));
    QCOMPARE(chat->empty().value("title").toString(), QStringLiteral("Start a conversation"));

    // A draft of nothing but spaces is refused and left in the field, where a sent one is cleared.
    chat->setDraft(QStringLiteral("   "));
    chat->send();
    QCOMPARE(chat->draft(), QStringLiteral("   "));
    QVERIFY(chat->messages().isEmpty());
    QCOMPARE(m_server.requestsTo("/api/v1/support/ai/chat"), 0);

    // The spaces at both ends are trimmed from the message, while those between the words stay.
    chat->setDraft(QStringLiteral("  How do I reset my password?  "));
    chat->send();
    QCOMPARE(chat->draft(), QString());
    QCOMPARE(texts(chat->messages()), QStringList{"user: How do I reset my password?"});
    QVERIFY(chat->sending());
    // Nothing more goes while one is under way.
    chat->setDraft(QStringLiteral("again"));
    // Refused because the first message is pending, so the new draft survives. The single request
    // counted further down confirms it.
    chat->send();
    QCOMPARE(chat->draft(), QStringLiteral("again"));
    QTRY_COMPARE(chat->messages().size(), 2);
    QVERIFY(!chat->sending());
    const QString reply = texts(chat->messages()).at(1);
    // "reply: " is seven characters long, so a size above ten asks for at least four characters of
    // actual text.
    QVERIFY2(reply.startsWith("reply: ") && reply.size() > 10, qPrintable(reply));
    QCOMPARE(m_server.requestsTo("/api/v1/support/ai/chat"), 1);

    m_server.script("POST", "/api/v1/support/ai/chat", 500, Json{{"message", "boom"}});
    chat->setDraft(QStringLiteral("Second"));
    chat->send();
    QTRY_VERIFY(!chat->sending());
    // A message that should not appear cannot be waited for, so the event loop gets a little time
    // in which a wrong one could still arrive.
    QTest::qWait(50);
    // Two from the first exchange plus the user's "Second", which stays in the list although its
    // request failed.
    QCOMPARE(chat->messages().size(), 3);
    QCOMPARE(texts(chat->messages()).at(2), QStringLiteral("user: Second"));

    // The old sheet's pointer is not used after this; the checks below go through the newly opened
    // one.
    page->closeChat();
    auto* again = qobject_cast<ServicesChatSheet*>(page->openChat());
    QVERIFY(again->messages().isEmpty());
    QCOMPARE(again->draft(), QString());
  }

  // Over the AI service's own provider: the page loads its balance and status as it opens and
  // shows them, a message books its credit, and a status that says unavailable takes the
  // service out of the count.
  void aiCardOverTheServiceProvider() {
    ServicesRig rig(m_server);
    // Clock, API and provider are declared before the page and so are destroyed after it, which
    // keeps what the page's callbacks refer to alive.
    testing::ManualClock clock;
    AIApi api{m_server.stack.client, clock};
    AIProvider provider{api};
    ServicesScreenController::Sources sources = rig.sources();
    // Replaces the whole AI part, so the rig's aiAvailable and aiCredits play no role in this
    // test.
    sources.ai = ServicesAi::over(provider);
    ServicesScreenController page(std::move(sources));
    page.setLanguage(QStringLiteral("en"));
    QObject::connect(&provider, &AIProvider::changed, &page, &ServicesScreenController::changed);

    page.start();
    QTRY_VERIFY(provider.isInitialized());
    // Must hold before the balance is read through the pointer below.
    QTRY_VERIFY(provider.creditsKnown());
    // The seeded mesh has a node online.
    QTRY_VERIFY(rig.mesh.isInitialized());
    const qint64 credits = provider.credits()->remainingCredits;
    // The balance comes from the server, so it is read and not assumed. Above one, it is still
    // positive once the message has cost a credit.
    QVERIFY(credits > 1);
    QVariantMap ai = cardOf(page, "ai");
    QCOMPARE(ai.value("subtitle").toString(), QStringLiteral("%1 credits remaining").arg(credits));
    QCOMPARE(ai.value("badge").toString(), QStringLiteral("%1 Credits").arg(credits));
    QCOMPARE(ai.value("status").toString(), QStringLiteral("Available"));
    QCOMPARE(ai.value("statusTone").toString(), QStringLiteral("success"));
    // The AI service and the mesh; the rig leaves VPN and DNS off.
    QCOMPARE(page.activeCount(), 2);

    auto* chat = qobject_cast<ServicesChatSheet*>(page.openChat());
    QVERIFY(chat);
    QCOMPARE(chat->credits(), QStringLiteral("%1 credits remaining").arg(credits));
    chat->setDraft(QStringLiteral("my connection is slow"));
    chat->send();
    QVERIFY(chat->sending());
    QTRY_COMPARE(chat->messages().size(), 2);
    QVERIFY(!chat->sending());
    // The message goes to the AI service's own endpoint, and the support chat's sees none.
    QCOMPARE(m_server.requestsTo("/api/v1/ai/message"), 1);
    QCOMPARE(m_server.requestsTo("/api/v1/support/ai/chat"), 0);
    QVERIFY(!chat->messages().at(1).toMap().value("user").toBool());
    // The sheet and the card both follow the provider's balance: had it been 10, both would now
    // say 9.
    QCOMPARE(chat->credits(), QStringLiteral("%1 credits remaining").arg(credits - 1));
    QCOMPARE(cardOf(page, "ai").value("badge").toString(), QStringLiteral("%1 Credits").arg(credits - 1));

    // Still enabled but not available, which is enough for the card to say "Unavailable".
    m_server.script("GET", "/api/v1/ai/status", 200, Json{{"data", {{"is_available", false}, {"is_enabled", true}}}},
                    1);
    testing::finish(page.refreshAll());
    ai = cardOf(page, "ai");
    QCOMPARE(ai.value("status").toString(), QStringLiteral("Unavailable"));
    QCOMPARE(ai.value("statusTone").toString(), QStringLiteral("accent"));
    // The mesh alone is left: two active services less the AI one.
    QCOMPARE(page.activeCount(), 1);
  }

  // A sheet closed, or a page gone, while its message is under way takes no reply.
  void closingWhileSendingIsClean() {
    // Declared outside the block below, so the assistant and its pending request outlive the page
    // and its sheet.
    ServicesRig rig(m_server);
    m_server.script("POST", "/api/v1/support/ai/chat", 200, Json{{"data", {{"response", "late"}}}}, 1, 300);
    {
      auto page = rig.page();
      auto* chat = qobject_cast<ServicesChatSheet*>(page->openChat());
      chat->setDraft(QStringLiteral("hello"));
      chat->send();
      // Proves the request is under way when the block ends and destroys the page; otherwise the
      // test would show nothing about a late reply.
      QVERIFY(rig.assistant.isAIChatLoading());
    }
    // Runs the event loop until the assistant has finished with the request, so the reply is
    // handled with the page already gone and before the rig is destroyed.
    QTRY_VERIFY(!rig.assistant.isAIChatLoading());
  }
};

// The test class is declared in a .cpp file, so the code moc generates for it has to be included
// below, inside the same namespace as the class.
BRELM_QTEST_MAIN(ServicesScreenLogicTest)

#include "services_screen_logic_test.moc"

}  // namespace BRELM_TEST_FILE
