#pragma once

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QUrlQuery>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

#include "core/network/http_client.h"
#include "core/utils/clock.h"
#include "features/support/records/docs_help_article.h"
#include "features/support/records/docs_help_category.h"
#include "features/support/records/docs_responses.h"

namespace brelmx {

// The documentation site's help API under `origin` + "/api/help": its own HTTP client (10 s
// to connect, 10 s to receive), no token, no envelope. Every call sends the locale as given.
// Failures raise (NetworkException, DocsSiteException, JsonTypeError) after one console
// line, except that getArticle takes a 404 as no article and submitFeedback never raises.
class DocsHelpApi {
 public:
  using Json = nlohmann::ordered_json;

  static constexpr std::chrono::seconds kTimeout{10};

  explicit DocsHelpApi(QString origin, Clock& clock = Clock::current());

  const QString& origin() const { return m_origin; }

  QCoro::Task<QList<DocsHelpCategory>> getCategories(QString locale);
  QCoro::Task<QList<DocsHelpArticleSummary>> getFeaturedArticles(QString locale);
  QCoro::Task<DocsArticlesResponse> getArticles(QString categorySlug, QString locale);
  QCoro::Task<std::optional<DocsHelpArticle>> getArticle(QString slug, QString locale);
  QCoro::Task<DocsSearchResponse> searchArticles(QString query, QString locale);
  QCoro::Task<bool> submitFeedback(QString articleId, bool helpful, QString locale);

 private:
  // The decoded body: null for an empty body; throws for a failure or a non-object body.
  QCoro::Task<Json> send(QByteArray method, QString path, QUrlQuery query, QByteArray body = {});

  QString m_origin;
  std::unique_ptr<HttpClient> m_http;
};

}  // namespace brelmx
