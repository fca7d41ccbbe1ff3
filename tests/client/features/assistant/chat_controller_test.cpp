/*
 * Drives the chat controller without a screen: a case sets a draft or taps a starter, waits until
 * the support provider has its answer, and reads the controller's entries, its signals, the
 * navigator's routes and the requests the devserver saw. The conversation itself lives in the
 * provider, so several controllers, and the shell's chat bar, can work on the same one. The later
 * cases build providers of their own on a shared preferences file to check what is kept over a
 * restart and between accounts. The devserver is shared by the class and its log is cleared before
 * each run.
 */
#include <algorithm>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "../support/support_devserver_rig.h"
#include "core/services/diagnostics_service.h"
#include "core/services/preferences_store.h"
#include "features/assistant/assistant_chat_bar.h"
#include "features/assistant/chat/chat_controller.h"
#include "features/support/chat/ai_conversation_storage.h"
#include "features/support/diagnostics/diagnostics_collector.h"
#include "features/support/support_provider.h"
#include "presentation/navigation/app_navigator.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using namespace brelmx;
using Json = nlohmann::json;

namespace {

// The support area's provider over the devserver, and a navigator standing on the chat.
struct ChatRig {
  explicit ChatRig(testing::SupportDevserverRig& server) : server(server) {
    navigator.pushNamed(QStringLiteral("/home"));
    navigator.pushNamed(QStringLiteral("/support/chat"));
  }

  // Borrowed from the test class. The rest of the rig is new for each case, so conversations do
  // not leak between cases through it.
  testing::SupportDevserverRig& server;
  // Declared before the store, which takes its file path from it; the folder goes away with the
  // rig.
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
  // The last part tells which account is signed in, and conversations are stored under that text.
  // Here it is "2" throughout.
  SupportProvider provider{
      SupportProvider::Parts{support, docs, diagnostics, conversations, {}, [] { return QStringLiteral("2"); }}};
  AppNavigator navigator;
  // Raised by the controller's go-home action, so a test can see that the action was called
  // without having a shell.
  int wentHome = 0;

  // Each call makes a new controller on the same provider, as if the screen were opened again. The
  // language is fixed to English because the tests compare visible texts. The controller refers to
  // the rig, so the rig has to outlive it.
  std::unique_ptr<ChatController> chat(bool embedded = false) {
    auto controller = std::make_unique<ChatController>(provider, navigator, embedded,
                                                       ChatController::Actions{[this] { ++wentHome; }});
    controller->setLanguage(QStringLiteral("en"));
    return controller;
  }
  // A snapshot taken at the time of the call; it does not follow later changes, and the list must
  // not be empty.
  QVariantMap lastEntry(const ChatController& chat) const { return chat.entries().constLast().toMap(); }
};

// Also true before anything was sent. Waiting on it straight after a send therefore relies on the
// loading flag being raised within the send call itself.
bool settled(const SupportProvider& provider) { return !provider.isAIChatLoading(); }

// The ticket id the top page was given, whether its screen is built or still the placeholder.
qint64 shownTicketId(const AppNavigator& navigator) {
  // The values sit directly in the page's properties or, failing that, under "screenArguments".
  // When neither holds a ticket id the result is 0.
  const QVariantMap properties = navigator.pages().constLast().toMap().value("properties").toMap();
  const QVariantMap arguments =
      properties.contains("ticketId") ? properties : properties.value("screenArguments").toMap();
  return arguments.value("ticketId").toLongLong();
}

}  // namespace

class ChatControllerTest : public QObject {
  Q_OBJECT

  testing::SupportDevserverRig m_server;

  // Returns right after the send; the wait is the caller's, with QTRY_VERIFY on settled. Inside
  // this helper a failed QTRY_VERIFY would leave the helper alone and let the test go on.
  void sendAndWait(ChatController& chat, const QString& text) {
    chat.setDraft(text);
    chat.send();
  }

 private slots:
  // Runs before each test function and each data row, so request counts start from zero every
  // time.
  void init() {
    m_server.stack.server.request("DELETE", "/__dev/fail");
    m_server.clearLog();
  }

