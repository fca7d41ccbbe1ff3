#pragma once

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QUrlQuery>
#include <nlohmann/json.hpp>
#include <optional>

#include "features/support/records/ai_response.h"
#include "features/support/records/help_article.h"
#include "features/support/records/help_category.h"
#include "features/support/records/support_category.h"
#include "features/support/records/support_channel_status.h"
#include "features/support/records/support_requests.h"
#include "features/support/records/support_ticket.h"
#include "features/support/records/ticket_reply.h"
#include "features/support/records/vpn_diagnostics.h"

namespace brelmx {

class RestApiClient;

// The backend's support area: ticket categories, the live channels, tickets and replies, the
// help-centre knowledge base and the AI support chat. Every call is signed in and passes its
// failure on (the ApiException family, or JsonTypeError for an answer of the wrong shape),
// except getChannelStatus. Ids and slugs go into the path as one encoded segment; an empty
// slug is refused before anything is sent.
class SupportApi {
 public:
  using Json = nlohmann::ordered_json;

  explicit SupportApi(RestApiClient& client) : m_client(client) {}

  QCoro::Task<QList<SupportCategory>> getSupportCategories();
  // Never fails: the built-in default stands in for any failure.
  QCoro::Task<SupportChannelStatus> getChannelStatus();
  QCoro::Task<QList<SupportTicket>> getTickets(std::optional<TicketStatus> status = std::nullopt);
  QCoro::Task<SupportTicket> getTicket(qint64 id);
  QCoro::Task<SupportTicket> createTicket(CreateTicketRequest request);
  QCoro::Task<TicketReply> addReply(qint64 ticketId, AddReplyRequest request);
  QCoro::Task<void> closeTicket(qint64 id);
  QCoro::Task<void> reopenTicket(qint64 id);

  QCoro::Task<QList<HelpCategory>> getCategories();
  QCoro::Task<QList<HelpArticle>> getFeaturedArticles();
  QCoro::Task<QList<HelpArticle>> getArticlesForCategory(QString slug);
  QCoro::Task<HelpArticle> getArticleBySlug(QString slug);
  QCoro::Task<QList<HelpArticle>> searchArticles(QString query);
  QCoro::Task<void> submitArticleFeedback(qint64 articleId, ArticleFeedback feedback);

  // `language`: the interface language's code, which the assistant answers in; none when empty.
  QCoro::Task<AIResponse> sendAIMessage(QString message, std::optional<qint64> conversationId = std::nullopt,
                                        std::optional<VPNDiagnostics> diagnostics = std::nullopt, QString language = {});
  QCoro::Task<void> submitAIFeedback(AIFeedback feedback);
  QCoro::Task<Json> executeAIAction(QString actionName, QString actionType, qint64 conversationId,
                                    std::optional<Json> parameters = std::nullopt);
  QCoro::Task<SupportTicket> escalateToHuman(qint64 conversationId);

 private:
  QCoro::Task<QList<HelpArticle>> articleList(QString path, QUrlQuery query = {});

  RestApiClient& m_client;
};

}  // namespace brelmx
