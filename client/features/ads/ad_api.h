#pragma once

#include <QCoroTask>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "data/api/rest/rest_api_client.h"
#include "features/ads/records/active_bonuses_response.h"
#include "features/ads/records/ad_achievement.h"
#include "features/ads/records/ad_availability.h"
#include "features/ads/records/ad_reward_response.h"
#include "features/ads/records/ad_session.h"
#include "features/ads/records/available_providers_response.h"
#include "features/ads/records/user_ad_stats.h"
#include "features/ads/records/user_ad_streak.h"

namespace brelmx {

// The backend's rewarded-ad endpoints under "/ad/". Nothing is caught or retried: a call fails
// as the REST client does, or with a JsonTypeError when the answer is not the record it names.
class AdApi {
 public:
  explicit AdApi(RestApiClient& client) : m_client(client) {}

  // An empty `configuredProviders` sends no "providers" key.
  QCoro::Task<AvailableProvidersResponse> getAvailableProviders(std::optional<QString> countryCode = std::nullopt,
                                                                QStringList configuredProviders = {});
  QCoro::Task<UserAdStats> getMyStats(QString provider = QStringLiteral("unity_ads"));
  QCoro::Task<AdAvailability> checkAvailability(QString provider = QStringLiteral("unity_ads"));
  QCoro::Task<AdSession> startAdSession(QString provider);
  QCoro::Task<AdRewardResponse> verifyAdCompletion(qint64 sessionId, QString token);
  QCoro::Task<ActiveBonusesResponse> getMyBonuses();
  QCoro::Task<std::vector<AdAchievement>> getMyAchievements();
  QCoro::Task<UserAdStreak> getMyStreak();

 private:
  QCoro::Task<RestApiClient::Json> getRecord(QString path, QUrlQuery query = {});

  RestApiClient& m_client;
};

}  // namespace brelmx
