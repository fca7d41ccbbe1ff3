/*
 * Runs SupportProvider against a devserver and checks the state it shows, the requests it makes
 * and the bodies it sends. One devserver rig serves the whole class, while the tests build a
 * ProviderRig of their own on top of it, so provider state and stored preferences start fresh but
 * tickets made on the server stay. Before a test runs, the failure rules, the request log and the
 * console lines are cleared, so counts refer to that test alone. Tests of overlapping work slow
 * one scripted answer down, so that a second step runs while the first is still pending.
 */
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "core/services/diagnostics_service.h"
#include "core/services/preferences_store.h"
#include "features/support/chat/ai_conversation_storage.h"
#include "features/support/diagnostics/diagnostics_collector.h"
#include "features/support/support_provider.h"
#include "support_devserver_rig.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using namespace brelmx;
using brelmx::testing::runToEnd;
using Json = nlohmann::json;

namespace {

// The provider stores conversations under the id its account callback returns, and the tests look
// them up in the storage with this same value, so the two have to agree.
const QString kAccount = QStringLiteral("2");

// The provider over the devserver, with preferences, errors and diagnostics of its own.
struct ProviderRig {
  explicit ProviderRig(testing::SupportDevserverRig& server) : server(server) {}

  // Declared first because the APIs further down are built from it: members are initialised in
  // declaration order. Destruction goes the other way round, so the provider, declared last, is
  // gone before the objects it was given.
  testing::SupportDevserverRig& server;
  // The directory is removed with the rig, and a second rig gets another one. Two rigs therefore
  // never see each other's stored conversations, which the restart check in
  // runsAndSavesTheAssistantChat uses.
  QTemporaryDir dir;
  PreferencesStore preferences{dir.filePath(QStringLiteral("prefs.json"))};
  AIConversationStorage conversations{preferences};
  DiagnosticsService errors;
  // Fixed answers stand in for the platform here, so a test can name the exact values in a sent
  // body: version and build come out joined as "1.2.3+45", the connectivity list as the network
  // type "ethernet".
  DiagnosticsCollector diagnostics{errors,
                                   [] {
                                     return DiagnosticsCollector::Package{"1.2.3", "45"};
                                   },
                                   [] { return QList<ConnectivityResult>{ConnectivityResult::ethernet}; }};
  // Uses the stack's signed-in client, while the documentation API below gets just an origin. Both
  // reach the same devserver, so one request log covers the /api/v1/ paths and the /api/help/
  // paths.
  SupportApi support{server.stack.client};
  DocsHelpApi docs{server.docsOrigin()};
  SupportProvider provider{SupportProvider::Parts{support, docs, diagnostics, conversations,
                                                  [] { return std::optional<QString>(QStringLiteral("token")); },
                                                  [] { return kAccount; }}};
};

}  // namespace

// Qt Test runs the private slots in the order they are declared. Tickets created on the shared
// devserver outlive the test that made them, so a new test that creates one belongs after
// keepsTicketsInStep, which expects exactly two.
class SupportProviderTest : public QObject {
  Q_OBJECT

  testing::SupportDevserverRig m_server;

  // Clears what one test could leave behind for the next. A failure rule that was not used up
  // would otherwise answer a later request to the same path, and old log entries would spoil the
  // request counts.
  void reset() {
    m_server.stack.server.request("DELETE", "/__dev/fail");
    m_server.clearLog();
    m_server.console.clear();
  }

 private slots:
  void init() { reset(); }

