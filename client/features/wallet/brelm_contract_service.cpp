/*
 * Reads balances and gas prices from an Ethereum node over JSON-RPC, and signs and sends token
 * transfers and reward claims. Balance and price reads answer none on failure, and a failed gas
 * estimate becomes a fallback. Both kinds of send encode their call data first and then share
 * sendContractCall, which picks the nonce, signs, sends and sorts the outcome into submitted,
 * failed or unknown. A submitted or unknown hash can go to waitForConfirmation, whose receipt
 * receiptSucceeded judges. The node client and the table of next nonces belong to the instance, so
 * only sends through the same instance are kept from sharing a nonce.
 */
#include "features/wallet/brelm_contract_service.h"

#include <array>
#include <stdexcept>
#include <utility>

#include "core/config/environment_config.h"
#include "core/config/owner_settings.h"
#include "core/utils/console.h"
#include "features/wallet/chain_address.h"
#include "features/wallet/crypto/abi_codec.h"
#include "features/wallet/crypto/hex_codec.h"
#include "features/wallet/crypto/keccak256.h"
#include "features/wallet/crypto/legacy_transaction.h"
#include "features/wallet/json_rpc_client.h"

namespace brelmx {

namespace {

using wallet::Uint256;

void contractSay(const QString& line) { printConsoleLine(QStringLiteral("BrelmContractService: ") + line); }

// JSON-RPC writes quantities as hex strings, so "0x5208" is 21000; a plain JSON number is refused.
// A malformed answer raises the same exception type as an unreachable node, with the method name
// in front.
Uint256 quantityOrThrow(const nlohmann::json& value, const char* what) {
  const auto number = value.is_string() ? Uint256::fromQuantity(value.get<std::string>()) : std::nullopt;
  if (!number) throw JsonRpcUnreachable(std::string(what) + ": the answer is not a quantity");
  return *number;
}

const nlohmann::json noParams = nlohmann::json::array();

nlohmann::json callObject(const wallet::EthAddress& to, const wallet::Bytes& data) {
  // Each inner pair starts with a string, which makes the JSON library build an object here and
  // not an array. No sender is included; callers whose result depends on one add "from"
  // themselves.
  return {{"to", to.lowerHex()}, {"data", wallet::toHex(data)}};
}

}  // namespace

// Goes with the unknown status only: the first transaction may still be mined, so sending again
// could pay twice.
const QString BrelmContractService::unknownOutcomeText =
    QStringLiteral("The network did not confirm the transaction in time. Check your history before sending again.");

BrelmContractConfig BrelmContractConfig::fromEnvironment() { return forDeployment(EnvironmentConfig::current(), OwnerSettings::installed()); }

BrelmContractConfig BrelmContractConfig::forDeployment(Environment environment, const OwnerSettings& settings) {
  // A development override wins when it has text; otherwise the owner's setting applies.
  const auto value = [&](const char* variable, const char* key) {
    const QString override = EnvironmentConfig::developmentOverride(variable, environment);
    return override.isEmpty() ? settings.text(QString::fromLatin1(key)) : override;
  };
  BrelmContractConfig config;
  // A development build without the demo's chain asks a local node, never the real chain.
  const QString rpcOverride = EnvironmentConfig::developmentOverride("BRELMX_CHAIN_RPC_URL", environment);
  // Differs from the two addresses below: without an override, development uses the local node
  // here, while the addresses fall back to the owner's settings in every environment.
  config.rpcUrl = QUrl(!rpcOverride.isEmpty()                         ? rpcOverride
                       : environment == Environment::development ? QStringLiteral("http://127.0.0.1:8545")
                                                                  : settings.text(QStringLiteral("chain_rpc_origin")));
  config.tokenAddress = value("BRELMX_BRELM_TOKEN_ADDRESS", "brelm_token_address");
  config.rewardsDistributorAddress = value("BRELMX_REWARDS_DISTRIBUTOR_ADDRESS", "rewards_distributor_address");
  return config;
}

BrelmContractService::BrelmContractService(BrelmContractConfig config, Clock& clock) : m_config(std::move(config)), m_clock(clock) {}

// Ends the lifetime watched by sends and receipt polling, which can be suspended for a long time.
BrelmContractService::~BrelmContractService() { m_lifetime.end(); }

// Built on the first request and then kept, so all calls of this instance share one client.
JsonRpcClient& BrelmContractService::client() {
  if (!m_client) m_client = std::make_unique<JsonRpcClient>(m_config.rpcUrl, m_config.rpcTimeout);
  return *m_client;
}

// The amount is in wei, as of the node's latest block. None means the balance is unknown and must
// not be shown as zero.
QCoro::Task<std::optional<Uint256>> BrelmContractService::getEthBalance(QString address) {
  QString failure;
  try {
    // Checked inside the try, so a malformed address also ends as a logged none and not as an
    // exception.
    const auto owner = addressOrThrow(address, "the account");
    const nlohmann::json params = {owner.lowerHex(), "latest"};
    const auto answer = co_await client().call(QStringLiteral("eth_getBalance"), params);
    co_return quantityOrThrow(answer, "eth_getBalance");
  } catch (const std::exception& error) {
    failure = QString::fromStdString(error.what());
  }
  contractSay(QStringLiteral("Failed to get ETH balance: ") + failure);
  co_return std::nullopt;
}

// Asks the token contract through eth_call, which runs the function on the node without a
// transaction, a signature or a fee.
QCoro::Task<std::optional<Uint256>> BrelmContractService::getBrelmBalance(QString address) {
  QString failure;
  try {
    const auto owner = addressOrThrow(address, "the account");
    const auto token = addressOrThrow(m_config.tokenAddress, "the token contract");
    // The call data is the 4-byte selector followed by the address padded to 32 bytes, 36 bytes in
    // all.
    const auto data = wallet::abiEncodeCall("balanceOf(address)", {owner});
    const nlohmann::json params = {callObject(token, data), "latest"};
    const auto answer = co_await client().call(QStringLiteral("eth_call"), params);
    // A non-string answer, bad hex and bytes that do not decode all end as an empty optional, so
    // the single check below covers the three.
    const auto bytes = answer.is_string() ? wallet::fromHex(answer.get<std::string>()) : std::nullopt;
    const auto balance = bytes ? wallet::abiDecodeUint256(*bytes) : std::nullopt;
    if (!balance) throw JsonRpcUnreachable("balanceOf: the answer is not one uint256");
    co_return balance;
  } catch (const std::exception& error) {
    failure = QString::fromStdString(error.what());
  }
  contractSay(QStringLiteral("Failed to get BRELM balance: ") + failure);
  co_return std::nullopt;
}

// Has no catch of its own: unlike the balance reads, an exception raised while reading reaches the
// caller.
QCoro::Task<std::vector<BrelmTransfer>> BrelmContractService::getTransactionHistory(QString address) {
  contractSay(QStringLiteral("getTransactionHistory for ") + address);
  std::vector<BrelmTransfer> transfers =
      co_await readBrelmTransfers(client(), m_config.tokenAddress, address, m_config.rewardsDistributorAddress);
  co_return transfers;
}

// Any failure, from a bad address to an overflowing fee, gives the fallback estimate and a log
// line, so the caller cannot tell from an exception that the node did not answer.
QCoro::Task<GasEstimate> BrelmContractService::estimateTransferGas(QString from, QString to, Uint256 amount) {
  QString failure;
  try {
    const auto sender = addressOrThrow(from, "the sender");
    const auto token = addressOrThrow(m_config.tokenAddress, "the token contract");
    const auto data = wallet::abiEncodeCall("transfer(address,uint256)", {addressOrThrow(to, "the recipient"), amount});
    auto request = callObject(token, data);
    // The node runs the transfer as this account. Without a sender it would test a different
    // account's token balance, and the estimate would say nothing about this one.
    request["from"] = sender.lowerHex();
    // Spelled json::array because plain braces around a single JSON value can be taken by some
    // compilers as a copy of that value, not as a one-item list.
    const nlohmann::json params = nlohmann::json::array({request});
    const auto gas = co_await client().call(QStringLiteral("eth_estimateGas"), params);
    const auto price = co_await client().call(QStringLiteral("eth_gasPrice"), noParams);
    const Uint256 gasLimit = quantityOrThrow(gas, "eth_estimateGas");
    const Uint256 gasPrice = quantityOrThrow(price, "eth_gasPrice");
    // A limit of 60000 at 20 gwei makes a total of 0.0012 ETH. The product is checked because a
    // wrapped one would show a tiny fee.
    const auto total = gasLimit.checkedMul(gasPrice);
    if (!total) throw std::overflow_error("the fee does not fit 256 bits");
    co_return GasEstimate{gasLimit, *total, gasPrice};
  } catch (const std::exception& error) {
    failure = QString::fromStdString(error.what());
  }
  contractSay(QStringLiteral("Failed to estimate transfer gas: ") + failure);
  co_return GasEstimate::fallback();
}

// None on failure, so a caller such as the wallet's balance read can treat the fee as unknown
// instead of free.
QCoro::Task<std::optional<Uint256>> BrelmContractService::getGasPrice() {
  QString failure;
  try {
    const auto price = co_await client().call(QStringLiteral("eth_gasPrice"), noParams);
    co_return quantityOrThrow(price, "eth_gasPrice");
  } catch (const std::exception& error) {
    failure = QString::fromStdString(error.what());
  }
  contractSay(QStringLiteral("Failed to get gas price: ") + failure);
  co_return std::nullopt;
}

// Addresses and call data are prepared first, so a bad recipient is reported as failed before a
// nonce is taken or anything is signed.
QCoro::Task<TransactionResult> BrelmContractService::transferBrelm(QString to, Uint256 amount, wallet::Secp256k1Key key,
                                                                   std::optional<GasEstimate> shown) {
  std::optional<wallet::EthAddress> token;
  wallet::Bytes data;
  try {
    token = addressOrThrow(m_config.tokenAddress, "the token contract");
    data = wallet::abiEncodeCall("transfer(address,uint256)", {addressOrThrow(to, "the recipient"), amount});
  } catch (const std::exception& error) {
    contractSay(QStringLiteral("Transfer failed: ") + QString::fromStdString(error.what()));
    co_return TransactionResult{QString(), TransactionResult::Status::failed, parseError(QString::fromStdString(error.what()))};
  }
  // With an estimate the limit and price shown to the user are the ones signed, even if the node's
  // price has moved since. Without one the fixed limit applies and sendContractCall asks for the
  // price.
  const Uint256 gasLimit = shown ? shown->gasLimit : Uint256(transferGasLimit);
  const std::optional<Uint256> gasPrice = shown ? std::optional<Uint256>(shown->gasPrice) : std::nullopt;
  auto result = co_await sendContractCall(QStringLiteral("Transfer"), *token, std::move(data), gasLimit, gasPrice,
                                          std::move(key), false);
  co_return result;
}

QCoro::Task<TransactionResult> BrelmContractService::claimRewards(ClaimRequest request, wallet::Secp256k1Key key) {
  std::optional<wallet::EthAddress> distributor;
  wallet::Bytes data;
  try {
    distributor = addressOrThrow(m_config.rewardsDistributorAddress, "the rewards distributor");
    // The ABI encodes a string just like dynamic bytes, as a length and then the content, so the
    // reward type travels as its UTF-8 bytes.
    const auto rewardType = request.rewardType.toStdString();
    // The selector is the first 4 bytes of the Keccak-256 hash of this text, so even an added
    // space would address another function. The values below must keep the order of the types
    // named here.
    data = wallet::abiEncodeCall("claim(address,uint256,uint256,string,uint256,bytes)",
                                 {addressOrThrow(request.wallet, "the claiming wallet"), request.amount, request.nonce,
                                  wallet::AbiDynamicBytes{wallet::Bytes(rewardType.begin(), rewardType.end())}, request.expiresAt,
                                  wallet::AbiDynamicBytes{request.signature}});
  } catch (const std::exception& error) {
    contractSay(QStringLiteral("Claim failed: ") + QString::fromStdString(error.what()));
    co_return TransactionResult{QString(), TransactionResult::Status::failed, parseError(QString::fromStdString(error.what()))};
  }
  // The final true asks for a trial run first, so a claim the contract would refuse is found
  // before any gas is spent on it.
  auto result = co_await sendContractCall(QStringLiteral("Claim"), *distributor, std::move(data), Uint256(claimGasLimit),
                                          std::nullopt, std::move(key), true);
  co_return result;
}

// Works in two stages: everything up to the signature, where a failure means nothing was sent, and
// the sending itself, where a missing answer leaves the outcome open. Failures come back as a
// result with a status and a text for the user.
QCoro::Task<TransactionResult> BrelmContractService::sendContractCall(QString what, wallet::EthAddress contract,
                                                                      wallet::Bytes data, Uint256 gasLimit,
                                                                      std::optional<Uint256> gasPrice,
                                                                      wallet::Secp256k1Key key, bool simulate) {
  const auto watch = m_lifetime.watch();
  QString failure;
  wallet::Bytes raw;
  const std::string sender = key.address().lowerHex();
  std::optional<Uint256> reserved;
  try {
    if (simulate) {
      auto request = callObject(contract, data);
      request["from"] = sender;
      const nlohmann::json params = {request, "latest"};
      // The answer is not used; what matters is whether the call throws. If it does, the nonce is
      // not yet taken and nothing is sent.
      co_await client().call(QStringLiteral("eth_call"), params);
      watch.ensureAlive();
    }
    if (!gasPrice) {
      const auto price = co_await client().call(QStringLiteral("eth_gasPrice"), noParams);
      watch.ensureAlive();
      gasPrice = quantityOrThrow(price, "eth_gasPrice");
    }
    // "pending" also counts transactions waiting in the node's pool, so a send that follows an
    // unmined one does not get the same nonce.
    const nlohmann::json nonceParams = {sender, "pending"};
    const auto pending = co_await client().call(QStringLiteral("eth_getTransactionCount"), nonceParams);
    watch.ensureAlive();
    Uint256 nonce = quantityOrThrow(pending, "eth_getTransactionCount");
    // Taken with no wait in between, so a send started meanwhile takes the next one.
    if (const auto next = m_nextNonce.find(sender); next != m_nextNonce.end() && next->second > nonce) nonce = next->second;
    // If the node says 7 while the table holds 9, this send uses 9 and the table moves to 10. If
    // the table holds 7 or less, the node's 7 is used and 8 is noted.
    m_nextNonce[sender] = *nonce.checkedAdd(1);
    reserved = nonce;
    // The chain id is part of what is signed, which ties the transaction to that chain. The
    // contract is the recipient, and the tokens move through the call data.
    raw = wallet::LegacyTransaction{nonce, *gasPrice, gasLimit, contract, Uint256(), data, m_config.chainId}
              .sign(key);
  } catch (const std::exception& error) {
    failure = QString::fromStdString(error.what());
  }
  // Once sent, a missing answer does not mean the call failed: it may still be mined.
  bool outcomeUnknown = false;
  // Skipped when preparation failed, as there are no signed bytes to send; that failure goes
  // straight to the failed result at the end.
  if (failure.isEmpty()) {
    try {
      const nlohmann::json params = nlohmann::json::array({wallet::toHex(raw)});
      const auto hash = co_await client().call(QStringLiteral("eth_sendRawTransaction"), params);
      watch.ensureAlive();
      // Thrown as unreachable on purpose: the bytes have already gone out, so a strange answer
      // must end as unknown and not as failed.
      if (!hash.is_string()) throw JsonRpcUnreachable("eth_sendRawTransaction: the answer is not a hash");
      co_return TransactionResult{QString::fromStdString(hash.get<std::string>()), TransactionResult::Status::submitted, std::nullopt};
    } catch (const JsonRpcUnreachable& error) {
      // This handler must stand before the general one to be reached. The nonce stays taken,
      // because the transaction may be in the pool and a second one with the same nonce would
      // compete with it.
      failure = QString::fromStdString(error.what());
      outcomeUnknown = true;
    } catch (const std::exception& error) {
      // With nonce 9 reserved and the table at 10, the table goes back to 9. At 11 a later send
      // already holds 10, and the table is left alone.
      failure = QString::fromStdString(error.what());
      // The node refused it: the nonce is free again unless a later send took the next one.
      if (const auto next = m_nextNonce.find(sender); reserved && next != m_nextNonce.end() && next->second == *reserved->checkedAdd(1))
        next->second = *reserved;
    }
  }
  if (outcomeUnknown) {
    contractSay(what + QStringLiteral(" outcome unknown: ") + failure);
    // The hash the node would have answered: the receipt can still be looked up by it.
    const QString hash = QString::fromStdString(wallet::toHex(wallet::keccak256(raw)));
    // Carries a hash although the node gave none, so the caller can go on with
    // waitForConfirmation.
    co_return TransactionResult{hash, TransactionResult::Status::unknown, unknownOutcomeText};
  }
  // Both a failed preparation and a refusal by the node end here. The log keeps the raw cause,
  // while the caller gets the text chosen by parseError.
  contractSay(what + QStringLiteral(" failed: ") + failure);
  co_return TransactionResult{QString(), TransactionResult::Status::failed, parseError(failure)};
}

// Polls until a receipt appears or the attempts run out; a failed request uses up an attempt like
// an empty answer. None means not seen yet, not failed, and a receipt may still belong to a
// reverted transaction.
QCoro::Task<std::optional<nlohmann::json>> BrelmContractService::waitForConfirmation(QString txHash) {
  const auto watch = m_lifetime.watch();
  for (int attempt = 0; attempt < receiptAttempts; ++attempt) {
    try {
      const nlohmann::json params = nlohmann::json::array({txHash.toStdString()});
      const auto receipt = co_await client().call(QStringLiteral("eth_getTransactionReceipt"), params);
      watch.ensureAlive();
      // The node answers null until the transaction is in a block, so only an object ends the
      // wait.
      if (receipt.is_object()) co_return receipt;
    } catch (const std::exception& error) {
      // Checked before logging, so the end of the service leaves the loop here and is not treated
      // as one more failed request.
      watch.ensureAlive();
      contractSay(QStringLiteral("Error checking receipt: ") + QString::fromStdString(error.what()));
    }
    co_await m_clock.sleep(receiptPause);
    watch.ensureAlive();
  }
  co_return std::nullopt;
}

// "0x1" is success and "0x0" a revert. A missing, non-string or unreadable status counts as not
// succeeded, because an empty optional does not equal 1.
bool BrelmContractService::receiptSucceeded(const nlohmann::json& receipt) {
  const auto status = receipt.find("status");
  return status != receipt.end() && status->is_string() && Uint256::fromQuantity(status->get<std::string>()) == Uint256(1);
}

// Turns a raw node or contract message into a text for the user; anything the table does not know
// gets the general one.
QString BrelmContractService::parseError(const QString& failure) {
  // The array size must match the rows: a spare row would hold null pointers instead of a search
  // text.
  static const std::array<std::pair<const char*, const char*>, 8> table = {{
      {"insufficient funds", "Insufficient ETH for gas fees"},
      {"nonce", "Transaction nonce error. Please try again."},
      {"rejected", "Transaction was rejected"},
      {"denied", "Transaction was rejected"},
      {"paused", "Contract is temporarily paused"},
      {"daily limit", "Daily claim limit exceeded"},
      {"expired", "Claim has expired. Please request a new one."},
      {"invalid signature", "Invalid claim signature"},
  }};
  // The first match wins, so the row order matters: a message with both "nonce" and "expired" gets
  // the nonce text. Case counts too, so a search text must be written just as it appears in the
  // failure.
  for (const auto& [needle, text] : table) {
    if (failure.contains(QLatin1String(needle), Qt::CaseSensitive)) return QString::fromLatin1(text);
  }
  return QStringLiteral("Transaction failed. Please try again.");
}

}  // namespace brelmx
