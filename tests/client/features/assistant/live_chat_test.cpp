#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>

#include "../support/support_devserver_rig.h"
#include "core/services/diagnostics_service.h"
#include "core/services/preferences_store.h"
#include "core/utils/logger.h"
#include "features/assistant/live_chat/live_chat_controller.h"
#include "features/assistant/live_chat/live_chat_service.h"
#include "features/support/chat/ai_conversation_storage.h"
#include "features/support/diagnostics/diagnostics_collector.h"
#include "features/support/support_provider.h"
#include "manual_clock.h"
#include "presentation/localization/screen_language.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using namespace brelmx;
using brelmx::testing::runToEnd;
using Json = nlohmann::json;
using State = LiveChatConnectionState;

namespace {

// A port nothing listens on: taken from the system, then let go.
quint16 closedPort() {
  QTcpServer probe;
  probe.listen(QHostAddress::LocalHost);
  const quint16 port = probe.serverPort();
  probe.close();
  return port;
}

// The live chat service over the devserver's socket on a manual clock, with the support
// provider the screen takes the token from, and every log line the service writes.
struct LiveChatRig {
  explicit LiveChatRig(testing::SupportDevserverRig& server) : server(server) {
    Logger::setSink([this](Logger::Level, const QString& module, const QString& line) {
      if (module == QLatin1String("LiveChat")) logLines << line;
    });
  }
  ~LiveChatRig() { Logger::setSink({}); }

  testing::SupportDevserverRig& server;
  testing::ManualClock clock;
  QString origin = QStringLiteral("http://127.0.0.1:%1").arg(server.stack.server.port());
  LiveChatService service{LiveChatService::Parts{[this] { return origin; }, clock}};
  QTemporaryDir dir;
  PreferencesStore preferences{dir.filePath(QStringLiteral("prefs.json"))};
  AIConversationStorage conversations{preferences};
  DiagnosticsService errors;
  DiagnosticsCollector diagnostics{errors, [] { return DiagnosticsCollector::Package{"1.2.3", "45"}; },
                                   [] { return QList<ConnectivityResult>{ConnectivityResult::ethernet}; }};
  SupportApi support{server.stack.client};
  DocsHelpApi docs{server.docsOrigin()};
  SupportProvider provider{SupportProvider::Parts{
      support, docs, diagnostics, conversations, [this] { return server.stack.repository.cachedAccessToken(); }, {}}};
  QStringList logLines;
  int left = 0;

  QString token() const { return server.stack.repository.cachedAccessToken().value_or(QString()); }
  std::unique_ptr<LiveChatController> screen(std::optional<qint64> category = {}, std::optional<QString> subject = {}) {
    auto controller = std::make_unique<LiveChatController>(service, provider, clock,
                                                           LiveChatController::Actions{[this] { ++left; }},
                                                           category, std::move(subject));
    controller->setLanguage(QStringLiteral("en"));
    return controller;
  }
  // The client's frames the server took, by type.
  int framesOf(const std::string& type) const {
    int count = 0;
    for (const Json& entry : server.stack.server.requests()) {
      if (entry.at("method") != "WS") continue;
      const Json frame = Json::parse(entry.at("body").get<std::string>(), nullptr, false);
      if (frame.is_object() && frame.value("type", std::string()) == type) ++count;
    }
    return count;
  }
  Json closeFrame() const {
    for (const Json& entry : server.stack.server.requests()) {
      if (entry.at("method") != "WS") continue;
      const Json frame = Json::parse(entry.at("body").get<std::string>(), nullptr, false);
      if (frame.value("type", std::string()) == "__close") return frame;
    }
    return nullptr;
  }
  Json upgrade() const {
    for (const Json& entry : server.stack.server.requests()) {
      if (entry.at("method") == "GET" && entry.at("path") == "/ws/chat") return entry;
    }
    return nullptr;
  }
};

QString headerOf(const Json& entry, const std::string& name) {
  for (const auto& [key, value] : entry.at("headers").items()) {
    std::string lower = key;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    if (lower == name) return QString::fromStdString(value.get<std::string>());
  }
  return {};
}

// The lines ("name: text") of the newest ticket when it is a chat's transcript (numbered "LC-",
// closed); none otherwise.
QStringList transcriptTicket(LiveChatRig& rig) {
  runToEnd(rig.provider.loadTickets());
  if (rig.provider.tickets().isEmpty()) return {};
  const SupportTicket& ticket = rig.provider.tickets().first();
  if (ticket.status != TicketStatus::closed || !ticket.ticketNumber.startsWith(QStringLiteral("LC-"))) return {};
  QStringList lines;
  for (const TicketReply& reply : ticket.replies) lines << reply.userName.value_or(QString()) + QStringLiteral(": ") + reply.content;
  return lines;
}

}  // namespace

