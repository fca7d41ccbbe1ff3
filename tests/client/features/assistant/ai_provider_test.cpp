/*
 * Drives the AI provider against a devserver and checks what it holds afterwards: the balance, the
 * service status, the replies and the sending flag. A case lets the devserver answer by itself or
 * scripts an answer for one path first, then runs the provider's coroutine to its end and reads
 * the provider, the request log and the console lines. Each case builds a provider of its own,
 * while the server is shared by the whole class. The log and the console are emptied before each
 * run, which is what makes exact counts possible.
 */
#include <QSignalSpy>
#include <QtTest>
#include <algorithm>

#include "../support/support_devserver_rig.h"
#include "features/assistant/ai/ai_api.h"
#include "features/assistant/ai/ai_provider.h"
#include "manual_clock.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using namespace brelmx;
using Json = nlohmann::json;

namespace {

// The AI service's provider over a devserver of its own, signed in as the demo account.
struct AIRig {
  explicit AIRig(testing::SupportDevserverRig& server) : server(server) {}

  // Borrowed from the test class, which keeps it alive longer than the rig of a single case.
  testing::SupportDevserverRig& server;
  testing::ManualClock clock;
  // Members are built in the order they are declared: the api needs the client and the clock, and
  // the provider needs the api, so this order has to stay.
  AIApi api{server.stack.client, clock};
  AIProvider provider{api};

  // The prefix covers credits, status and message alike, so the count shows whether a call sent
  // anything at all to the AI service.
  int requestsUnderAI() const { return server.requestsUnder("/api/v1/ai/"); }
};

}  // namespace

// The one devserver lives as long as the test object, so the account's balance runs on from case
// to case. That is why a case compares with a balance it has read itself and not with a fixed
// number.
class AIProviderTest : public QObject {
  Q_OBJECT

  testing::SupportDevserverRig m_server;

 private slots:
  // Qt Test runs this before every test function and again before every data row, so rows do not
  // see each other's log or console lines.
  void init() {
    m_server.stack.server.request("DELETE", "/__dev/fail");
    m_server.clearLog();
    m_server.console.clear();
  }

  // The balance and the status once; a message books its cost on the balance held, and the
  // server's own balance agrees at the next load.
  void initializesOnceAndBooksWhatAMessageCosts() {
    AIRig rig(m_server);
    QVERIFY(!rig.provider.isServiceAvailable());
    testing::runToEnd(rig.provider.initialize());
    QVERIFY(rig.provider.isInitialized());
    QVERIFY(rig.provider.isServiceAvailable());
    QVERIFY(rig.provider.creditsKnown());
    // A copy, because the send below changes the provider's balance and the later checks need the
    // numbers from before it.
    const AICredits start = rig.provider.credits().value();
    QVERIFY(!start.userId.isEmpty());
    QVERIFY(start.remainingCredits > 0);
    QCOMPARE(m_server.consoleLinesStartingWith(QStringLiteral("AIProvider: Service status - Operational")).size(), 1);
    // One request for the balance and one for the status. The count is kept so that the second
    // initialize can be seen to add none: 2 before, 2 after.
    const int sent = rig.requestsUnderAI();
    QCOMPARE(sent, 2);
    testing::runToEnd(rig.provider.initialize());
    QCOMPARE(rig.requestsUnderAI(), sent);

    const std::optional<AIMessage> reply =
        testing::runToEnd(rig.provider.sendMessage(QStringLiteral("my connection is slow")));
    // QVERIFY leaves the function when it fails, so the reply is not dereferenced when there is
    // none.
    QVERIFY(reply);
    QCOMPARE(reply->role, AIMessageRole::assistant);
    QVERIFY(reply->intent == AIMessageIntent::technical);
    QCOMPARE(reply->creditsUsed, std::optional<qint64>(1));
    QCOMPARE(m_server.stack.bodies("/ai/message").back(), Json({{"content", "my connection is slow"}}));
    // No load has run since the send, so these numbers are the provider's own sum: with a cost of
    // 1, a balance of 50 left and 3 used would become 49 and 4.
    QCOMPARE(rig.provider.credits()->remainingCredits, start.remainingCredits - 1);
    QCOMPARE(rig.provider.credits()->usedCredits, start.usedCredits + 1);
    QVERIFY(!rig.provider.isSending());
    // This load replaces the sum with the server's figure. The same result shows that the cost was
    // taken once on both sides.
    testing::runToEnd(rig.provider.loadCredits());
    QCOMPARE(rig.provider.credits()->remainingCredits, start.remainingCredits - 1);

    const AIUsageStats stats = testing::runToEnd(rig.api.getUsageStats());
    // A lower bound, because the server's counters may already hold messages from other cases.
    QVERIFY(stats.totalMessages >= 1);
    QVERIFY(stats.lastUsed);
    QVERIFY(std::find_if(stats.usageByCategory.begin(), stats.usageByCategory.end(), [](const auto& entry) {
              return entry.first == QLatin1String("TECHNICAL") && entry.second >= 1;
            }) != stats.usageByCategory.end());
  }

