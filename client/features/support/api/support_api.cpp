/*
 * Maps the support, help-centre and AI chat endpoints to typed calls over a shared REST client.
 * Each call builds a path and, where needed, a query or JSON body, awaits the client, and decodes
 * the answer through one of a few shapes: a single object, a bare data list, or a list under a
 * named key. Calls without a result still check the answer's shape. The client is held by
 * reference and must outlive this object and its running tasks.
 */
#include "features/support/api/support_api.h"

#include "core/utils/json_reader.h"
#include "data/api/rest/path_segment.h"
#include "data/api/rest/rest_api_client.h"

namespace brelmx {

namespace {

using Json = SupportApi::Json;

// The tail carries its own leading slash: ticketPath(7, "/reply") gives
// "/support/tickets/7/reply", and without a tail the path names the ticket itself.
QString ticketPath(qint64 id, const char* tail = "") {
  return QStringLiteral("/support/tickets/") + QString::number(id) + QLatin1String(tail);
}

// The records of a list under `key` of the unwrapped answer; every element an object.
template <typename Record>
QList<Record> supportRecordsUnder(const Json& answer, const char* key) {
  // payload stays a named local because list points into the data it reads, which has to remain
  // valid until the loop ends.
  const JsonReader payload(JsonReader::dataObjectElseWhole(answer));
  QList<Record> records;
  if (const Json* list = payload.objectList({key})) {
    for (const Json& element : *list) records.append(Record::fromJson(element));
  }
  return records;
}

// For endpoints whose data is itself the list, where supportRecordsUnder expects an object holding
// the list under a key. An answer that yields no data list gives no records.
template <typename Record>
QList<Record> recordsOfDataList(const Json& answer) {
  QList<Record> records;
  for (const Json& element : JsonReader::dataListElseEmpty(answer)) records.append(Record::fromJson(element));
  return records;
}

}  // namespace

QCoro::Task<QList<SupportCategory>> SupportApi::getSupportCategories() {
  const Json answer = co_await m_client.get(QStringLiteral("/support/categories"));
  co_return recordsOfDataList<SupportCategory>(answer);
}

QCoro::Task<SupportChannelStatus> SupportApi::getChannelStatus() {
  // The try covers decoding as well as the request, so an answer that cannot be read also leads to
  // the built-in status.
  try {
    const Json answer = co_await m_client.get(QStringLiteral("/support/channels/status"));
    co_return SupportChannelStatus::fromJson(JsonReader::dataObjectElseWhole(answer));
  } catch (const std::exception&) {
    co_return SupportChannelStatus::builtInDefault();
  }
}

QCoro::Task<QList<SupportTicket>> SupportApi::getTickets(std::optional<TicketStatus> status) {
  QUrlQuery query;
  // Limit and offset are fixed, so one call returns the first 20 tickets at most and asks for no
  // further page.
  query.addQueryItem(QStringLiteral("limit"), QStringLiteral("20"));
  query.addQueryItem(QStringLiteral("offset"), QStringLiteral("0"));
  // Without a filter the parameter is left out altogether, not sent empty.
  if (status) query.addQueryItem(QStringLiteral("status"), wireWord(*status));
  const Json answer = co_await m_client.get(QStringLiteral("/support/tickets"), query);
  co_return recordsOfDataList<SupportTicket>(answer);
}

QCoro::Task<SupportTicket> SupportApi::getTicket(qint64 id) {
  const Json answer = co_await m_client.get(ticketPath(id));
  co_return SupportTicket::fromJson(JsonReader::dataObjectElseWhole(answer));
}

QCoro::Task<SupportTicket> SupportApi::createTicket(CreateTicketRequest request) {
  // The answer is decoded as a full ticket, so the caller gets the server's version of it and not
  // an echo of the request.
  const Json answer = co_await m_client.post(QStringLiteral("/support/tickets"), request.toJson());
  co_return SupportTicket::fromJson(JsonReader::dataObjectElseWhole(answer));
}

QCoro::Task<TicketReply> SupportApi::addReply(qint64 ticketId, AddReplyRequest request) {
  const Json answer = co_await m_client.post(ticketPath(ticketId, "/reply"), request.toJson());
  co_return TicketReply::fromJson(JsonReader::dataObjectElseWhole(answer));
}

QCoro::Task<void> SupportApi::closeTicket(qint64 id) {
  const Json answer = co_await m_client.post(ticketPath(id, "/close"));
  // Nothing is returned, but the check still throws when the answer is not an object, so such an
  // answer does not pass for a closed ticket.
  JsonReader::wholeObject(answer);
}

QCoro::Task<void> SupportApi::reopenTicket(qint64 id) {
  const Json answer = co_await m_client.post(ticketPath(id, "/reopen"));
  JsonReader::wholeObject(answer);
}

QCoro::Task<QList<HelpCategory>> SupportApi::getCategories() {
  const Json answer = co_await m_client.get(QStringLiteral("/help/categories"));
  co_return supportRecordsUnder<HelpCategory>(answer, "categories");
}

// Shared by the featured, category and search calls, which differ only in path and query; each
// expects its list under "articles". Both parameters are by value, so they stay valid while the
// request is suspended.
QCoro::Task<QList<HelpArticle>> SupportApi::articleList(QString path, QUrlQuery query) {
  const Json answer = co_await m_client.get(path, query);
  co_return supportRecordsUnder<HelpArticle>(answer, "articles");
}

QCoro::Task<QList<HelpArticle>> SupportApi::getFeaturedArticles() {
  QList<HelpArticle> articles = co_await articleList(QStringLiteral("/help/articles/featured"));
  co_return articles;
}

QCoro::Task<QList<HelpArticle>> SupportApi::getArticlesForCategory(QString slug) {
  // The slug is encoded as a single segment, so a slash inside it cannot add another level to the
  // path.
  const QString path = QStringLiteral("/help/categories/") + pathSegment(slug) + QStringLiteral("/articles");
  QList<HelpArticle> articles = co_await articleList(path);
  co_return articles;
}

QCoro::Task<HelpArticle> SupportApi::getArticleBySlug(QString slug) {
  const Json answer = co_await m_client.get(QStringLiteral("/help/articles/") + pathSegment(slug));
  co_return HelpArticle::fromJson(JsonReader::dataObjectElseWhole(answer));
}

QCoro::Task<QList<HelpArticle>> SupportApi::searchArticles(QString query) {
  QUrlQuery parameters;
  // Encoded here because QUrlQuery does not escape every reserved character itself; a search for
  // "a+b" would otherwise go out with a bare plus sign.
  parameters.addQueryItem(QStringLiteral("q"), encodedQueryValue(query));
  QList<HelpArticle> articles = co_await articleList(QStringLiteral("/help/search"), parameters);
  co_return articles;
}

QCoro::Task<void> SupportApi::submitArticleFeedback(qint64 articleId, ArticleFeedback feedback) {
  const Json answer = co_await m_client.post(
      QStringLiteral("/help/articles/") + QString::number(articleId) + QStringLiteral("/feedback"), feedback.toJson());
  JsonReader::wholeObject(answer);
}

QCoro::Task<AIResponse> SupportApi::sendAIMessage(QString message, std::optional<qint64> conversationId,
                                                  std::optional<VPNDiagnostics> diagnostics, QString language) {
  // The nested braces make an object with one key. The optional fields are added only when set, so
  // an absent value means a missing key and never a JSON null.
  Json body{{"message", message.toStdString()}};
  // Without an id the message goes out with no reference to an earlier conversation.
  if (conversationId) body["conversation_id"] = *conversationId;
  if (diagnostics) body["diagnostics"] = diagnostics->toJson();
  if (!language.isEmpty()) body["language"] = language.toStdString();
  const Json answer = co_await m_client.post(QStringLiteral("/support/ai/chat"), std::move(body));
  co_return AIResponse::fromJson(JsonReader::dataObjectElseWhole(answer));
}

QCoro::Task<void> SupportApi::submitAIFeedback(AIFeedback feedback) {
  const Json answer = co_await m_client.post(QStringLiteral("/support/ai/feedback"), feedback.toJson());
  JsonReader::wholeObject(answer);
}

// Returns the unwrapped JSON as it is, with no record type, so the caller has to check the fields
// it reads.
QCoro::Task<Json> SupportApi::executeAIAction(QString actionName, QString actionType, qint64 conversationId,
                                              std::optional<Json> parameters) {
  Json body{{"conversation_id", conversationId},
            {"action_type", actionType.toStdString()},
            {"action_name", actionName.toStdString()}};
  // Left out when the caller gives none; an empty object passed in is still sent as {}.
  if (parameters) body["parameters"] = *parameters;
  const Json answer = co_await m_client.post(QStringLiteral("/ai/actions/execute"), std::move(body));
  co_return JsonReader::dataObjectElseWhole(answer);
}

QCoro::Task<SupportTicket> SupportApi::escalateToHuman(qint64 conversationId) {
  // The reason is a fixed English sentence, whatever language the chat was held in.
  const Json body{{"conversation_id", conversationId}, {"reason", "User requested human support from AI chat"}};
  const Json answer = co_await m_client.post(QStringLiteral("/support/ai/escalate"), body);
  co_return SupportTicket::fromJson(JsonReader::dataObjectElseWhole(answer));
}

}  // namespace brelmx
