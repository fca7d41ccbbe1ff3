/*
 * Shows the assistant's AI chat and live chat screens in a view over the devserver and checks by
 * object name what appears. Each case starts a new rig, builds a controller on the rig's provider
 * or live chat service, hands it to the screen as a property, and then acts through clicks or
 * through the controller. Answers arrive through the event loop, so checks that depend on them use
 * the QTRY macros. Screenshots are taken along the way in both languages and both themes.
 */
#include <QtTest>

#include "../../ui_kit/screen_rig_case.h"
#include "../support/support_devserver_rig.h"
#include "https_tracker.h"
#include "core/services/diagnostics_service.h"
#include "features/assistant/chat/chat_controller.h"
#include "features/assistant/live_chat/live_chat_controller.h"
#include "features/assistant/live_chat/live_chat_service.h"
#include "features/support/chat/ai_conversation_storage.h"
#include "features/support/diagnostics/diagnostics_collector.h"
#include "features/support/support_provider.h"
#include "manual_clock.h"
#include "presentation/navigation/app_navigator.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using namespace brelmx;
using Json = nlohmann::json;

namespace {

// A frame loaded from disk; it receives the screen's address and the screen's own properties as
// two initial properties.
const QUrl kFrame = QUrl::fromLocalFile(QStringLiteral(BRELMX_SETTINGS_TEST_DIR "/ScreenFrame.qml"));
QUrl screen(const char* file) { return QUrl(QStringLiteral("qrc:/qt/qml/BrelmX/Assistant/") + QLatin1String(file)); }

// The assistant's screens over the devserver, with the controllers built here.
struct AssistantScreensRig {
  // The constructor body runs after all members are built, so the navigator can be used here
  // although it is declared further down.
  AssistantScreensRig() {
    navigator.pushNamed(QStringLiteral("/home"));
    navigator.pushNamed(QStringLiteral("/support/chat"));
  }

  // Comes first because members below take its client, its docs origin and its token store.
  testing::SupportDevserverRig server;
  DiagnosticsService errors;
  // Fixed answers for the package and the network keep the diagnostics independent of the machine
  // the test runs on.
  DiagnosticsCollector diagnostics{errors,
                                   [] {
                                     return DiagnosticsCollector::Package{"1.0.0", "7"};
                                   },
                                   [] { return QList<ConnectivityResult>{ConnectivityResult::ethernet}; }};
  AIConversationStorage conversations{PreferencesStore::instance()};
  SupportApi support{server.stack.client};
  DocsHelpApi docs{server.docsOrigin()};
  // The callback holds the rig's own address, so the rig has to stay where it was built. The same
  // goes for the live chat service below.
  SupportProvider provider{SupportProvider::Parts{
      support, docs, diagnostics, conversations, [this] { return server.stack.repository.cachedAccessToken(); }, {}}};
  AppNavigator navigator;
  // Shared by the live chat service and the controller built on it, so both read the same time.
  testing::ManualClock clock;
  LiveChatService liveChat{LiveChatService::Parts{
      [this] { return QStringLiteral("http://127.0.0.1:%1").arg(server.stack.server.port()); }, clock}};
};

}  // namespace

class AssistantScreensTest : public testing::ScreenRigCase<AssistantScreensRig> {
  Q_OBJECT

  QString show(const char* file, QObject* controller, QVariantMap more = {}) {
    // The map is taken by value, so the caller's copy stays as it was, and a "controller" entry in
    // it gives way to the argument.
    more.insert(QStringLiteral("controller"), QVariant::fromValue(controller));
    m_harness->view().setInitialProperties(
        {{QStringLiteral("screen"), screen(file)}, {QStringLiteral("screenProperties"), more}});
    // Callers compare the returned text with an empty string, so a screen that fails to show puts
    // its reason into the test's output.
    return m_harness->show(kFrame, QSize(420, 860));
  }
  // The language is set in two places, the texts and the brand, and both have to agree. The frame
  // waited for at the end lets the new look be drawn before anything reads it.
  void setLook(const char* language, bool dark) {
    l10n()->setProperty("language", QString::fromLatin1(language));
    QMetaObject::invokeMethod(brand(), "applyLanguage", Q_ARG(QString, QString::fromLatin1(language)));
    brand()->setProperty("dark", dark);
    QVERIFY(nextFrame());
  }
  // For the name "x" this makes x-en-dark, x-en-light, x-fa-dark and x-fa-light, then goes back to
  // English and dark. The return matters, because checks after the shots compare English text.
  void takeFourShots(const QString& name) {
    for (const char* language : {"en", "fa"}) {
      for (bool dark : {true, false}) {
        setLook(language, dark);
        QTest::qWait(350);
        QVERIFY(nextFrame());
        m_harness->screenshot(QStringLiteral("%1-%2-%3").arg(name, QLatin1String(language), dark ? "dark" : "light"));
      }
    }
    setLook("en", true);
  }
  // This reads the loading flag alone, so it says nothing about whether the reply was a good one.
  bool settled() const { return !m_rig->provider.isAIChatLoading(); }

 private slots:
  void initTestCase() { registerFonts(); }
  void init() {
    // The rig comes first: the harness is used right after it.
    startRig();
    m_harness->useAppNetworkRule();
  }
  void cleanup() { stopRig(); }