  // Sound form: a failed credit load keeps the balance held before, marked unknown; it is no
  // zero balance. Without one held there is still none, unknown too.
  void aFailedCreditLoadKeepsTheLastBalanceUnknown() {
    AIRig rig(m_server);
    testing::runToEnd(rig.provider.loadCredits());
    const AICredits known = rig.provider.credits().value();
    QVERIFY(known.remainingCredits > 0);
    m_server.script("GET", "/api/v1/ai/credits", 500, Json{{"detail", "ledger down"}});
    // Created after the good load, so the two signals counted below both belong to the failing
    // one.
    QSignalSpy changes(&rig.provider, &AIProvider::changed);
    testing::runToEnd(rig.provider.loadCredits());
    QVERIFY(rig.provider.credits() == known);
    QVERIFY(!rig.provider.creditsKnown());
    QCOMPARE(changes.count(), 2);
    QCOMPARE(m_server.consoleLinesStartingWith(QStringLiteral("AIProvider: Failed to load credits - ")).size(), 1);
    // The next good load makes it known again.
    testing::runToEnd(rig.provider.loadCredits());
    QVERIFY(rig.provider.creditsKnown());

    // A provider with nothing to fall back on: the credit load fails, yet initialize completes and
    // the status is still read.
    AIRig fresh(m_server);
    m_server.script("GET", "/api/v1/ai/credits", 503, Json{{"detail", "busy"}});
    testing::runToEnd(fresh.provider.initialize());
    QVERIFY(fresh.provider.isInitialized());
    QVERIFY(!fresh.provider.credits());
    QVERIFY(!fresh.provider.creditsKnown());
    QVERIFY(fresh.provider.isServiceAvailable());
  }