  // The assistant answers in the chat screen's language: the request names it, and devserver's
  // assistant answers a Persian question, known or not, in Persian, and an English one in English.
  void answersInTheScreensLanguage() {
    ChatRig rig(m_server);
    auto chat = rig.chat();
    // Replaces the English that the rig sets on each new controller.
    chat->setLanguage(QStringLiteral("fa"));
    // One character from U+0600 to U+06FF is enough. A Persian reply may thus contain Latin names,
    // while the English reply at the end must not hold a single such character.
    const auto isPersian = [](const QString& text) {
      return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x0600 && c.unicode() <= 0x06FF; });
    };
    // The first question is about a slow connection, the second about today's weather, which has
    // nothing to do with support.
    for (const char* question : {"اتصال من کند است", "امروز هوا چطور است؟"}) {
      sendAndWait(*chat, QString::fromUtf8(question));
      QTRY_VERIFY(settled(rig.provider));
      // The last body is the one just sent, since the log also holds the earlier questions of this
      // case.
      QCOMPARE(m_server.stack.bodies("/support/ai/chat").back().at("language"), Json("fa"));
      const QString reply = rig.provider.aiMessages().constLast().content;
      QVERIFY2(isPersian(reply), qPrintable(reply));
    }
    chat->setLanguage(QStringLiteral("en"));
    sendAndWait(*chat, QStringLiteral("what is the weather like?"));
    QTRY_VERIFY(settled(rig.provider));
    QCOMPARE(m_server.stack.bodies("/support/ai/chat").back().at("language"), Json("en"));
    QVERIFY(!isPersian(rig.provider.aiMessages().constLast().content));
  }

  // Blanks send nothing and stay in the field; a starter sends its own text in the screen's language.
  void sendsTrimmedTextAndStarters() {
    ChatRig rig(m_server);
    auto chat = rig.chat();
    chat->setDraft(QStringLiteral("   "));
    chat->send();
    // The draft is kept as typed, spaces included, and not replaced by the trimmed text.
    QCOMPARE(chat->draft(), QStringLiteral("   "));
    QVERIFY(chat->entries().isEmpty());
    QCOMPARE(m_server.requestsTo("/api/v1/support/ai/chat"), 0);

    QSignalSpy scrolls(chat.get(), &ChatController::scrollToEndRequested);
    chat->sendStarter(1);
    QCOMPARE(chat->draft(), QString());
    // Read before the event loop runs again, so the answer cannot have come yet: one entry is the
    // question and the other stands in for the reply.
    QCOMPARE(chat->entries().size(), 2);
    QCOMPARE(chat->entries().at(1).toMap().value("kind"), QVariant(QStringLiteral("loading")));
    QVERIFY(chat->answering());
    QTRY_VERIFY(settled(rig.provider));
    QCOMPARE(m_server.stack.bodies("/support/ai/chat").back().at("message"), Json("Change server"));
    // The scripted assistant answers a server question with its actions and the connection article.
    const QVariantMap reply = rig.lastEntry(*chat);
    QCOMPARE(reply.value("kind").toString(), QStringLiteral("assistant"));
    QCOMPARE(reply.value("actions").toList().size(), 3);
    QCOMPARE(reply.value("articles").toList().at(0).toMap().value("slug").toString(),
             QStringLiteral("fixing-connection-problems"));
    QCOMPARE(reply.value("offerHuman").toBool(), false);
    QCOMPARE(reply.value("feedback").toString(), QStringLiteral("ask"));
    // Counted over the whole exchange, question and answer together.
    QCOMPARE(scrolls.size(), 2);
  }

  // A human is offered strictly below 0.7; at most 3 actions and 2 articles are shown.
  void offersAHumanBelowTheHandoffConfidence_data() {
    QTest::addColumn<double>("confidence");
    QTest::addColumn<bool>("offered");
    QTest::newRow("0.69") << 0.69 << true;
    QTest::newRow("0.7") << 0.7 << false;
    // A negative confidence is this table's mark for leaving the field out of the reply. Such a
    // reply counts as 0, which is below 0.7, so a human is offered.
    QTest::newRow("missing (0)") << -1.0 << true;
  }
  void offersAHumanBelowTheHandoffConfidence() {
    QFETCH(double, confidence);
    QFETCH(bool, offered);
    ChatRig rig(m_server);
    auto chat = rig.chat();
    // One action is sent five times and one article four times, more than the limits, so the sizes
    // checked at the end come from the cut: 5 becomes 3 and 4 becomes 2.
    Json action{{"action_type", "reset_connection"}, {"action_name", "reset"}, {"label", "Reset"}};
    Json article{{"id", 1}, {"title", "A"}, {"slug", "a"}};
    Json reply{{"response_id", 3},
               {"conversation_id", 7},
               {"content", "ok"},
               {"suggested_actions", Json::array({action, action, action, action, action})},
               {"related_articles", Json::array({article, article, article, article})}};
    if (confidence >= 0) reply["confidence"] = confidence;
    m_server.script("POST", "/api/v1/support/ai/chat", 200, Json{{"data", reply}});
    sendAndWait(*chat, QStringLiteral("hello"));
    QTRY_VERIFY(settled(rig.provider));
    const QVariantMap entry = rig.lastEntry(*chat);
    QCOMPARE(entry.value("offerHuman").toBool(), offered);
    QCOMPARE(entry.value("actions").toList().size(), 3);
    QCOMPARE(entry.value("articles").toList().size(), 2);
  }

  // Billing is under the hand-off confidence at the scripted assistant; escalation asks, makes the
  // ticket and puts its screen in the chat's place (standalone) or over the shell (embedded).
  void escalationOpensTheNewTicket_data() {
    QTest::addColumn<bool>("embedded");
    QTest::addColumn<QStringList>("routes");
    // Standalone, the ticket takes the chat's place above home, so going back does not lead to the
    // chat. Embedded, it is put on top and the route below stays.
    QTest::newRow("standalone") << false << QStringList{"/home", "/support/tickets/detail"};
    QTest::newRow("embedded") << true << QStringList{"/home", "/support/chat", "/support/tickets/detail"};
  }
  void escalationOpensTheNewTicket() {
    QFETCH(bool, embedded);
    QFETCH(QStringList, routes);
    ChatRig rig(m_server);
    auto chat = rig.chat(embedded);
    QSignalSpy asked(chat.get(), &ChatController::escalationAsked);
    QSignalSpy snackbars(chat.get(), &ChatController::snackbar);
    // Before any reply there is no conversation: nothing is sent, nothing opens.
    chat->answerEscalation(true);
    // A request that must not happen cannot be waited for, so the test gives it a moment to show
    // up before counting zero.
    QTest::qWait(50);
    QCOMPARE(m_server.requestsTo("/api/v1/support/ai/escalate"), 0);

    sendAndWait(*chat, QStringLiteral("I want a refund for my subscription"));
    QTRY_VERIFY(settled(rig.provider));
    const QVariantMap reply = rig.lastEntry(*chat);
    QVERIFY(reply.value("offerHuman").toBool());
    // Its second action is "contact_support", which asks too.
    chat->runAction(reply.value("id").toString(), 1);
    // The action only asks; what happens next depends on the answer given below.
    QCOMPARE(asked.size(), 1);
    // A refusal sends nothing, and the conversation stays open for a later escalation.
    chat->answerEscalation(false);
    QTest::qWait(50);
    QCOMPARE(m_server.requestsTo("/api/v1/support/ai/escalate"), 0);

    // The second way to ask, without a suggested action; it raises the same signal, so the count
    // goes to 2.
    chat->askEscalation();
    QCOMPARE(asked.size(), 2);
    chat->answerEscalation(true);
    // The route changes once the ticket has come back from the server. Waiting for it here lets
    // the checks below read the provider at once.
    QTRY_COMPARE(rig.navigator.routes(), routes);
    QVERIFY(rig.provider.currentTicket());
    const qint64 ticketId = rig.provider.currentTicket()->id;
    QCOMPARE(shownTicketId(rig.navigator), ticketId);
    // The new ticket is expected at the head of the list, without a reload by the test.
    QCOMPARE(rig.provider.tickets().constFirst().id, ticketId);
    // The number in the text is the ticket's id: id 12 would read "Ticket TKT-12 created".
    QCOMPARE(snackbars.constLast().at(0).toString(), QStringLiteral("Ticket TKT-%1 created").arg(ticketId));
    // The ticket is made from the conversation, so the request has to carry the id the provider
    // holds for it.
    QCOMPARE(m_server.stack.bodies("/support/ai/escalate").back().at("conversation_id"),
             Json(rig.provider.currentConversationId().value()));
  }

  // Articles open by slug; server actions say how they went; other refused actions say so.
  void runsTheSuggestedActions() {
    ChatRig rig(m_server);
    auto chat = rig.chat();
    QSignalSpy snackbars(chat.get(), &ChatController::snackbar);
    sendAndWait(*chat, QStringLiteral("my connection is slow"));
    QTRY_VERIFY(settled(rig.provider));
    // Actions are addressed by the entry's id and their place in its list, so the id is kept for
    // the three calls below.
    const QString id = rig.lastEntry(*chat).value("id").toString();
    chat->runAction(id, 0);  // switch_server
    QTRY_COMPARE(snackbars.size(), 1);
    QCOMPARE(snackbars.at(0).at(0).toString(), QStringLiteral("Action completed: Switch server"));
    QCOMPARE(m_server.stack.bodies("/ai/actions/execute").back().at("action_type"), Json("switch_server"));
    // The first action used the devserver's own answer; this makes the next one fail on the
    // server.
    m_server.script("POST", "/api/v1/ai/actions/execute", 500, Json{{"detail", "down"}});
    chat->runAction(id, 1);  // change_protocol
    QTRY_COMPARE(snackbars.size(), 2);
    QCOMPARE(snackbars.at(1).at(0).toString(), QStringLiteral("Failed to execute action"));
    // The second argument of the signal is the kind of message; here a refused known action is an
    // error.
    QCOMPARE(snackbars.at(1).at(1).toString(), QStringLiteral("error"));
    chat->runAction(id, 2);  // view_article
    // Checked without waiting, because opening an article is a matter of the navigator alone.
    QCOMPARE(rig.navigator.currentRoute(), QStringLiteral("/support/article"));

    // An unknown type goes to the server; only a refusal is told, as a warning.
    Json odd{{"action_type", "open_portal"}, {"action_name", "portal"}, {"label", "Portal"}};
    // An article action without a slug has nothing to open.
    Json noSlug{{"action_type", "view_article"}, {"action_name", "read"}, {"label", "Read"}};
    m_server.script("POST", "/api/v1/support/ai/chat", 200,
                    Json{{"data",
                          {{"response_id", 4},
                           {"conversation_id", 7},
                           {"content", "x"},
                           {"confidence", 0.9},
                           {"suggested_actions", Json::array({odd, noSlug})}}}});
    sendAndWait(*chat, QStringLiteral("portal"));
    QTRY_VERIFY(settled(rig.provider));
    const QString second = rig.lastEntry(*chat).value("id").toString();
    m_server.script("POST", "/api/v1/ai/actions/execute", 404, Json{{"detail", "no"}});
    chat->runAction(second, 0);
    QTRY_COMPARE(snackbars.size(), 3);
    QCOMPARE(snackbars.at(2).at(0).toString(), QStringLiteral("Action not available"));
    // The number of pages is the measure here: running the action without a slug must leave the
    // stack as it was.
    const int pages = int(rig.navigator.routes().size());
    chat->runAction(second, 1);
    QCOMPARE(int(rig.navigator.routes().size()), pages);
  }

  // A rating accepted turns the buttons into the thanks for this screen only; a refused one
  // changes nothing; the dislike's details go only when given.
  void ratesReplies() {
    ChatRig rig(m_server);
    auto chat = rig.chat();
    sendAndWait(*chat, QStringLiteral("kill switch?"));
    QTRY_VERIFY(settled(rig.provider));
    // Ratings name the reply by this id, which stays the same while the entry's feedback state
    // changes.
    const QString id = rig.lastEntry(*chat).value("id").toString();
    QSignalSpy snackbars(chat.get(), &ChatController::snackbar);
    QSignalSpy details(chat.get(), &ChatController::feedbackDetailsAsked);

    m_server.script("POST", "/api/v1/support/ai/feedback", 500, Json{{"detail", "down"}});
    chat->rateHelpful(id);
    // The count goes up when the request arrives, before its answer is back. The short wait after
    // it lets the 500 reach the controller, so that the unchanged state means something.
    QTRY_COMPARE(m_server.requestsTo("/api/v1/support/ai/feedback"), 1);
    QTest::qWait(50);
    QCOMPARE(rig.lastEntry(*chat).value("feedback").toString(), QStringLiteral("ask"));
    QCOMPARE(snackbars.size(), 0);

    // A dislike sends nothing yet. It asks for details with the reply's id, and the request goes
    // out with submitNotHelpful.
    chat->rateNotHelpful(id);
    QCOMPARE(details.size(), 1);
    QCOMPARE(details.at(0).at(0).toString(), id);
    // Empty details are allowed: the rating goes through, and both fields are left out of the body
    // instead of being sent empty.
    chat->submitNotHelpful(id, QString(), QString());
    QTRY_COMPARE(rig.lastEntry(*chat).value("feedback").toString(), QStringLiteral("thanked"));
    const Json body = m_server.stack.bodies("/support/ai/feedback").back();
    QCOMPARE(body.at("is_helpful"), Json(false));
    QVERIFY(!body.contains("feedback_text"));
    QVERIFY(!body.contains("feedback_category"));
    QCOMPARE(snackbars.constLast().at(1).toString(), QStringLiteral("warning"));

    chat->submitNotHelpful(id, QStringLiteral("wrong menu"), QStringLiteral("incorrect"));
    // The three requests are the refused rating, the dislike without details and this one with
    // them. A reply that was already thanked for can thus be rated again.
    QTRY_COMPARE(m_server.requestsTo("/api/v1/support/ai/feedback"), 3);
    QTRY_COMPARE(m_server.stack.bodies("/support/ai/feedback").back().at("feedback_category"), Json("incorrect"));
    // A new screen asks again.
    auto again = rig.chat();
    // The thanks belong to the controller and not to the provider: the conversation is the same
    // one, yet the new controller starts with "ask".
    QCOMPARE(rig.lastEntry(*again).value("feedback").toString(), QStringLiteral("ask"));
  }

  // The header: back on its own route, home on the shell's page. The shell's chat bar sends into
  // the same conversation once a chat screen has named it.
  void leavesAndTakesTheChatBar() {
    ChatRig rig(m_server);
    auto standalone = rig.chat(false);
    // Leaving takes the chat off the navigator's stack, which leaves home as the one route.
    standalone->leave();
    QCOMPARE(rig.navigator.routes(), QStringList{"/home"});
    auto embedded = rig.chat(true);
    // An embedded chat has no route of its own to close, so it calls the action it was given.
    embedded->leave();
    QCOMPARE(rig.wentHome, 1);

    AssistantChatBar bar;
    // With no provider attached the message goes nowhere and is not kept for later, as the empty
    // list shows.
    bar.sendAIMessage(QStringLiteral("before"));
    QCOMPARE(rig.provider.aiMessages().size(), 0);
    bar.attach(rig.provider);
    // Called by name through the meta-object, the way QML reaches it; this fails if the method
    // stops being invokable.
    QVERIFY(QMetaObject::invokeMethod(&bar, "sendAIMessage", Q_ARG(QString, QStringLiteral("from the bar"))));
    QCOMPARE(rig.provider.aiMessages().constFirst().content, QStringLiteral("from the bar"));
    QTRY_VERIFY(settled(rig.provider));
    // The embedded controller sent nothing itself. Its two entries, the question and the reply,
    // come from the provider it shares with the bar.
    QCOMPARE(embedded->entries().size(), 2);
  }

  // A restart: the conversation of the first run comes back from the preferences file alone, and
  // the next message carries its id.
  void aRestartRestoresTheConversation() {
    // Outside the inner block, so the file is still there once the first run's objects are gone.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("prefs.json"));
    {
      // This rig lends its APIs and diagnostics; its own store and provider play no part in the
      // first run.
      ChatRig rig(m_server);
      PreferencesStore preferences(file);
      AIConversationStorage conversations(preferences);
      SupportProvider first{SupportProvider::Parts{
          rig.support, rig.docs, rig.diagnostics, conversations, {}, [] { return QStringLiteral("2"); }}};
      // The scripted conversation id 7 is the value to look for in the request after the restart.
      m_server.script(
          "POST", "/api/v1/support/ai/chat", 200,
          Json{{"data",
                {{"response_id", 1}, {"conversation_id", 7}, {"content", "first answer"}, {"confidence", 0.9}}}});
      testing::runToEnd(first.sendAIMessage(QStringLiteral("first question")));
    }
    ChatRig rig(m_server);
    PreferencesStore preferences(file);
    // The file has to be read before the conversation is restored, or the new store would have
    // nothing to offer.
    preferences.load();
    AIConversationStorage conversations(preferences);
    SupportProvider second{SupportProvider::Parts{
        rig.support, rig.docs, rig.diagnostics, conversations, {}, [] { return QStringLiteral("2"); }}};
    // Run to its end before the controller is built, so the entries are complete at the first
    // look.
    testing::runToEnd(second.loadPersistedConversation());
    ChatController chat(second, rig.navigator, false, {});
    QCOMPARE(chat.entries().size(), 2);
    QCOMPARE(chat.entries().at(0).toMap().value("content").toString(), QStringLiteral("first question"));
    QCOMPARE(chat.entries().at(1).toMap().value("content").toString(), QStringLiteral("first answer"));
    chat.setDraft(QStringLiteral("and then?"));
    chat.send();
    QTRY_VERIFY(settled(second));
    QCOMPARE(m_server.stack.bodies("/support/ai/chat").back().at("conversation_id"), Json(7));
  }

  // Two accounts on one preferences store: each restores only its own conversation, and the
  // second's first message starts a conversation of its own. A sign-out leaves nothing for the
  // next account to see.
  void twoAccountsOnOneStoreKeepTheirConversationsApart() {
    QTemporaryDir dir;
    PreferencesStore preferences(dir.filePath(QStringLiteral("prefs.json")));
    AIConversationStorage conversations(preferences);
    ChatRig rig(m_server);
    // Every provider below reads this variable through a reference, so assigning to it changes the
    // account for those that already exist too. It is declared before them because it has to
    // outlive them.
    QString account = QStringLiteral("alice");
    // Each call gives a provider with empty memory on the same store, so what it shows after
    // loading has come from the store.
    const auto provider = [&] {
      return std::make_unique<SupportProvider>(SupportProvider::Parts{
          rig.support, rig.docs, rig.diagnostics, conversations, {}, [&account] { return account; }});
    };
    // The reply's own id is one more than the conversation's, so mixing up the two would show:
    // conversation 11 comes with response 12.
    const auto answer = [this](qint64 conversation, const char* content) {
      m_server.script("POST", "/api/v1/support/ai/chat", 200,
                      Json{{"data",
                            {{"response_id", conversation + 1},
                             {"conversation_id", conversation},
                             {"content", content},
                             {"confidence", 0.9}}}});
    };
    auto alice = provider();
    answer(11, "for alice");
    testing::runToEnd(alice->sendAIMessage(QStringLiteral("alice asks")));

    account = QStringLiteral("bob");
    auto bob = provider();
    testing::runToEnd(bob->loadPersistedConversation());
    QVERIFY(bob->aiMessages().isEmpty());
    // No conversation id either: with Alice's 11 still held, Bob's first message would go into her
    // conversation.
    QVERIFY(!bob->currentConversationId());
    answer(12, "for bob");
    testing::runToEnd(bob->sendAIMessage(QStringLiteral("bob asks")));
    QVERIFY(!m_server.stack.bodies("/support/ai/chat").back().contains("conversation_id"));

    // Both are read back after both have written, so this also shows that Bob's conversation did
    // not replace Alice's.
    for (const auto& [name, id, question] :
         {std::tuple{"alice", 11, "alice asks"}, std::tuple{"bob", 12, "bob asks"}}) {
      account = QString::fromLatin1(name);
      auto again = provider();
      testing::runToEnd(again->loadPersistedConversation());
      QCOMPARE(again->currentConversationId(), std::optional<qint64>(id));
      QCOMPARE(again->aiMessages().size(), 2);
      QCOMPARE(again->aiMessages().constFirst().content, QString::fromLatin1(question));
    }

    // Bob signs out on the same provider and Carol signs in: nothing of Bob's shows.
    account = QStringLiteral("bob");
    auto shared = provider();
    testing::runToEnd(shared->loadPersistedConversation());
    QCOMPARE(shared->aiMessages().size(), 2);
    // Reset comes before the account changes, in the order of a real sign-out followed by a
    // sign-in.
    shared->resetForSignOut();
    account = QStringLiteral("carol");
    // Carol has nothing stored, so this load must leave the list empty and not bring back Bob's
    // two messages.
    testing::runToEnd(shared->loadPersistedConversation());
    QVERIFY(shared->aiMessages().isEmpty());
    // Nobody signed in: the reply shows, and nothing is stored.
    account.clear();
    // Taken just before the send, so a key written for the empty account would make the lists
    // differ.
    const QStringList keysBefore = preferences.keys();
    answer(13, "for nobody");
    testing::runToEnd(shared->sendAIMessage(QStringLiteral("anyone?")));
    // The question and its reply are held in memory even though no account owns them.
    QCOMPARE(shared->aiMessages().size(), 2);
    QCOMPARE(preferences.keys(), keysBefore);
    // Equal keys do not rule out a changed value, so Alice's id is read once more: still 11, not
    // 13.
    QCOMPARE(conversations.getCurrentConversationId(QStringLiteral("alice")), std::optional<qint64>(11));
  }
};

BRELM_QTEST_GUILESS_MAIN(ChatControllerTest)

#include "chat_controller_test.moc"

}  // namespace BRELM_TEST_FILE
