/*
 * Exercises the backend's help, ticket, channel and assistant calls against a running local
 * server, checking both the answers read and the requests sent. Calls pass failures on to the
 * caller, with the channel status as the exception: it falls back to a built-in value. Some tests
 * follow a whole course, such as creating, answering, closing and reopening one ticket, where each
 * step uses the id the server gave before. Others script a single answer to reach a shape the seed
 * data lacks.
 */
#include <QtTest>

#include "features/support/api/support_api.h"
#include "support_devserver_rig.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using namespace brelmx;
using brelmx::testing::attempt;
using brelmx::testing::runToEnd;
using Json = nlohmann::json;

// The backend's support calls against the real devserver.
class SupportApiTest : public QObject {
  Q_OBJECT

  testing::SupportDevserverRig m_rig;
  // Takes the rig's client, so it must stay declared after m_rig.
  SupportApi m_api{m_rig.stack.client};

 private slots:
  void init() {
    // Both resets matter to the tests that count requests or take the first query; without them,
    // entries and scripted answers from an earlier test would be mixed in.
    m_rig.stack.server.request("DELETE", "/__dev/fail");
    m_rig.clearLog();
  }

  void readsTheSeededHelpCentre() {
    const QList<HelpCategory> categories = runToEnd(m_api.getCategories());
    QVERIFY(categories.size() >= 4);
    QCOMPARE(categories.first().slug, QStringLiteral("connection"));
    const QList<HelpArticle> featured = runToEnd(m_api.getFeaturedArticles());
    QVERIFY(!featured.isEmpty());
    QVERIFY(featured.first().category.has_value());
    const QList<HelpArticle> inCategory = runToEnd(m_api.getArticlesForCategory(QStringLiteral("connection")));
    QCOMPARE(inCategory.size(), 2);
    // The slug comes from the category list, so this also shows that the list's slugs are accepted
    // by the single-article call. The code fence proves that the full Markdown content arrives.
    const HelpArticle article = runToEnd(m_api.getArticleBySlug(inCategory.first().slug));
    QVERIFY(article.content.contains(QStringLiteral("```")));
    QCOMPARE(article.category->name, QStringLiteral("Connection"));
  }

  // Slugs travel as one encoded segment; an empty one is refused before anything is sent.
  void encodesSlugsAsOneSegment() {
    // Joined in unencoded, the dots and slash would step out of the articles path. The one request
    // under that prefix shows they stayed inside it, and the call fails because no article has
    // such a name.
    const auto through = attempt(m_api.getArticleBySlug(QStringLiteral("../tickets")));
    QVERIFY(!through.value);
    QCOMPARE(m_rig.requestsTo("/api/v1/support/tickets"), 0);
    QCOMPARE(m_rig.requestsUnder("/api/v1/help/articles/"), 1);
    const auto empty = attempt(m_api.getArticlesForCategory(QString()));
    QVERIFY(!empty.value);
    QVERIFY(empty.error.contains(QStringLiteral("path segment")));
    // The count of zero proves that the refusal happens in the client, not in the server's answer.
    QCOMPARE(m_rig.requestsUnder("/api/v1/help/categories/"), 0);
  }

  // The search text reaches the server as typed, separators and escapes included.
  void sendsTheSearchTextAsTyped() {
    // Plus, ampersand, percent and hash each have a meaning in a URL, and the last word is outside
    // ASCII, so any step that encodes too little or twice changes the text.
    const QString typed = QStringLiteral("vless+ws & 100% #1 کیلو");
    runToEnd(m_api.searchArticles(typed));
    const QList<QUrlQuery> queries = m_rig.queriesTo("/api/v1/help/search");
    QCOMPARE(queries.size(), 1);
    QCOMPARE(testing::SupportDevserverRig::serverValue(queries.first(), QStringLiteral("q")), typed);
    QCOMPARE(runToEnd(m_api.searchArticles(QStringLiteral("kill switch"))).first().slug,
             QStringLiteral("using-the-kill-switch"));
  }

  void filtersTicketsByStatusWord() {
    const QList<SupportTicket> all = runToEnd(m_api.getTickets());
    QCOMPARE(all.size(), 2);
    QCOMPARE(all.first().status, TicketStatus::waitingCustomer);
    QVERIFY(all.first().hasUnreadReplies());
    // The answer is not used; the call is made for its query, where the enum value must appear as
    // the word IN_PROGRESS.
    runToEnd(m_api.getTickets(TicketStatus::inProgress));
    const QList<QUrlQuery> queries = m_rig.queriesTo("/api/v1/support/tickets");
    QCOMPARE(queries.size(), 2);
    // Without a filter the status parameter is left out altogether, not sent empty.
    QVERIFY(!queries.at(0).hasQueryItem(QStringLiteral("status")));
    // A call without paging arguments asks for 20 tickets from offset 0.
    QCOMPARE(queries.at(0).queryItemValue(QStringLiteral("limit")), QStringLiteral("20"));
    QCOMPARE(queries.at(0).queryItemValue(QStringLiteral("offset")), QStringLiteral("0"));
    QCOMPARE(queries.at(1).queryItemValue(QStringLiteral("status")), QStringLiteral("IN_PROGRESS"));
  }

