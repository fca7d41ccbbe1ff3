#pragma once

#include <QCoroTask>
#include <QString>
#include <QUrl>
#include <chrono>
#include <memory>
#include <optional>

#include <map>
#include <nlohmann/json.hpp>

#include "core/config/environment.h"
#include "core/utils/clock.h"
#include "core/utils/lifetime.h"
#include "features/wallet/brelm_transfer_log.h"
#include "features/wallet/records/claim_request.h"
#include "features/wallet/crypto/secp256k1_key.h"
#include "features/wallet/crypto/uint256.h"

namespace brelmx {

class JsonRpcClient;
class OwnerSettings;

// Where the chain and the two contracts are (settings; development: the local chain).
struct BrelmContractConfig {
  QUrl rpcUrl;
  QString tokenAddress;
  QString rewardsDistributorAddress;
  std::uint64_t chainId = 8453;
  std::chrono::milliseconds rpcTimeout{20000};

  // The owner settings (chain_rpc_origin, brelm_token_address, rewards_distributor_address); a
  // development or staging build takes BRELMX_CHAIN_RPC_URL, BRELMX_BRELM_TOKEN_ADDRESS and
  // BRELMX_REWARDS_DISTRIBUTOR_ADDRESS over them; a development build without a node named asks
  // 127.0.0.1:8545.
  static BrelmContractConfig fromEnvironment();
  static BrelmContractConfig forDeployment(Environment environment, const OwnerSettings& settings);
};

struct TransactionResult {
  enum class Status {
    submitted,  // the node accepted it; only its receipt tells whether it succeeded
    failed,     // refused before or by the node
    unknown,    // sent, but no answer came: it may still be mined (`txHash` is computed locally)
  };
  QString txHash;
  Status status = Status::failed;
  std::optional<QString> error;
  bool success() const { return status == Status::submitted; }
};

struct GasEstimate {
  wallet::Uint256 gasLimit;
  wallet::Uint256 totalCostWei;
  // The price per gas the total was reckoned at; a transfer confirmed on it is signed with it.
  wallet::Uint256 gasPrice;
  double totalCostEth() const { return totalCostWei.toDouble() / 1e18; }
  double estimatedFeeUsd() const { return totalCostEth() * 3000; }
  // 65000 gas at 0.1 gwei.
  static GasEstimate fallback() { return {65000, 6500000000000ULL, 100000000ULL}; }
};

// The client's only writer to the chain: balances, the token transfer and its estimate, reward
// claims and their receipts, and the wallet's transfer history.
class BrelmContractService {
 public:
  static constexpr std::uint64_t transferGasLimit = 100000;
  static constexpr std::uint64_t claimGasLimit = 200000;
  static constexpr int receiptAttempts = 30;
  static constexpr std::chrono::milliseconds receiptPause{2000};

  explicit BrelmContractService(BrelmContractConfig config = BrelmContractConfig::fromEnvironment(),
                                Clock& clock = Clock::current());
  ~BrelmContractService();

  // None when the node could not be asked or answered nonsense: the balance is unknown, not 0.
  QCoro::Task<std::optional<wallet::Uint256>> getEthBalance(QString address);
  QCoro::Task<std::optional<wallet::Uint256>> getBrelmBalance(QString address);
  // Estimated from the sender's own address, so the node checks its real balance.
  QCoro::Task<GasEstimate> estimateTransferGas(QString from, QString to, wallet::Uint256 amount);
  QCoro::Task<std::optional<wallet::Uint256>> getGasPrice();
  // With `shown`, the fee the user confirmed: signed with its gas limit and price, never the
  // node's price of the moment; without, the node's price and `transferGasLimit`.
  QCoro::Task<TransactionResult> transferBrelm(QString to, wallet::Uint256 amount, wallet::Secp256k1Key key,
                                               std::optional<GasEstimate> shown = std::nullopt);
  QCoro::Task<TransactionResult> claimRewards(ClaimRequest request, wallet::Secp256k1Key key);
  // The wallet's BRELM transfers on the chain, newest first; fails when the node could not be
  // asked, as a history that could not be read is not an empty one.
  QCoro::Task<std::vector<BrelmTransfer>> getTransactionHistory(QString address);
  // The receipt, read up to 30 times 2 s apart; none when none came.
  QCoro::Task<std::optional<nlohmann::json>> waitForConfirmation(QString txHash);
  // True for a receipt whose status says the transaction succeeded on chain.
  static bool receiptSucceeded(const nlohmann::json& receipt);

  // The user's text for a failure's text (case-sensitive, first match wins).
  static QString parseError(const QString& failure);
  static const QString unknownOutcomeText;

 private:
  JsonRpcClient& client();
  // Signs a call of `contract` and sends it; `what` names it in the log ("Transfer", "Claim").
  // With `simulate` the node runs it first, so a call that would revert costs no gas and its
  // reason reaches the user. Without a `gasPrice` the node's is taken.
  QCoro::Task<TransactionResult> sendContractCall(QString what, wallet::EthAddress contract, wallet::Bytes data,
                                                  wallet::Uint256 gasLimit, std::optional<wallet::Uint256> gasPrice,
                                                  wallet::Secp256k1Key key, bool simulate);

  BrelmContractConfig m_config;
  Clock& m_clock;
  std::unique_ptr<JsonRpcClient> m_client;
  // The next nonce each sender may use: two sends started together both read the same pending
  // count, and the node would refuse the second.
  std::map<std::string, wallet::Uint256> m_nextNonce;
  Lifetime m_lifetime;
};

}  // namespace brelmx
