#pragma once

#include <QCoroTask>
#include <QString>

#include "data/api/rest/rest_api_client.h"

namespace brelmx {

// The backend's reward endpoints the claim provider calls; each answer is its "data" object when
// it holds one, else the whole body. Failures of the REST client pass unchanged.
class RewardsApi {
 public:
  using Json = RestApiClient::Json;

  explicit RewardsApi(RestApiClient& client) : m_client(client) {}

  QCoro::Task<Json> getClaimableRewards();
  QCoro::Task<Json> getClaimOptions();
  QCoro::Task<Json> claimGasless(QString walletAddress, double amount);
  QCoro::Task<Json> claimAsCredits(double amount);

 private:
  RestApiClient& m_client;
};

}  // namespace brelmx
