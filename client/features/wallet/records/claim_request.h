#pragma once

#include <QString>

#include "features/wallet/crypto/bytes.h"
#include "features/wallet/crypto/uint256.h"

namespace brelmx {

// The arguments of the rewards distributor's `claim`, in their order, as the server's voucher gave them.
struct ClaimRequest {
  QString wallet;
  wallet::Uint256 amount;
  wallet::Uint256 nonce;
  QString rewardType;
  wallet::Uint256 expiresAt;
  wallet::Bytes signature;
};

}  // namespace brelmx