  // The welcome with its six starters; a starter's tap sends its text.
  void chatWelcomesAndSendsAStarter() {
    ChatController chat(m_rig->provider, m_rig->navigator, false, {});
    QCOMPARE(show("ChatScreen.qml", &chat), QString());
    QTRY_VERIFY(showing("chatWelcome"));
    // Starters count from 0, so number 5 is the last of the six.
    QCOMPARE(item("chatStarter5")->property("label").toString(), QStringLiteral("Billing issue"));
    QCOMPARE(text("chatStatus"), QStringLiteral("Ready"));
    takeFourShots(QStringLiteral("assistant-chat-welcome"));
    QVERIFY(click(item("chatStarter0")));
    QTRY_VERIFY(showing("chatMessages"));
    QTRY_VERIFY(settled());
    QTRY_COMPARE(text("chatUserText0"), QStringLiteral("Why can't I connect?"));
  }

  // A reply with its actions, articles and ratings; billing is under the hand-off confidence,
  // so it offers a human and the dialog asks before a ticket is made.
  void chatShowsRepliesAndOffersAHuman() {
    // The article rows once read their width from a parent they do not have yet.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("ChatScreen\\.qml.*(TypeError|null)")));
    // Built directly on the rig's provider, not embedded and with no actions given.
    ChatController chat(m_rig->provider, m_rig->navigator, false, {});
    QCOMPARE(show("ChatScreen.qml", &chat), QString());
    chat.setDraft(QStringLiteral("My connection is slow in Frankfurt"));
    chat.send();
    QTRY_VERIFY(settled());
    chat.setDraft(QStringLiteral("And how do I get a refund?"));
    chat.send();
    QTRY_VERIFY(settled());
    // Messages count from 0 with questions and replies in turn, so 1 and 3 are the two replies,
    // and "1_0" is the first action of the first reply.
    QTRY_VERIFY(showing("chatAction1_0"));
    QVERIFY(!showing("chatTalkToHuman1"));
    QVERIFY(showing("chatTalkToHuman3"));
    QVERIFY(showing("chatArticle3_0"));
    QVERIFY(showing("chatLike3"));
    takeFourShots(QStringLiteral("assistant-chat-reply"));
    // The dialog is opened and left unanswered, so this case makes no ticket.
    QVERIFY(click(item("chatTalkToHuman3")));
    QTRY_VERIFY(showing("glassConfirmDialog"));
    m_harness->screenshot(QStringLiteral("assistant-chat-escalation-en"));
  }

  // Server text is shown as the characters it is: no bold, no image, no request for it, though the
  // picture's https server is one this process trusts.
  void chatShowsMarkupLiterally() {
    testing::HttpsTracker tracker;
    // Without a listening server, zero connections would prove nothing.
    QVERIFY(tracker.listening());
    ChatController chat(m_rig->provider, m_rig->navigator, false, {});
    QCOMPARE(show("ChatScreen.qml", &chat), QString());
    // The picture's address points at the tracker, so treating the text as markup would show up
    // there as a connection.
    const std::string markup = "<b>x</b><img src=\"" + tracker.origin().toStdString() + "/probe.png\">";
    m_rig->server.script(
        "POST", "/api/v1/support/ai/chat", 200,
        Json{{"data", {{"response_id", 9}, {"conversation_id", 7}, {"content", markup}, {"confidence", 0.9}}}});
    chat.setDraft(QStringLiteral("<i>hi</i>"));
    chat.send();
    QTRY_VERIFY(settled());
    QTRY_VERIFY(showing("chatAssistantText1"));
    // An image would be fetched some time after the text appears; the pause gives such a request
    // time to arrive before the count is read.
    QTest::qWait(500);
    QVERIFY2(tracker.connections() == 0, tracker.requests().join(", ").constData());
    QCOMPARE(item("chatAssistantText1")->property("text").toString(), QString::fromStdString(markup));
    QCOMPARE(text("chatUserText0"), QStringLiteral("<i>hi</i>"));
    m_harness->screenshot(QStringLiteral("assistant-chat-markup-en"));
  }

  // The live chat: the waiting card in the queue, then the agent's answer with the full composer.
  void liveChatWaitsThenTalks() {
    // No send has happened yet at this point: showing the screen is enough to reach the waiting
    // card.
    LiveChatController live(m_rig->liveChat, m_rig->provider, m_rig->clock, {}, std::nullopt, std::nullopt);
    QCOMPARE(show("LiveChatScreen.qml", &live), QString());
    QTRY_VERIFY(showing("liveChatWaiting"));
    QTRY_COMPARE(text("liveChatQueue"), QStringLiteral("Queue position: 2"));
    QVERIFY(showing("liveChatPlaceholder"));
    QVERIFY(showing("liveChatComposer"));
    QVERIFY(!showing("liveChatBanner"));
    takeFourShots(QStringLiteral("assistant-live-chat-waiting"));
    live.setDraft(QStringLiteral("My VPN drops every hour"));
    live.send();
    QTRY_COMPARE(text("liveChatTitle"), QStringLiteral("Sara"));
    // Notices and texts share one numbering: the notice that the agent joined is 1 and the text
    // after it is 2.
    QTRY_VERIFY(showing("liveChatText2"));
    QVERIFY(!showing("liveChatWaiting"));
    QCOMPARE(text("liveChatNotice1"), QStringLiteral("Sara has joined the chat"));
    takeFourShots(QStringLiteral("assistant-live-chat-agent"));
    // Ends the connection at the service, not through the screen, so the banner shows that the
    // screen follows the service's state.
    testing::runToEnd(m_rig->liveChat.disconnect());
    QTRY_VERIFY(showing("liveChatBanner"));
    QCOMPARE(text("liveChatBannerText"), QStringLiteral("Disconnected"));
    QVERIFY(showing("liveChatRetry"));
    m_harness->screenshot(QStringLiteral("assistant-live-chat-disconnected-en"));
  }
};

BRELM_QTEST_MAIN(AssistantScreensTest)

#include "assistant_screens_test.moc"

}  // namespace BRELM_TEST_FILE