class LiveChatTest : public QObject {
  Q_OBJECT

  testing::SupportDevserverRig m_server;

 private slots:
  void init() { m_server.clearLog(); }

  // The address: ws or wss by the API origin, the category and the subject each one encoded
  // value; the token goes in the upgrade's header only, and no log line holds it.
  void buildsTheAddressAndSendsTheTokenInAHeader() {
    LiveChatRig rig(m_server);
    const QString subject = QStringLiteral("VPN & DNS = broken + slow #2 é");
    QCOMPARE(rig.service.socketUrl(std::nullopt, std::nullopt).toString(),
             QStringLiteral("ws://127.0.0.1:%1/ws/chat").arg(m_server.stack.server.port()));
    rig.origin = QStringLiteral("https://api.brelm.test");
    QCOMPARE(rig.service.socketUrl(5, QStringLiteral("a b")).toString(QUrl::FullyEncoded),
             QStringLiteral("wss://api.brelm.test/ws/chat?category_id=5&subject=a%20b"));
    rig.origin = QStringLiteral("http://127.0.0.1:%1").arg(m_server.stack.server.port());

    auto chat = rig.screen(42, subject);
    chat->start();
    QTRY_COMPARE(rig.service.connectionState(), State::connected);
    const Json upgrade = rig.upgrade();
    QVERIFY(!upgrade.is_null());
    const QUrlQuery query(QString::fromStdString(upgrade.at("query").get<std::string>()));
    QCOMPARE(testing::SupportDevserverRig::serverValue(query, QStringLiteral("subject")), subject);
    QCOMPARE(query.queryItemValue(QStringLiteral("category_id")), QStringLiteral("42"));
    QVERIFY(!query.hasQueryItem(QStringLiteral("token")));
    QCOMPARE(headerOf(upgrade, "authorization"), QStringLiteral("Bearer ") + rig.token());
    QVERIFY(!rig.logLines.isEmpty());
    for (const QString& line : rig.logLines) QVERIFY2(!line.contains(rig.token()), qPrintable(line));
    QVERIFY(rig.logLines.contains(QStringLiteral("Connecting to ws://127.0.0.1:%1/ws/chat").arg(m_server.stack.server.port())));
    runToEnd(rig.service.disconnect());
  }

  // Signed out: nothing opens. A refused upgrade (a token the server does not know) is an error
  // before "connected", which schedules a reconnect.
  void refusesWithoutAToken() {
    LiveChatRig rig(m_server);
    QSignalSpy errors(&rig.service, &LiveChatService::errorRaised);
    QVERIFY(!runToEnd(rig.service.connect()));
    QCOMPARE(errors.at(0).at(0).toString(), QStringLiteral("Not authenticated"));
    QCOMPARE(rig.service.connectionState(), State::disconnected);
    QVERIFY(rig.upgrade().is_null());

    rig.service.setAuthToken(QStringLiteral("not-a-token"));
    QVERIFY(runToEnd(rig.service.connect()));
    QTRY_COMPARE(rig.service.connectionState(), State::reconnecting);
    QVERIFY(errors.constLast().at(0).toString().startsWith(QStringLiteral("Connection error: ")));
    QVERIFY(rig.logLines.contains(QStringLiteral("Scheduling reconnect in 3s (attempt 1)")));
    runToEnd(rig.service.disconnect());
  }

