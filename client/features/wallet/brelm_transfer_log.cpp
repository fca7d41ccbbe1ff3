/*
 * Rebuilds a wallet's token history from the node's event logs. Two log queries, one by sender and
 * one by recipient, feed a map ordered by chain position, which merges their overlap. A second
 * pass asks for the time of each block involved and turns the map into a list. An answer that does
 * not have the expected shape throws JsonRpcUnreachable, so the caller gets either the complete
 * history or an error.
 */
#include "features/wallet/brelm_transfer_log.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <stdexcept>

#include "features/wallet/chain_address.h"
#include "features/wallet/crypto/abi_codec.h"
#include "features/wallet/crypto/eth_address.h"
#include "features/wallet/crypto/hex_codec.h"
#include "features/wallet/crypto/keccak256.h"
#include "features/wallet/json_rpc_client.h"

namespace brelmx {

namespace {

using wallet::EthAddress;
using wallet::Uint256;

// An address as an indexed event argument: twelve zero bytes, then its twenty.
std::string topicOf(const EthAddress& address) { return "0x000000000000000000000000" + address.lowerHex().substr(2); }

// The address in the last twenty bytes of an indexed argument.
std::optional<EthAddress> addressOfTopic(const nlohmann::json& topic) {
  if (!topic.is_string()) return std::nullopt;
  const std::string text = topic.get<std::string>();
  // 66 characters are "0x" and 64 digits. Starting at 26 skips the prefix and the 24 padding
  // digits, which leaves the 40 digits of the address.
  if (text.size() != 66) return std::nullopt;
  return EthAddress::parse("0x" + text.substr(26));
}

// A quantity of at most 64 bits (block numbers, log indexes, block times).
std::uint64_t numberOrThrow(const nlohmann::json& value, const char* what) {
  const std::string text = value.is_string() ? value.get<std::string>() : std::string();
  // At most 18 characters means at most 16 hex digits, so the conversion below cannot overflow; a
  // bare "0x" is refused as well.
  const bool shaped = text.size() > 2 && text.size() <= 18 && text.starts_with("0x") &&
                      std::all_of(text.begin() + 2, text.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
  if (!shaped) throw JsonRpcUnreachable(std::string(what) + " is not a quantity");
  return std::stoull(text.substr(2), nullptr, 16);
}

}  // namespace

// `client` is held by reference across the awaits, so it must outlive the task; the strings are
// copies.
QCoro::Task<std::vector<BrelmTransfer>> readBrelmTransfers(JsonRpcClient& client, QString token, QString owner,
                                                           QString rewardsDistributor) {
  const EthAddress contract = addressOrThrow(token, "the token contract");
  const EthAddress self = addressOrThrow(owner, "the wallet");
  // Optional, unlike the two above: without a readable distributor the history still loads, and
  // only minted amounts count as claims.
  const std::optional<EthAddress> distributor = EthAddress::parse(rewardsDistributor.trimmed().toStdString());
  const std::string transferTopic = wallet::toHex(wallet::keccak256(std::string_view("Transfer(address,address,uint256)")));
  const std::string selfTopic = topicOf(self);
  const EthAddress zero = EthAddress::fromBytes({});

  // The key is block and log index, so iteration follows chain order and an event returned by both
  // queries is kept once.
  std::map<std::pair<std::uint64_t, std::uint64_t>, BrelmTransfer> found;
  // Topics in one filter must all match and null matches anything, so "from or to the wallet"
  // takes two queries.
  const nlohmann::json filters[] = {nlohmann::json::array({transferTopic, selfTopic}),
                                    nlohmann::json::array({transferTopic, nullptr, selfTopic})};
  for (const nlohmann::json& topics : filters) {
    const nlohmann::json filter{{"address", contract.lowerHex()}, {"fromBlock", "0x0"}, {"toBlock", "latest"},
                                {"topics", topics}};
    const nlohmann::json params = nlohmann::json::array({filter});
    const nlohmann::json logs = co_await client.call(QStringLiteral("eth_getLogs"), params);
    if (!logs.is_array()) throw JsonRpcUnreachable("eth_getLogs: the answer is not a list");
    for (const nlohmann::json& log : logs) {
      const nlohmann::json& t = log.value("topics", nlohmann::json::array());
      // Three topics are the event's signature, the sender and the recipient; the amount is in the
      // data.
      const auto from = t.size() == 3 ? addressOfTopic(t[1]) : std::nullopt;
      const auto to = t.size() == 3 ? addressOfTopic(t[2]) : std::nullopt;
      const auto data = log.value("data", std::string());
      const auto bytes = wallet::fromHex(data);
      const auto amount = bytes ? wallet::abiDecodeUint256(*bytes) : std::nullopt;
      if (!from || !to || !amount) throw JsonRpcUnreachable("eth_getLogs: a Transfer event that does not read");
      BrelmTransfer transfer;
      transfer.txHash = QString::fromStdString(log.value("transactionHash", std::string()));
      transfer.amount = *amount;
      // A transfer to oneself counts as outgoing, with the wallet as its own counterparty, and so
      // is never a claim.
      transfer.incoming = *to == self && *from != self;
      transfer.counterparty = QString::fromStdString((transfer.incoming ? *from : *to).checksummed());
      transfer.claim = transfer.incoming && (*from == zero || (distributor && *from == *distributor));
      transfer.block = numberOrThrow(log.value("blockNumber", nlohmann::json()), "a log's block");
      transfer.logIndex = numberOrThrow(log.value("logIndex", nlohmann::json()), "a log's index");
      found.emplace(std::pair(transfer.block, transfer.logIndex), std::move(transfer));
    }
  }

  // Several transfers may share a block, so each block's time is requested once.
  std::map<std::uint64_t, QDateTime> blockTimes;
  std::vector<BrelmTransfer> transfers;
  for (auto& [position, transfer] : found) {
    if (!blockTimes.contains(transfer.block)) {
      // False asks for transaction hashes instead of full transactions, as only the timestamp is
      // used.
      const nlohmann::json params = nlohmann::json::array({Uint256(transfer.block).toQuantity(), false});
      const nlohmann::json block = co_await client.call(QStringLiteral("eth_getBlockByNumber"), params);
      if (!block.is_object()) throw JsonRpcUnreachable("eth_getBlockByNumber: no such block");
      const std::uint64_t seconds = numberOrThrow(block.value("timestamp", nlohmann::json()), "a block's time");
      blockTimes[transfer.block] = QDateTime::fromSecsSinceEpoch(static_cast<qint64>(seconds), Qt::UTC);
    }
    transfer.timestamp = blockTimes[transfer.block];
    transfers.push_back(std::move(transfer));
  }
  // The map runs oldest first.
  std::reverse(transfers.begin(), transfers.end());
  co_return transfers;
}

}  // namespace brelmx
