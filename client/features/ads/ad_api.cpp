/*
 * Maps each rewarded-ad call to one REST request and parses the answer into its record type. Reads
 * go through getRecord, while the two calls that change something on the server post a JSON body
 * themselves; both ways pass the answer through dataObjectElseWhole before parsing. The object
 * keeps no state between calls besides the client reference, so the client has to outlive it and
 * every call still running.
 */
#include "features/ads/ad_api.h"

#include "core/utils/json_reader.h"
#include "core/utils/logger.h"

namespace brelmx {

namespace {

const Logger& adApiLog() {
  static const Logger logger(QStringLiteral("AdApi"));
  return logger;
}

// The backend's platform word for this client's builds.
constexpr auto kPlatform = "android";

QUrlQuery providerQuery(const QString& provider) {
  QUrlQuery query;
  query.addQueryItem(QStringLiteral("provider"), provider);
  return query;
}

}  // namespace

// Path and query are taken by value because the coroutine may suspend after the caller's
// temporaries are gone; they are then moved into the request.
QCoro::Task<RestApiClient::Json> AdApi::getRecord(QString path, QUrlQuery query) {
  const RestApiClient::Json answer = co_await m_client.get(std::move(path), std::move(query));
  co_return JsonReader::dataObjectElseWhole(answer);
}

// The platform is always sent, the country only when given. The configured providers go out as one
// comma-separated value: "a" and "b" become providers=a,b.
QCoro::Task<AvailableProvidersResponse> AdApi::getAvailableProviders(std::optional<QString> countryCode,
                                                                     QStringList configuredProviders) {
  QUrlQuery query;
  query.addQueryItem(QStringLiteral("platform"), QString::fromLatin1(kPlatform));
  if (countryCode) query.addQueryItem(QStringLiteral("country_code"), *countryCode);
  if (!configuredProviders.isEmpty()) query.addQueryItem(QStringLiteral("providers"), configuredProviders.join(u','));
  const RestApiClient::Json record = co_await getRecord(QStringLiteral("/ad/providers/available"), std::move(query));
  co_return AvailableProvidersResponse::fromJson(record);
}

QCoro::Task<UserAdStats> AdApi::getMyStats(QString provider) {
  const RestApiClient::Json record = co_await getRecord(QStringLiteral("/ad/stats"), providerQuery(provider));
  co_return UserAdStats::fromJson(record);
}

QCoro::Task<AdAvailability> AdApi::checkAvailability(QString provider) {
  const RestApiClient::Json record = co_await getRecord(QStringLiteral("/ad/availability"), providerQuery(provider));
  co_return AdAvailability::fromJson(record);
}

// Opens the session on the server; verifyAdCompletion later names a session by its ID, together
// with a token.
QCoro::Task<AdSession> AdApi::startAdSession(QString provider) {
  RestApiClient::Json body{{"provider", provider.toStdString()},
                           {"ad_type", "rewarded"},
                           {"platform", kPlatform},
                           {"device_id", ""}};
  const RestApiClient::Json answer = co_await m_client.post(QStringLiteral("/ad/session"), std::move(body));
  co_return AdSession::fromJson(JsonReader::dataObjectElseWhole(answer));
}

// Posts directly, since getRecord only issues GET requests.
QCoro::Task<AdRewardResponse> AdApi::verifyAdCompletion(qint64 sessionId, QString token) {
  RestApiClient::Json body{{"session_id", sessionId}, {"token", token.toStdString()}};
  const RestApiClient::Json answer = co_await m_client.post(QStringLiteral("/ad/verify"), std::move(body));
  co_return AdRewardResponse::fromJson(JsonReader::dataObjectElseWhole(answer));
}

QCoro::Task<ActiveBonusesResponse> AdApi::getMyBonuses() {
  const RestApiClient::Json record = co_await getRecord(QStringLiteral("/ad/bonuses"));
  co_return ActiveBonusesResponse::fromJson(record);
}

// Starts from an empty vector, so an answer for which objectList yields no list gives no
// achievements instead of an error. One element that fails to parse fails the whole call, because
// nothing is caught here.
QCoro::Task<std::vector<AdAchievement>> AdApi::getMyAchievements() {
  const RestApiClient::Json record = co_await getRecord(QStringLiteral("/ad/achievements"));
  std::vector<AdAchievement> achievements;
  if (const auto* list = JsonReader(record).objectList({"achievements"})) {
    for (const auto& element : *list) achievements.push_back(AdAchievement::fromJson(element));
  }
  adApiLog().debug(QStringLiteral("[AdApi] Achievements response: %1 items").arg(achievements.size()));
  co_return achievements;
}

QCoro::Task<UserAdStreak> AdApi::getMyStreak() {
  const RestApiClient::Json record = co_await getRecord(QStringLiteral("/ad/streak"));
  co_return UserAdStreak::fromJson(record);
}

}  // namespace brelmx