  // A broken service shows as unavailable, never as an error; available but off is "Disabled".
  void readsTheServiceStatus_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("body");
    QTest::addColumn<bool>("available");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("message");
    QTest::newRow("disabled") << 200 << R"({"data": {"is_available": true, "is_enabled": false}})" << false
                              << "Disabled" << QString();
    QTest::newRow("operational, no envelope")
        << 200 << R"({"is_available": true, "is_enabled": true})" << true << "Operational" << QString();
    QTest::newRow("server error") << 500 << R"({"detail": "down"})" << false << "Unavailable"
                                  << "Service unavailable";
    // Both flags say yes, but one field of the wrong type makes the whole record unreadable, and
    // the result is the same as for the 500 above.
    QTest::newRow("mistyped date") << 200
                                   << R"({"data": {"is_available": true, "is_enabled": true, "last_health_check": 5}})"
                                   << false << "Unavailable"
                                   << "Service unavailable";
  }
  void readsTheServiceStatus() {
    QFETCH(int, status);
    QFETCH(QString, body);
    QFETCH(bool, available);
    QFETCH(QString, word);
    QFETCH(QString, message);
    AIRig rig(m_server);
    m_server.script("GET", "/api/v1/ai/status", status, Json::parse(body.toStdString()));
    testing::runToEnd(rig.provider.loadServiceStatus());
    // A status is held even after a failed request; the failure shows in its message and not in a
    // missing value.
    QVERIFY(rig.provider.serviceStatus());
    QCOMPARE(rig.provider.isServiceAvailable(), available);
    // A missing message counts as an empty one here, which is what the rows without a message
    // expect.
    QCOMPARE(rig.provider.serviceStatus()->statusMessage.value_or(QString()), message);
    QCOMPARE(m_server.consoleLinesStartingWith(QStringLiteral("AIProvider: Service status - ") + word).size(), 1);
  }

  // The message's reading: roles and intents by name in any case, the reading time for a
  // missing timestamp, and a value of the wrong type failing the send.
  void readsTheAssistantsReply_data() {
    // The enums travel as int. In rows that must not be read, role, intent and id are fillers,
    // since the test returns before comparing them.
    QTest::addColumn<QString>("reply");
    QTest::addColumn<bool>("read");
    QTest::addColumn<int>("role");
    QTest::addColumn<int>("intent");
    QTest::addColumn<QString>("id");
    // The id is sent as the number 42 and expected as the text "42".
    QTest::newRow("capital role, Billing")
        << R"({"id": 42, "role": "ASSISTANT", "intent": "Billing", "timestamp": "2026-12-01T10:00:00"})" << true
        << int(AIMessageRole::assistant) << int(AIMessageIntent::billing) << "42";
    // Names that are not known do not fail the reply: the role falls back to user and the intent
    // to general.
    QTest::newRow("unknown role and intent") << R"({"id": "m1", "role": "robot", "intent": "chit-chat"})" << true
                                             << int(AIMessageRole::user) << int(AIMessageIntent::general) << "m1";
    QTest::newRow("timestamp of the wrong type") << R"({"id": "m2", "timestamp": 17})" << false << 0 << 0 << "";
    QTest::newRow("credits as text") << R"({"id": "m3", "credits_used": "3"})" << false << 0 << 0 << "";
  }
  void readsTheAssistantsReply() {
    QFETCH(QString, reply);
    QFETCH(bool, read);
    QFETCH(int, role);
    QFETCH(int, intent);
    QFETCH(QString, id);
    AIRig rig(m_server);
    m_server.script("POST", "/api/v1/ai/message", 200, Json{{"data", Json::parse(reply.toStdString())}});
    const std::optional<AIMessage> message = testing::runToEnd(rig.provider.sendMessage(QStringLiteral("hi")));
    QCOMPARE(message.has_value(), read);
    // Checked before the branch, because the flag has to be down after a failed send as well as
    // after a good one.
    QVERIFY(!rig.provider.isSending());
    if (!read) {
      QCOMPARE(m_server.consoleLinesStartingWith(QStringLiteral("AIProvider: Failed to send message - ")).size(), 1);
      return;
    }
    QCOMPARE(int(message->role), role);
    QCOMPARE(int(message->intent.value()), intent);
    QCOMPARE(message->id, id);
    // An exact comparison, so it relies on the rig's clock standing still between the send and
    // this line.
    if (!reply.contains(QLatin1String("timestamp"))) QCOMPARE(message->timestamp, rig.clock.now());
    // Without a balance held nothing is booked, and a reply without a cost books nothing.
    QVERIFY(!rig.provider.credits());
  }

  // Credit records read strictly: a count sent as text fails the load; any user id is its text.
  void readsTheCreditBalance() {
    AIRig rig(m_server);
    // The counts do not add up on purpose of the check: 10 in total, 5 used, 10 remaining.
    // Remaining and used are each taken as sent and then booked separately, so a cost of 3 gives
    // 10 - 3 = 7 and 5 + 3 = 8.
    m_server.script(
        "GET", "/api/v1/ai/credits", 200,
        Json{{"data", {{"user_id", 42}, {"total_credits", 10}, {"used_credits", 5}, {"remaining_credits", 10}}}});
    testing::runToEnd(rig.provider.loadCredits());
    QCOMPARE(rig.provider.credits()->userId, QStringLiteral("42"));
    m_server.script("POST", "/api/v1/ai/message", 200, Json{{"data", {{"id", "m"}, {"credits_used", 3}}}});
    testing::runToEnd(rig.provider.sendMessage(QStringLiteral("x")));
    QCOMPARE(rig.provider.credits()->remainingCredits, 7);
    QCOMPARE(rig.provider.credits()->usedCredits, 8);
    m_server.script("POST", "/api/v1/ai/message", 200, Json{{"data", {{"id", "n"}}}});
    testing::runToEnd(rig.provider.sendMessage(QStringLiteral("y")));
    QCOMPARE(rig.provider.credits()->remainingCredits, 7);

    // The failed load leaves the 7 from before in place and only marks it as unknown.
    m_server.script("GET", "/api/v1/ai/credits", 200, Json{{"data", {{"total_credits", "10"}}}});
    testing::runToEnd(rig.provider.loadCredits());
    QVERIFY(!rig.provider.creditsKnown());
    QCOMPARE(rig.provider.credits()->remainingCredits, 7);
  }

  // A sign-out empties the account's state, and a balance still on its way is not stored after.
  void signOutDropsTheAccountAndLateAnswers() {
    AIRig rig(m_server);
    testing::runToEnd(rig.provider.initialize());
    QVERIFY(rig.provider.credits());
    // This answer has to be still under way when the sign-out runs, or the case would not test a
    // late balance.
    m_server.script("GET", "/api/v1/ai/credits", 200, Json{{"data", {{"remaining_credits", 99}}}}, 1, 300);
    const testing::Running<bool> late(testing::asBool(rig.provider.loadCredits()));
    // The initialize above made the first request to this path, so the second one means that the
    // load has reached the server.
    QVERIFY(QTest::qWaitFor([&] { return m_server.requestsTo("/api/v1/ai/credits") >= 2; }, 5000));
    rig.provider.resetForSignOut();
    // The load is left to finish after the reset; only then can the checks below tell whether its
    // 99 was stored.
    QVERIFY(late.wait());
    QVERIFY(!rig.provider.credits());
    QVERIFY(!rig.provider.serviceStatus());
    QVERIFY(!rig.provider.isInitialized());
    QVERIFY(!rig.provider.isServiceAvailable());
  }
};

BRELM_QTEST_GUILESS_MAIN(AIProviderTest)

#include "ai_provider_test.moc"

}  // namespace BRELM_TEST_FILE
