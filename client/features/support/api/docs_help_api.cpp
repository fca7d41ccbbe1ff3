/*
 * Fetches help categories, articles and search results from the documentation site and posts
 * article feedback. Each public call builds its query or payload and awaits send, which turns
 * transport failures, bad statuses and non-object bodies into exceptions and an empty body into
 * null. The callers then map null to an empty result and decode the rest into records. Their
 * handlers print one console line and either rethrow or, for feedback, answer false.
 */
#include "features/support/api/docs_help_api.h"

#include <QNetworkRequest>
#include <QUrl>

#include "core/error/network_exception.h"
#include "core/utils/console.h"
#include "core/utils/json_reader.h"
#include "data/api/rest/path_segment.h"
#include "features/support/api/docs_site_exception.h"

namespace brelmx {

namespace {

using Json = DocsHelpApi::Json;

// The value is encoded beforehand because QUrlQuery leaves a character such as "+" as it stands,
// which many servers read as a space.
QUrlQuery localeQuery(const QString& locale) {
  QUrlQuery query;
  query.addQueryItem(QStringLiteral("locale"), encodedQueryValue(locale));
  return query;
}

QString errorText(const std::exception& error) { return QString::fromUtf8(error.what()); }

// A null body gives an empty list, and so does a body in which objectList finds no list; otherwise
// the records keep the order of the answer.
template <typename Record>
QList<Record> docsRecordsUnder(const Json& body, const char* key) {
  QList<Record> records;
  if (body.is_null()) return records;
  const JsonReader reader(body);
  if (const Json* list = reader.objectList({key})) {
    for (const Json& element : *list) records.append(Record::fromJson(element));
  }
  return records;
}

// Called inside a handler: one console line for the call, then the same error again.
[[noreturn]] void rethrowLogged(const char* call, const std::exception& error) {
  printConsoleLine(QStringLiteral("DocsHelpApi.%1 error: %2").arg(QLatin1String(call), errorText(error)));
  // A bare throw re-raises the exception in flight with its own type, so callers can still catch a
  // DocsSiteException as such. Outside a handler it would end the program through std::terminate.
  throw;
}

}  // namespace

DocsHelpApi::DocsHelpApi(QString origin, Clock& clock)
    : m_origin(std::move(origin)),
      m_http(std::make_unique<HttpClient>(HttpTimeouts{kTimeout, kTimeout, kTimeout}, clock)) {}

// The parameters are taken by value so that they live in the coroutine frame: path is still needed
// after the co_await, when a caller's temporary could be gone.
QCoro::Task<Json> DocsHelpApi::send(QByteArray method, QString path, QUrlQuery query, QByteArray body) {
  QUrl url(m_origin + QStringLiteral("/api/help") + path);
  if (!query.isEmpty()) url.setQuery(query);
  QNetworkRequest request(url);
  request.setRawHeader("Content-Type", "application/json");
  request.setRawHeader("Accept", "application/json");
  const HttpClient::Result result = co_await m_http->send(request, method, body);
  // The timeout is tested before status 0 so that it keeps its own message, and both come before
  // the range test, which would otherwise report status 0 as an answer from the site.
  if (result.timedOut) throw NetworkException(QStringLiteral("Connection timeout. Please check your network."));
  if (result.status == 0) throw NetworkException(QStringLiteral("Connection error. Please check your network."));
  if (result.status < 200 || result.status > 299) {
    // The message names the path without the query, so search text does not get into it: a 500 on
    // a search reads "The documentation site answered 500 for /search".
    throw DocsSiteException(result.status,
                            QStringLiteral("The documentation site answered %1 for %2").arg(result.status).arg(path));
  }
  if (result.body.trimmed().isEmpty()) co_return Json();
  // With exceptions switched off, parse marks bad input as discarded, which lets the next line
  // raise the error type the other shape failures use.
  Json decoded = Json::parse(result.body.constData(), result.body.constData() + result.body.size(), nullptr, false);
  if (decoded.is_discarded()) throw JsonTypeError("type error: the documentation site's answer is not JSON");
  // Called only for its check, which throws on an array or a bare value. A literal JSON null skips
  // it and is returned like an empty body.
  if (!decoded.is_null()) JsonReader::wholeObject(decoded);
  co_return decoded;
}

QCoro::Task<QList<DocsHelpCategory>> DocsHelpApi::getCategories(QString locale) {
  try {
    const Json body = co_await send("GET", QStringLiteral("/categories"), localeQuery(locale));
    co_return docsRecordsUnder<DocsHelpCategory>(body, "categories");
  } catch (const std::exception& error) {
    rethrowLogged("getCategories", error);
  }
}

QCoro::Task<QList<DocsHelpArticleSummary>> DocsHelpApi::getFeaturedArticles(QString locale) {
  try {
    QUrlQuery query = localeQuery(locale);
    query.addQueryItem(QStringLiteral("limit"), QStringLiteral("5"));
    const Json body = co_await send("GET", QStringLiteral("/featured"), query);
    co_return docsRecordsUnder<DocsHelpArticleSummary>(body, "articles");
  } catch (const std::exception& error) {
    rethrowLogged("getFeaturedArticles", error);
  }
}

QCoro::Task<DocsArticlesResponse> DocsHelpApi::getArticles(QString categorySlug, QString locale) {
  try {
    QUrlQuery query = localeQuery(locale);
    query.addQueryItem(QStringLiteral("category"), encodedQueryValue(categorySlug));
    const Json body = co_await send("GET", QStringLiteral("/articles"), query);
    co_return body.is_null() ? DocsArticlesResponse{} : DocsArticlesResponse::fromJson(body);
  } catch (const std::exception& error) {
    rethrowLogged("getArticles", error);
  }
}

QCoro::Task<std::optional<DocsHelpArticle>> DocsHelpApi::getArticle(QString slug, QString locale) {
  try {
    const QString path = QStringLiteral("/articles/") + pathSegment(slug);
    const Json body = co_await send("GET", path, localeQuery(locale));
    if (body.is_null()) co_return std::nullopt;
    const JsonReader reader(body);
    const Json* article = reader.find({"article"});
    // An answer without the "article" key counts as no article, the same as an empty body.
    if (!article) co_return std::nullopt;
    co_return DocsHelpArticle::fromJson(*article);
  } catch (const DocsSiteException& error) {
    // This handler has to stand before the std::exception one, which would also match and would
    // log the 404 and raise it again.
    if (error.status() == 404) co_return std::nullopt;
    rethrowLogged("getArticle", error);
  } catch (const std::exception& error) {
    rethrowLogged("getArticle", error);
  }
}

QCoro::Task<DocsSearchResponse> DocsHelpApi::searchArticles(QString query, QString locale) {
  try {
    QUrlQuery parameters;
    parameters.addQueryItem(QStringLiteral("q"), encodedQueryValue(query));
    parameters.addQueryItem(QStringLiteral("locale"), encodedQueryValue(locale));
    parameters.addQueryItem(QStringLiteral("limit"), QStringLiteral("10"));
    const Json body = co_await send("GET", QStringLiteral("/search"), parameters);
    co_return body.is_null() ? DocsSearchResponse{} : DocsSearchResponse::fromJson(body);
  } catch (const std::exception& error) {
    rethrowLogged("searchArticles", error);
  }
}

QCoro::Task<bool> DocsHelpApi::submitFeedback(QString articleId, bool helpful, QString locale) {
  try {
    const Json payload{{"articleId", articleId.toStdString()}, {"isHelpful", helpful}, {"locale", locale.toStdString()}};
    const Json body = co_await send("POST", QStringLiteral("/feedback"), {}, QByteArray::fromStdString(payload.dump()));
    if (body.is_null()) co_return false;
    const auto success = body.find("success");
    // Only a real boolean true counts: {"success": "true"} and {"success": 1} both give false. The
    // type test comes first because get<bool> throws on other types.
    co_return success != body.end() && success->is_boolean() && success->get<bool>();
  } catch (const std::exception& error) {
    printConsoleLine(QStringLiteral("DocsHelpApi.submitFeedback error: ") + errorText(error));
    // An error and a declined submission look alike to the caller; only the console line tells
    // them apart.
    co_return false;
  }
}

}  // namespace brelmx