  // The list comes from "data" only; the one object reads the same wrapped or bare.
  void unwrapsEnvelopes_data() {
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<int>("tickets");
    QTest::newRow("data list") << QByteArray(R"({"data":[{"id":1},{"id":2}]})") << 2;
    // A list under another key is not looked for, so the one ticket in it is ignored and the
    // result is empty.
    QTest::newRow("no data") << QByteArray(R"({"tickets":[{"id":1}]})") << 0;
    // An object where the list should be gives an empty list, not a failure.
    QTest::newRow("data object") << QByteArray(R"({"data":{"id":1}})") << 0;
  }
  void unwrapsEnvelopes() {
    QFETCH(QByteArray, answer);
    QFETCH(int, tickets);
    m_rig.script("GET", "/api/v1/support/tickets", 200, Json::parse(answer.toStdString()));
    QCOMPARE(runToEnd(m_api.getTickets()).size(), tickets);
  }
  void readsOneTicketWrappedOrBare() {
    const Json ticket{{"id", 9}, {"subject", "s"}, {"status", "CLOSED"}};
    m_rig.script("GET", "/api/v1/support/tickets/9", 200, Json{{"data", ticket}});
    // Two answers for one route are served in the order they were scripted: the first getTicket
    // gets the wrapped ticket, the second the bare one.
    m_rig.script("GET", "/api/v1/support/tickets/9", 200, ticket);
    const SupportTicket wrapped = runToEnd(m_api.getTicket(9));
    const SupportTicket bare = runToEnd(m_api.getTicket(9));
    QCOMPARE(wrapped.subject, bare.subject);
    QCOMPARE(bare.status, TicketStatus::closed);
    m_rig.script("GET", "/api/v1/support/tickets/9", 200, Json{{"data", {{"reply_count", "2"}}}});
    // The error names the field at fault, so a wrong type in an answer can be found from the
    // message.
    QVERIFY(attempt(m_api.getTicket(9)).error.contains(QStringLiteral("reply_count")));
  }

  // The channel status never fails: a wrong type or an error status gives the built-in default.
  void fallsBackToTheDefaultChannelStatus() {
    const SupportChannelStatus live = runToEnd(m_api.getChannelStatus());
    QVERIFY(live.liveAgentsOnline);
    // The number is kept just as the server wrote it, with brackets and spaces; whoever builds a
    // link from it must clean it.
    QCOMPARE(live.whatsappNumber, std::optional<QString>(QStringLiteral("+44 (20) 7946-0958")));
    // One field with text in place of a boolean drops the whole answer; no live fields are mixed
    // with default ones.
    m_rig.script("GET", "/api/v1/support/channels/status", 200, Json{{"data", {{"live_agents_online", "yes"}}}});
    QCOMPARE(runToEnd(m_api.getChannelStatus()), SupportChannelStatus::builtInDefault());
    m_rig.script("GET", "/api/v1/support/channels/status", 503, Json{{"detail", "down"}});
    QCOMPARE(runToEnd(m_api.getChannelStatus()), SupportChannelStatus::builtInDefault());
  }

  void createsRepliesAndClosesTickets() {
    // Filled by position: subject, message, category id, priority, and diagnostics last, which is
    // left empty.
    CreateTicketRequest request{QStringLiteral("Slow in Tokyo"), QStringLiteral("Speeds drop at night"), 1,
                                TicketPriority::urgent, std::nullopt};
    const SupportTicket created = runToEnd(m_api.createTicket(request));
    QCOMPARE(created.subject, QStringLiteral("Slow in Tokyo"));
    QCOMPARE(created.priority, TicketPriority::urgent);
    // The chosen category stays with the ticket.
    QVERIFY(created.category);
    // Checked on the answer to the creation and again on a fresh read, so a category that was only
    // echoed back would be noticed.
    QCOMPARE(created.category->id, qint64(1));
    QCOMPARE(runToEnd(m_api.getTicket(created.id)).category->id, qint64(1));
    const Json body = m_rig.stack.bodies("/support/tickets").back();
    QCOMPARE(body.at("priority"), Json("URGENT"));
    // Absent diagnostics leave no key in the body, unlike the feedback comment, which is sent as
    // null.
    QVERIFY(!body.contains("diagnostics"));
    const TicketReply reply = runToEnd(m_api.addReply(created.id, AddReplyRequest{QStringLiteral("Any news?")}));
    QCOMPARE(reply.content, QStringLiteral("Any news?"));
    runToEnd(m_api.closeTicket(created.id));
    // The status is read back from the server, because closeTicket's own result is not looked at.
    QCOMPARE(runToEnd(m_api.getTicket(created.id)).status, TicketStatus::closed);
    runToEnd(m_api.reopenTicket(created.id));
    const SupportTicket reopened = runToEnd(m_api.getTicket(created.id));
    QCOMPARE(reopened.status, TicketStatus::open);
    // The reply made before closing still counts after reopening, so the thread is kept through
    // both changes.
    QCOMPARE(reopened.replyCount, qint64(1));
  }

