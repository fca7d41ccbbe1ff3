#pragma once

#include <QCoroTask>
#include <QDateTime>
#include <QString>
#include <vector>

#include "features/wallet/crypto/uint256.h"

namespace brelmx {

class JsonRpcClient;

// One movement of BRELM to or from a wallet, as the token's Transfer event records it.
struct BrelmTransfer {
  QString txHash;
  // The other side: the recipient of a send, the sender of anything received.
  QString counterparty;
  wallet::Uint256 amount;
  bool incoming = false;
  // Paid out by the rewards distributor, or minted: a claim of the user's rewards.
  bool claim = false;
  QDateTime timestamp;
  std::uint64_t block = 0;
  std::uint64_t logIndex = 0;
};

// Reads the token's Transfer events from and to `owner` over the whole chain, newest first
// (both sides of a transfer to oneself are one entry). Fails with the node's error: a history
// that could not be read is not an empty one.
QCoro::Task<std::vector<BrelmTransfer>> readBrelmTransfers(JsonRpcClient& client, QString token, QString owner,
                                                           QString rewardsDistributor);

}  // namespace brelmx
