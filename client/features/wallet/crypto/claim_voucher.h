#pragma once
// The digest a claim voucher's signature covers and its signature: what the rewards distributor
// recovers with ecrecover. The digest binds the chain and the distributor, so a voucher cannot be
// replayed on another chain or contract.
#include <string_view>

#include "bytes.h"
#include "eth_address.h"
#include "secp256k1_key.h"
#include "uint256.h"

namespace brelmx::wallet {

struct ClaimVoucherTerms {
    EthAddress wallet;
    Uint256 amount;
    Uint256 nonce;
    std::string_view rewardType;
    Uint256 expiresAt;
    Uint256 chainId;
    EthAddress distributor;
};

// keccak256("\x19Ethereum Signed Message:\n32" ++ keccak256(abi.encode(wallet, amount, nonce,
// keccak256(rewardType), expiresAt, chainId, distributor))).
Hash256 claimVoucherDigest(const ClaimVoucherTerms& terms);
// r, s and v (27 or 28): 65 bytes.
Bytes signClaimVoucher(const Secp256k1Key& signer, const ClaimVoucherTerms& terms);

} // namespace brelmx::wallet