  // The chat as the devserver runs it: the queue, the agent who joins on the first message,
  // their answer, then "bye" ends it with a ticket and the service clears the chat.
  void followsTheSession() {
    LiveChatRig rig(m_server);
    auto chat = rig.screen();
    chat->start();
    QTRY_VERIFY(rig.service.currentSession().has_value());
    QTRY_COMPARE(chat->queueText(), QStringLiteral("Queue position: 2"));
    QCOMPARE(chat->waitText(), QStringLiteral("Estimated wait: 2 minutes"));
    QVERIFY(chat->showWaitingCard());
    QCOMPARE(chat->composer(), QStringLiteral("waiting"));
    QVERIFY(chat->showPlaceholder());

    chat->setDraft(QStringLiteral("  My VPN drops every hour  "));
    chat->send();
    QCOMPARE(chat->draft(), QString());
    QTRY_COMPARE(chat->composer(), QStringLiteral("full"));
    QCOMPARE(chat->title(), QStringLiteral("Sara"));
    QTRY_COMPARE(rig.service.messages().size(), 3);
    const QVariantList entries = chat->entries();
    QCOMPARE(entries.at(0).toMap().value("text").toString(), QStringLiteral("My VPN drops every hour"));
    QVERIFY(entries.at(0).toMap().value("mine").toBool());
    QCOMPARE(entries.at(1).toMap().value("text").toString(), QStringLiteral("Sara has joined the chat"));
    QCOMPARE(entries.at(1).toMap().value("kind").toString(), QStringLiteral("notice"));
    QVERIFY(!entries.at(2).toMap().value("mine").toBool());
    QVERIFY(!rig.service.isTyping());
    QTRY_COMPARE(rig.framesOf("live_chat_message"), 1);

    chat->setDraft(QStringLiteral("bye"));
    chat->send();
    QTRY_COMPARE(rig.service.connectionState(), State::disconnected);
    QVERIFY(rig.service.messages().isEmpty());
    QVERIFY(!rig.service.currentSession());
    QVERIFY(rig.logLines.contains(QStringLiteral("Received message type: chat_ended")));
    // The transcript became a closed ticket under the number the chat ended with.
    const QStringList lines = transcriptTicket(rig);
    QCOMPARE(lines, (QStringList{"You: My VPN drops every hour",
                                 "Sara: Hi, I am Sara. I have read your message and I am looking at it now.",
                                 "You: bye"}));
  }

  // Ending the chat from the user's side keeps the transcript as a ticket too.
  void endingTheChatKeepsTheTranscript() {
    LiveChatRig rig(m_server);
    auto chat = rig.screen();
    chat->start();
    QTRY_VERIFY(rig.service.currentSession().has_value());
    chat->setDraft(QStringLiteral("Is my plan active?"));
    chat->send();
    QTRY_COMPARE(rig.service.messages().size(), 3);
    runToEnd(rig.service.endChat());
    QTRY_COMPARE(rig.service.connectionState(), State::disconnected);
    QCOMPARE(transcriptTicket(rig).value(0), QStringLiteral("You: Is my plan active?"));
  }

  // Typing notices from the full composer, as the server counts them: one start when the text
  // stops being empty, a stop when it empties, after 3 s without a change and at a send.
  void typingFramesReachTheServer() {
    LiveChatRig rig(m_server);
    auto chat = rig.screen();
    chat->start();
    QTRY_VERIFY(rig.service.currentSession().has_value());
    // The waiting composer sends no typing notices.
    chat->setDraft(QStringLiteral("hello"));
    chat->send();
    QTRY_COMPARE(chat->composer(), QStringLiteral("full"));
    QTRY_COMPARE(rig.service.messages().size(), 3);
    QCOMPARE(rig.framesOf("typing_start"), 0);

    for (const char* text : {"h", "he", "hel", ""}) chat->setDraft(QString::fromLatin1(text));
    chat->setDraft(QStringLiteral("x"));
    rig.clock.advance(std::chrono::milliseconds(2999));
    chat->setDraft(QStringLiteral("xy"));
    rig.clock.advance(std::chrono::milliseconds(2999));
    QTRY_COMPARE(rig.framesOf("typing_start"), 2);
    QTRY_COMPARE(rig.framesOf("typing_stop"), 1);
    rig.clock.advance(std::chrono::milliseconds(1));
    QTRY_COMPARE(rig.framesOf("typing_stop"), 2);
    chat->setDraft(QStringLiteral("xyz"));
    chat->send();
    QTRY_COMPARE(rig.framesOf("typing_start"), 3);
    QTRY_COMPARE(rig.framesOf("typing_stop"), 3);
    runToEnd(rig.service.disconnect());
  }

