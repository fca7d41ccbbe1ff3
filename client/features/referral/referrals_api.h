#pragma once

#include <QCoroTask>
#include <QString>
#include <optional>

#include "data/api/rest/rest_api_client.h"

namespace brelmx {

// The backend's referral endpoints under "/referral". Every call but the payout request turns a
// failure into the empty object or list; the answers are never logged, only the calls and
// failures.
class ReferralsApi {
 public:
  using Json = RestApiClient::Json;

  explicit ReferralsApi(RestApiClient& client) : m_client(client) {}

  QCoro::Task<Json> getReferralCode();
  QCoro::Task<Json> getReferralStats();
  QCoro::Task<Json> getReferralConfig();
  QCoro::Task<Json> getCommissionLevels();
  QCoro::Task<Json> getCommissions(qint64 offset);
  QCoro::Task<Json> getMLMEarnings();
  QCoro::Task<Json> getMLMDownline();
  QCoro::Task<Json> getPayouts(qint64 offset);
  QCoro::Task<Json> getPayoutSummary();
  QCoro::Task<Json> getLeaderboard();
  QCoro::Task<Json> getLeaderboardPosition();
  // Throws as the REST client does; the body is {"wallet_address"} or {} without an address.
  QCoro::Task<Json> requestPayout(std::optional<QString> walletAddress);

 private:
  enum class Shape { object, list };
  // GET `path`; the answer opened by `open`, or the empty value of `shape` on any failure.
  QCoro::Task<Json> fetch(QString operation, QString path, QUrlQuery query, Shape shape, Json (*open)(const Json&));

  RestApiClient& m_client;
};

}  // namespace brelmx
