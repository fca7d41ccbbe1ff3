#pragma once

#include <QCoroTask>
#include <QString>
#include <QUrlQuery>
#include <optional>

#include "data/api/rest/rest_api_client.h"

namespace brelmx::ledger {

// The ledger's REST calls. Each answer is the "data" object when it holds one, else the whole
// body, which must be an object; the callers read the records. Failures pass on unchanged.
class WalletApi {
 public:
  using Json = RestApiClient::Json;

  explicit WalletApi(RestApiClient& client) : m_client(client) {}

  QCoro::Task<Json> getBalance();
  QCoro::Task<Json> getDetailedBalance();
  QCoro::Task<Json> getActiveStakes();
  QCoro::Task<Json> getStakingTiers();
  QCoro::Task<Json> getTransactions();
  // The detailed balance's seconds, else the older seconds call's answer.
  QCoro::Task<Json> getVPNSecondsBalance();
  // `amount` is the normalised decimal text; the stake id goes into the path as one segment.
  QCoro::Task<Json> stakeTokens(QString amount, qint64 tierId);
  QCoro::Task<Json> unstakeTokens(QString stakeId);
  QCoro::Task<Json> claimStakingBenefits(QString stakeId);
  QCoro::Task<Json> getGiftConfig();
  QCoro::Task<Json> lookupUserForGift(QString identifier);
  QCoro::Task<Json> giftServiceCredits(QString recipientIdentifier, double amount, std::optional<QString> message);
  QCoro::Task<Json> claimAsCredits(double amount);
  QCoro::Task<Json> claimGasless(QString walletAddress, double amount);
  QCoro::Task<Json> getClaimOptions();
  QCoro::Task<Json> getClaimableRewards();

  // The "data" object when the answer holds one, else the answer; a non-object answer fails.
  static Json unwrapData(const Json& answer);

 private:
  QCoro::Task<Json> getData(QString path, QUrlQuery query = {});
  QCoro::Task<Json> postData(QString path, Json body = nullptr);

  RestApiClient& m_client;
};

}  // namespace brelmx::ledger
