#pragma once

#include "data/api/rest/rest_api_client.h"

namespace brelmx {

// The signed-in user's own account: profile, devices, usage and referral summaries, account
// deletion and connection registration. Every call carries the bearer token. The summary
// and list reads answer empty on failure; the others fail as the REST client does.
class UsersApi {
 public:
  using Json = RestApiClient::Json;

  explicit UsersApi(RestApiClient& client) : m_client(client) {}

  QCoro::Task<Json> getProfile();
  // The account that `accessToken` belongs to, without storing or using the session's token.
  QCoro::Task<Json> getProfileWithToken(QString accessToken);
  QCoro::Task<Json> updateProfile(Json changes);
  QCoro::Task<Json> registerDevice(QString appVersion, QString deviceId, QString deviceName, QString pushToken,
                                   QString platform);
  QCoro::Task<Json> getDevices();
  // Throws std::invalid_argument for an id that cannot be one path segment.
  QCoro::Task<void> deleteDevice(QString deviceId);
  QCoro::Task<void> deleteAccount();

  QCoro::Task<Json> getVpnUsageStats();
  QCoro::Task<Json> getBandwidthStatus();
  QCoro::Task<Json> getReferralStats();
  QCoro::Task<Json> getReferralInfo();
  QCoro::Task<Json> getDeviceStats();
  QCoro::Task<Json> getProvisionedDevices();
  QCoro::Task<Json> getActiveConnections();
  QCoro::Task<std::optional<QString>> registerConnection(QString protocol, QString serverCountry, qint64 serverId,
                                                         QString serverName);
  QCoro::Task<void> disconnectConnections();

  // `data` when it is an object, else the whole answer.
  static Json unwrapObject(const Json& answer);
  // `data` when it is a list, else an empty list.
  static Json unwrapList(const Json& answer);

 private:
  QCoro::Task<Json> summary(QString path);

  RestApiClient& m_client;
};

}  // namespace brelmx