  // A send the service refuses keeps the text; the screen shows why.
  void aRefusedSendKeepsTheText() {
    LiveChatRig rig(m_server);
    auto chat = rig.screen();
    QSignalSpy snackbars(chat.get(), &LiveChatController::snackbar);
    chat->setDraft(QStringLiteral("are you there?"));
    chat->send();
    QCOMPARE(chat->draft(), QStringLiteral("are you there?"));
    QTRY_COMPARE(snackbars.size(), 1);
    QCOMPARE(snackbars.at(0).at(0).toString(), QStringLiteral("Not connected to chat"));
    QVERIFY(rig.service.messages().isEmpty());
  }

  // A drop while connected reopens after 3, 6, 9, 12 and 15 s on the clock; when every try
  // fails the state is error with "Unable to reconnect after 5 attempts".
  void reconnectsWithGrowingWaits() {
    LiveChatRig rig(m_server);
    QSignalSpy errors(&rig.service, &LiveChatService::errorRaised);
    rig.service.setAuthToken(rig.token());
    runToEnd(rig.service.connect());
    QTRY_VERIFY(rig.service.currentSession().has_value());
    runToEnd(rig.service.sendMessage(QStringLiteral("hi")));
    QTRY_COMPARE(rig.service.messages().size(), 3);
    rig.origin = QStringLiteral("http://127.0.0.1:%1").arg(closedPort());
    runToEnd(rig.service.sendMessage(QStringLiteral("#drop")));
    QTRY_COMPARE(rig.service.connectionState(), State::reconnecting);
    for (int attempt = 1; attempt <= 5; ++attempt) {
      const auto wait = std::chrono::seconds(3 * attempt);
      QVERIFY(rig.logLines.contains(QStringLiteral("Scheduling reconnect in %1s (attempt %2)").arg(3 * attempt).arg(attempt)));
      rig.clock.advance(wait - std::chrono::milliseconds(1));
      QCOMPARE(rig.service.connectionState(), State::reconnecting);
      rig.clock.advance(std::chrono::milliseconds(1));
      QCOMPARE(rig.service.reconnectAttempts(), attempt);
      QTRY_VERIFY(rig.service.connectionState() != State::connecting);
    }
    QCOMPARE(rig.service.connectionState(), State::error);
    QCOMPARE(errors.constLast().at(0).toString(), QStringLiteral("Unable to reconnect after 5 attempts"));
    // The chat survives the tries.
    QCOMPARE(rig.service.messages().size(), 4);
    runToEnd(rig.service.disconnect());
  }

  // A disconnect says "going away" (1001) to the server and forgets the chat and the token.
  void disconnectClosesWithGoingAway() {
    LiveChatRig rig(m_server);
    QSignalSpy states(&rig.service, &LiveChatService::connectionStateChanged);
    rig.service.setAuthToken(rig.token());
    runToEnd(rig.service.connect());
    QTRY_COMPARE(rig.service.connectionState(), State::connected);
    QTRY_VERIFY(rig.service.currentSession().has_value());
    runToEnd(rig.service.disconnect());
    QTRY_VERIFY(!rig.closeFrame().is_null());
    QCOMPARE(rig.closeFrame().at("code"), Json(1001));
    QCOMPARE(rig.service.connectionState(), State::disconnected);
    QVERIFY(!rig.service.currentSession());
    QVERIFY(!rig.service.hasAuthToken());
    QCOMPARE(states.constLast().at(0).value<State>(), State::disconnected);
    QVERIFY(!runToEnd(rig.service.connect()));
  }

  void waitWordsByMinutes_data() {
    QTest::addColumn<qint64>("seconds");
    QTest::addColumn<QString>("words");
    QTest::newRow("59 s") << qint64(59) << "Less than a minute";
    QTest::newRow("60 s") << qint64(60) << "1 minute";
    QTest::newRow("119 s") << qint64(119) << "1 minute";
    QTest::newRow("150 s") << qint64(150) << "2 minutes";
  }
  void waitWordsByMinutes() {
    QFETCH(qint64, seconds);
    QFETCH(QString, words);
    ScreenLanguage language;
    language.set(QStringLiteral("en"));
    QCOMPARE(LiveChatController::waitWords(language.texts(), seconds), words);
  }
};

BRELM_QTEST_GUILESS_MAIN(LiveChatTest)

#include "live_chat_test.moc"

}  // namespace BRELM_TEST_FILE