  void sendsArticleFeedbackWithANullComment() {
    runToEnd(m_api.submitArticleFeedback(101, ArticleFeedback{false, std::nullopt}));
    const Json body = m_rig.stack.bodies("/help/articles/101/feedback").back();
    // nlohmann::json keeps its keys sorted, which is why "comment" precedes "is_helpful" in the
    // dump whatever order was sent. The check is about the explicit null.
    QCOMPARE(QByteArray::fromStdString(body.dump()), QByteArray(R"({"comment":null,"is_helpful":false})"));
    // Feedback for an article the server does not know fails the call; it is not quietly dropped.
    QVERIFY(!attempt(m_api.submitArticleFeedback(99999, ArticleFeedback{true, std::nullopt})).value);
  }

  // The first message opens a conversation; later ones name it, escalation opens a ticket.
  void chatsWithTheAssistant() {
    const AIResponse first = runToEnd(m_api.sendAIMessage(QStringLiteral("I cannot connect")));
    QVERIFY(first.conversationId > 0);
    QCOMPARE(first.suggestedActions.first().icon(), QStringLiteral("swap_horiz"));
    QCOMPARE(first.relatedArticles.size(), 1);
    // No id is known yet, so the key is missing from the first message. The id in the answer has
    // to be handed back by the caller to stay in the same conversation.
    QVERIFY(!m_rig.stack.bodies("/support/ai/chat").back().contains("conversation_id"));
    VPNDiagnostics diagnostics;
    diagnostics.lastError = QStringLiteral("handshake timed out");
    const AIResponse second = runToEnd(m_api.sendAIMessage(QStringLiteral("still no"), first.conversationId, diagnostics));
    QCOMPARE(second.conversationId, first.conversationId);
    const Json sent = m_rig.stack.bodies("/support/ai/chat").back();
    QCOMPARE(sent.at("conversation_id"), Json(first.conversationId));
    // The snapshot travels nested under its own key, with the error under its JSON name.
    QCOMPARE(sent.at("diagnostics").at("last_error"), Json("handshake timed out"));
    const SupportTicket ticket = runToEnd(m_api.escalateToHuman(first.conversationId));
    // An escalated ticket starts out waiting for staff, not open.
    QCOMPARE(ticket.status, TicketStatus::waitingStaff);
    // The reason was not given by the caller, so this sentence is the call's default.
    QCOMPARE(m_rig.stack.bodies("/support/ai/escalate").back().at("reason"),
             Json("User requested human support from AI chat"));
    const auto executed = runToEnd(m_api.executeAIAction(QStringLiteral("switch_server"), QStringLiteral("switch_server"),
                                                         first.conversationId));
    QCOMPARE(executed.at("executed"), nlohmann::ordered_json("switch_server"));
    // No parameters were passed, so the key is left out and not sent as an empty object.
    QVERIFY(!m_rig.stack.bodies("/ai/actions/execute").back().contains("parameters"));
  }

  void passesFailuresOn() {
    m_rig.script("GET", "/api/v1/help/categories", 500, Json{{"detail", "database down"}});
    // The server's detail text becomes the error message unchanged.
    QCOMPARE(attempt(m_api.getCategories()).error, QStringLiteral("database down"));
    m_rig.script("GET", "/api/v1/help/categories", 200, Json{{"data", {{"categories", Json::array({1})}}}});
    // The list holds a number where an object is expected; the JSON library's type error reaches
    // the caller.
    QVERIFY(attempt(m_api.getCategories()).error.contains(QStringLiteral("type error")));
    // A null list is read as an empty one, so only wrong types fail, not missing content.
    m_rig.script("GET", "/api/v1/help/categories", 200, Json{{"data", {{"categories", nullptr}}}});
    QCOMPARE(runToEnd(m_api.getCategories()).size(), 0);
  }
};

BRELM_QTEST_GUILESS_MAIN(SupportApiTest)

#include "support_api_test.moc"

}  // namespace BRELM_TEST_FILE
