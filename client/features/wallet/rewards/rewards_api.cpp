/*
 * Calls the rewards endpoints through a shared client and hands back JSON, leaving typed parsing
 * to the caller. Each answer passes through the same JsonReader helper before it is returned.
 * Nothing is caught here, so a failed request surfaces where the task is awaited.
 */
#include "features/wallet/rewards/rewards_api.h"

#include "core/utils/json_reader.h"

namespace brelmx {

QCoro::Task<RewardsApi::Json> RewardsApi::getClaimableRewards() {
  const Json answer = co_await m_client.get(QStringLiteral("/rewards/claimable"));
  co_return JsonReader::dataObjectElseWhole(answer);
}

QCoro::Task<RewardsApi::Json> RewardsApi::getClaimOptions() {
  const Json answer = co_await m_client.get(QStringLiteral("/rewards/claim-options"));
  co_return JsonReader::dataObjectElseWhole(answer);
}

QCoro::Task<RewardsApi::Json> RewardsApi::claimGasless(QString walletAddress, double amount) {
  Json body = Json::object();
  body["wallet_address"] = walletAddress.toStdString();
  // Sent as a JSON number from a double, not as an exact decimal string.
  body["amount"] = amount;
  const Json answer = co_await m_client.post(QStringLiteral("/rewards/claim-gasless"), std::move(body));
  co_return JsonReader::dataObjectElseWhole(answer);
}

// Unlike the gasless claim, this request carries no wallet address.
QCoro::Task<RewardsApi::Json> RewardsApi::claimAsCredits(double amount) {
  Json body = Json::object();
  body["amount"] = amount;
  const Json answer = co_await m_client.post(QStringLiteral("/rewards/claim-as-credits"), std::move(body));
  co_return JsonReader::dataObjectElseWhole(answer);
}

}  // namespace brelmx