  // The region is dropped before the choice, so "fa_IR" gives "fa". Languages without help content
  // of their own, here "de" and "pt_BR", end up with "en".
  void picksTheHelpLanguage_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("language");
    QTest::newRow("fa") << "fa"
                        << "fa";
    QTest::newRow("Persian of Iran") << "fa_IR"
                                     << "fa";
    QTest::newRow("ru") << "ru_RU"
                        << "ru";
    QTest::newRow("de") << "de"
                        << "en";
    QTest::newRow("pt") << "pt_BR"
                        << "en";
  }
  void picksTheHelpLanguage() {
    QFETCH(QString, locale);
    QFETCH(QString, language);
    ProviderRig rig(m_server);
    rig.provider.setHelpLocaleFromDevice(locale);
    QCOMPARE(rig.provider.helpLocale(), language);
  }

  // Start-up loads every list the hub shows, in the help language.
  void initializesFromTheDevserver() {
    ProviderRig rig(m_server);
    runToEnd(rig.provider.initialize(QStringLiteral("fa_IR")));
    QCOMPARE(rig.provider.state(), SupportProvider::State::loaded);
    QCOMPARE(rig.provider.docsCategories().size(), 5);
    QVERIFY(!rig.provider.docsFeaturedArticles().isEmpty());
    // A Persian title shows that the answer itself came in the help language, not just that some
    // list arrived.
    QCOMPARE(rig.provider.docsFeaturedArticles().first().title,
             QStringLiteral("اتصال برقرار نمی‌شود"));
    QVERIFY(rig.provider.categories().size() >= 4);
    QVERIFY(!rig.provider.featuredArticles().isEmpty());
    QCOMPARE(rig.provider.supportCategories().size(), 3);
    QVERIFY(rig.provider.channelStatus().liveAgentsOnline);
    // The query carries the chosen help language "fa", not the device locale "fa_IR" that was
    // passed in.
    QCOMPARE(m_server.queriesTo("/api/help/categories").first().queryItemValue(QStringLiteral("locale")),
             QStringLiteral("fa"));
  }

  // A help search needs one character after trimming, a documentation search two; the text
  // is kept as typed either way.
  void searchesOnlyWhatIsLongEnough() {
    ProviderRig rig(m_server);
    runToEnd(rig.provider.searchArticles(QStringLiteral("   ")));
    QCOMPARE(rig.provider.searchQuery(), QStringLiteral("   "));
    QVERIFY(rig.provider.searchResults().isEmpty());
    // Trimmed, this is one character: long enough for a help search, too short for a documentation
    // search. The text kept for the field still has its spaces.
    runToEnd(rig.provider.searchDocsArticles(QStringLiteral(" k ")));
    QCOMPARE(rig.provider.searchQuery(), QStringLiteral(" k "));
    // Adding up both search paths lets a single zero show that neither of the two calls above
    // reached the server.
    QCOMPARE(m_server.requestsTo("/api/v1/help/search") + m_server.requestsTo("/api/help/search"), 0);
    runToEnd(rig.provider.searchArticles(QStringLiteral("kill")));
    // The two searches keep separate result lists, so the documentation search that runs second
    // must leave the help result from the line before in place.
    runToEnd(rig.provider.searchDocsArticles(QStringLiteral("kill")));
    QCOMPARE(rig.provider.searchResults().size(), 1);
    QCOMPARE(rig.provider.docsSearchResults().first().article.slug, QStringLiteral("kill-switch"));
    // One call empties both result lists and the text they share.
    rig.provider.clearSearch();
    QVERIFY(rig.provider.searchResults().isEmpty());
    QVERIFY(rig.provider.docsSearchResults().isEmpty());
    QVERIFY(rig.provider.searchQuery().isEmpty());
  }

  // An answer that arrives after a newer search was started is dropped.
  void dropsStaleSearchAnswers() {
    ProviderRig rig(m_server);
    // The rule answers one request, 400 ms late. It is meant for the first search; the second one
    // finds the rule used up and gets the devserver's normal answer.
    m_server.script("GET", "/api/help/search", 200,
                    Json{{"results", Json::array({{{"article", {{"slug", "stale"}}}}})}}, 1, 400);
    const testing::Running<bool> first(testing::asBool(rig.provider.searchDocsArticles(QStringLiteral("kill"))));
    // The second search may start only once the first request is in the log. Started earlier, it
    // could reach the server first and receive the delayed "stale" answer itself.
    QVERIFY(QTest::qWaitFor([&] { return m_server.requestsTo("/api/help/search") == 1; }, 5000));
    runToEnd(rig.provider.searchDocsArticles(QStringLiteral("protocol")));
    QCOMPARE(rig.provider.docsSearchResults().first().article.slug, QStringLiteral("choosing-a-protocol"));
    // Now the late answer has come in. The checks are repeated after it because the ones before
    // this wait could not have noticed an overwrite; the late answer must not leave the searching
    // flag set either.
    QVERIFY(first.wait());
    QCOMPARE(rig.provider.docsSearchResults().size(), 1);
    QCOMPARE(rig.provider.docsSearchResults().first().article.slug, QStringLiteral("choosing-a-protocol"));
    QCOMPARE(rig.provider.searchQuery(), QStringLiteral("protocol"));
    QVERIFY(!rig.provider.isSearching());
  }

  // Runs before any test adds tickets: the account holds its two seeded ones.
  void keepsTicketsInStep() {
    ProviderRig rig(m_server);
    runToEnd(rig.provider.loadTickets());
    QCOMPARE(rig.provider.tickets().size(), 2);
    // One of the two tickets is active, and it is the first: closing that one further down brings
    // the count to 0. The second can therefore be reopened later.
    QCOMPARE(rig.provider.activeTicketCount(), 1);
    const qint64 first = rig.provider.tickets().at(0).id;
    const qint64 second = rig.provider.tickets().at(1).id;
    // Makes the first ticket the current one, which decides whether a reply triggers a reload.
    runToEnd(rig.provider.loadTicket(first));
    m_server.clearLog();
    // A reply to a ticket that is not the current one reloads nothing.
    QVERIFY(runToEnd(rig.provider.addReply(second, QStringLiteral("thanks"))));
    // The path is compared exactly, so this counts loads of the ticket itself and not the reply,
    // which is posted to a different path.
    QCOMPARE(m_server.requestsTo("/api/v1/support/tickets/" + std::to_string(second)), 0);
    QVERIFY(runToEnd(rig.provider.addReply(first, QStringLiteral("tried VLESS"))));
    QCOMPARE(rig.provider.currentTicket()->replies.last().content, QStringLiteral("tried VLESS"));
    QVERIFY(runToEnd(rig.provider.closeTicket(first)));
    // Closing has to update two copies of the ticket, the entry in the list and the current one.
    // If one were missed, the list and the open thread would show different statuses.
    QCOMPARE(rig.provider.tickets().first().status, TicketStatus::closed);
    QCOMPARE(rig.provider.currentTicket()->status, TicketStatus::closed);
    QCOMPARE(rig.provider.activeTicketCount(), 0);
    QVERIFY(runToEnd(rig.provider.reopenTicket(second)));
    // Reopening another ticket changes its entry in the list but does not make it the current one.
    QCOMPARE(rig.provider.currentTicket()->id, first);
    QCOMPARE(rig.provider.tickets().at(1).status, TicketStatus::open);
    // No ticket has this id, so the call returns an empty result instead of throwing and leaves
    // one line on the console. The check covers the line's prefix, not the reason that follows it.
    QVERIFY(!runToEnd(rig.provider.closeTicket(424242)));
    QCOMPARE(m_server.consoleLinesStartingWith(QStringLiteral("SupportProvider: Failed to close ticket: ")).size(), 1);
  }

  // Diagnostics go only with the consent, and the consent covers one action.
  void attachesDiagnosticsOnlyWithConsent() {
    ProviderRig rig(m_server);
    rig.errors.recordError(QStringLiteral("handshake timed out"));
    // The last argument asks for diagnostics, but without consent the ticket is sent without them;
    // the request itself still goes out.
    runToEnd(
        rig.provider.createTicket(QStringLiteral("a"), QStringLiteral("b"), std::nullopt, TicketPriority::low, true));
    QVERIFY(!m_server.stack.bodies("/support/tickets").back().contains("diagnostics"));
    rig.provider.setDiagnosticsConsent(true);
    const auto ticket =
        runToEnd(rig.provider.createTicket(QStringLiteral("c"), QStringLiteral("d"), 2, TicketPriority::high, true));
    QVERIFY(ticket);
    const Json sent = m_server.stack.bodies("/support/tickets").back();
    QCOMPARE(sent.at("diagnostics").at("last_error"), Json("handshake timed out"));
    QCOMPARE(sent.at("diagnostics").at("network_type"), Json("ethernet"));
    QCOMPARE(sent.at("diagnostics").at("app_version"), Json("1.2.3+45"));
    // The ticket that carried the diagnostics used the consent up, so the chat message sent
    // further down goes without them although nobody withdrew it.
    QVERIFY(!rig.provider.diagnosticsConsent());
    // This rig never loaded the ticket list. The new ticket is put at its head straight from the
    // creation answer and becomes the current one as well.
    QCOMPARE(rig.provider.tickets().first().id, ticket->id);
    QCOMPARE(rig.provider.currentTicket()->id, ticket->id);
    runToEnd(rig.provider.sendAIMessage(QStringLiteral("hello")));
    QVERIFY(!m_server.stack.bodies("/support/ai/chat").back().contains("diagnostics"));
  }

  // A reply from the thread moves the ticket to the support's turn, and the list's card says
  // so too; its reply count waits for the next load.
  void aReplyMovesTheListsStatus() {
    ProviderRig rig(m_server);
    const auto ticket = runToEnd(
        rig.provider.createTicket(QStringLiteral("e"), QStringLiteral("f"), std::nullopt, TicketPriority::low, false));
    QVERIFY(ticket);
    QCOMPARE(rig.provider.tickets().first().status, TicketStatus::open);
    const int repliesBefore = rig.provider.tickets().first().replyCount;
    // Creation left this ticket current, so the thread is refreshed after the reply. The test
    // never calls loadTickets, so a changed status in the list can come only from the reply.
    QVERIFY(runToEnd(rig.provider.addReply(ticket->id, QStringLiteral("any news?"))));
    QCOMPARE(rig.provider.currentTicket()->status, TicketStatus::waitingStaff);
    QCOMPARE(rig.provider.tickets().first().id, ticket->id);
    QCOMPARE(rig.provider.tickets().first().status, TicketStatus::waitingStaff);
    QCOMPARE(rig.provider.tickets().first().replyCount, repliesBefore);
  }

  void keepsTheLastArticleThroughAFailedLoad() {
    ProviderRig rig(m_server);
    runToEnd(rig.provider.loadDocsArticle(QStringLiteral("kill-switch")));
    QCOMPARE(rig.provider.currentDocsArticle()->slug, QStringLiteral("kill-switch"));
    // The rule fails one request with a 500. State and error message change, while the article
    // loaded before stays on show.
    m_server.script("GET", "/api/help/articles/get-started", 500, Json{{"detail", "down"}});
    runToEnd(rig.provider.loadDocsArticle(QStringLiteral("get-started")));
    QCOMPARE(rig.provider.state(), SupportProvider::State::error);
    QVERIFY(rig.provider.error()->startsWith(QStringLiteral("Failed to load article: ")));
    QCOMPARE(rig.provider.currentDocsArticle()->slug, QStringLiteral("kill-switch"));
    // Another screen's slug leaves the article alone; its own clears it.
    rig.provider.clearCurrentDocsArticle(QStringLiteral("get-started"));
    QVERIFY(rig.provider.currentDocsArticle());
    rig.provider.clearCurrentDocsArticle(QStringLiteral("kill-switch"));
    QVERIFY(!rig.provider.currentDocsArticle());
    runToEnd(rig.provider.loadDocsArticle(QStringLiteral("no-such-page")));
    // A page that does not exist gets a message of its own, without the "Failed to load article: "
    // prefix that the server error above had.
    QCOMPARE(rig.provider.error(), std::optional<QString>(QStringLiteral("Article not found")));
    QVERIFY(!rig.provider.currentDocsArticle());
    runToEnd(rig.provider.loadArticle(QStringLiteral("what-we-keep")));
    QCOMPARE(rig.provider.currentArticle()->id, qint64(105));
    // Help articles take feedback by numeric id, documentation articles by a text id such as
    // "doc-4".
    QVERIFY(runToEnd(rig.provider.submitArticleFeedback(105, true)));
    QVERIFY(runToEnd(rig.provider.submitDocsArticleFeedback(QStringLiteral("doc-4"), false)));
  }

  // The conversation id of the first answer goes with every later message and keys the save.
  void runsAndSavesTheAssistantChat() {
    ProviderRig rig(m_server);
    // With no conversation yet, an action and a hand-over both come back empty, and the count
    // below shows that neither sent a request.
    QVERIFY(!runToEnd(rig.provider.executeAIAction(AISuggestedAction{})));
    QVERIFY(!runToEnd(rig.provider.escalateToHuman()));
    QCOMPARE(m_server.requestsUnder("/api/v1/ai/") + m_server.requestsUnder("/api/v1/support/ai/"), 0);
    runToEnd(rig.provider.sendAIMessage(QStringLiteral("  ")));
    QVERIFY(rig.provider.aiMessages().isEmpty());

    // The 300 ms delay keeps the answer away long enough to observe the user's line and the
    // loading placeholder side by side.
    m_server.script("POST", "/api/v1/support/ai/chat", 200,
                    Json{{"data", {{"response_id", 1}, {"conversation_id", 77}, {"content", "first"}}}}, 1, 300);
    const testing::Running<bool> sending(
        testing::asBool(rig.provider.sendAIMessage(QStringLiteral("I cannot connect"))));
    QVERIFY(QTest::qWaitFor([&] { return rig.provider.isAIChatLoading(); }, 2000));
    QCOMPARE(rig.provider.aiMessages().size(), 2);
    QVERIFY(rig.provider.aiMessages().at(0).isUser);
    QVERIFY(rig.provider.aiMessages().at(1).isLoading);
    QVERIFY(sending.wait());
    QCOMPARE(rig.provider.currentConversationId(), std::optional<qint64>(77));
    QCOMPARE(rig.provider.aiMessages().last().content, QStringLiteral("first"));
    // The first message goes out before any conversation id is known, so the key is left out of
    // the body.
    QVERIFY(!m_server.stack.bodies("/support/ai/chat").back().contains("conversation_id"));

    runToEnd(rig.provider.sendAIMessage(QStringLiteral("still failing")));
    QCOMPARE(m_server.stack.bodies("/support/ai/chat").back().at("conversation_id"), Json(77));
    // Two exchanges make four messages, which holds only if each answer replaces its placeholder
    // instead of being added after it.
    QCOMPARE(rig.provider.aiMessages().size(), 4);
    QCOMPARE(rig.conversations.getCurrentConversationId(kAccount), std::optional<qint64>(77));
    QCOMPARE(rig.conversations.getConversation(kAccount, 77)->messages.size(), 4);

    // The next start restores it while it is active.
    ProviderRig restarted(m_server);
    runToEnd(restarted.provider.loadPersistedConversation());
    // This rig has preferences of its own, so there is nothing to restore. The provider built next
    // shares the first rig's storage and does get the four messages back.
    QVERIFY(restarted.provider.aiMessages().isEmpty());
    SupportProvider again{
        SupportProvider::Parts{rig.support, rig.docs, rig.diagnostics, rig.conversations, {}, [] { return kAccount; }}};
    runToEnd(again.loadPersistedConversation());
    QCOMPARE(again.aiMessages().size(), 4);
    // Changes the status in the storage alone. A further provider is needed to see the effect,
    // because the previous one already holds the messages.
    StoredConversation closed = *rig.conversations.getConversation(kAccount, 77);
    closed.status = QStringLiteral("closed");
    rig.conversations.saveConversation(kAccount, closed);
    SupportProvider later{
        SupportProvider::Parts{rig.support, rig.docs, rig.diagnostics, rig.conversations, {}, [] { return kAccount; }}};
    runToEnd(later.loadPersistedConversation());
    QVERIFY(later.aiMessages().isEmpty());

    // The first provider still has conversation 77 in memory, so the hand-over that was refused at
    // the start now yields a ticket.
    const auto ticket = runToEnd(rig.provider.escalateToHuman());
    QVERIFY(ticket);
    QCOMPARE(rig.provider.tickets().first().id, ticket->id);
  }

  // A failed send leaves the user's line and an error line whose text follows the failure's.
  void answersFailuresInTheChat_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("detail");
    QTest::addColumn<QString>("reply");
    // The detail holds both numbers and the reply is the one for 404, so 404 is looked for before
    // 401. It is found in the text, as the status itself is 500.
    QTest::newRow("404 and 401") << 500 << "upstream 404 after 401"
                                 << "AI chat service is currently unavailable. Please try again later or create a "
                                    "support ticket.";
    QTest::newRow("401") << 401 << "token 401 expired"
                         << "Authentication error. Please log in again.";
    QTest::newRow("connection") << 503 << "Connection reset by peer"
                                << "Network error. Please check your connection and try again.";
    QTest::newRow("other") << 500 << "boom"
                           << "Sorry, I encountered an error. Please try again or contact support.";
  }
  void answersFailuresInTheChat() {
    QFETCH(int, status);
    QFETCH(QString, detail);
    QFETCH(QString, reply);
    reset();
    ProviderRig rig(m_server);
    // A 401 is retried once after a refresh; both answers fail alike.
    m_server.script("POST", "/api/v1/support/ai/chat", status, Json{{"detail", detail.toStdString()}}, 2);
    runToEnd(rig.provider.sendAIMessage(QStringLiteral("help")));
    QCOMPARE(rig.provider.aiMessages().size(), 2);
    QVERIFY(rig.provider.aiMessages().first().isUser);
    QCOMPARE(rig.provider.aiMessages().last().content, reply);
    QVERIFY(rig.provider.aiMessages().last().id.startsWith(QStringLiteral("error_")));
    QVERIFY(!rig.provider.isAIChatLoading());
    // A failed answer brings no conversation id, so the next message would start without one.
    QVERIFY(!rig.provider.currentConversationId());
  }

  // Signing out takes the account's own state; the help content stays.
  void forgetsTheAccountOnSignOut() {
    ProviderRig rig(m_server);
    runToEnd(rig.provider.loadCategories());
    runToEnd(rig.provider.loadTickets());
    runToEnd(rig.provider.sendAIMessage(QStringLiteral("hello")));
    rig.provider.setDiagnosticsConsent(true);
    // Created after the set-up calls, so it counts the sign-out's signals alone. Listeners get one
    // signal for the whole reset, not one per cleared field.
    QSignalSpy changes(&rig.provider, &SupportProvider::changed);
    rig.provider.resetForSignOut();
    QCOMPARE(changes.count(), 1);
    QVERIFY(rig.provider.tickets().isEmpty());
    QVERIFY(rig.provider.aiMessages().isEmpty());
    QVERIFY(!rig.provider.currentConversationId());
    QVERIFY(!rig.provider.diagnosticsConsent());
    // The stored marker of the current conversation goes as well; clearing just the memory would
    // let the next start bring the chat back.
    QVERIFY(!rig.conversations.getCurrentConversationId(kAccount));
    QVERIFY(!rig.provider.categories().isEmpty());
    // A ticket list that was asked for before the sign-out does not come back after it.
    m_server.script("GET", "/api/v1/support/tickets", 200, Json{{"data", Json::array({{{"id", 1}}})}}, 1, 300);
    const testing::Running<bool> loading(testing::asBool(rig.provider.loadTickets()));
    QVERIFY(QTest::qWaitFor([&] { return m_server.requestsTo("/api/v1/support/tickets") > 0; }, 5000));
    rig.provider.resetForSignOut();
    // Lets the delayed list with ticket 1 arrive before looking. Without this wait the list would
    // be empty simply because no answer had come yet.
    QVERIFY(loading.wait());
    QVERIFY(rig.provider.tickets().isEmpty());
  }
};

BRELM_QTEST_GUILESS_MAIN(SupportProviderTest)

#include "support_provider_test.moc"

}  // namespace BRELM_TEST_FILE
