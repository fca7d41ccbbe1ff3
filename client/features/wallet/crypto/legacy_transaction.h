#pragma once
// A legacy (gas-price) transaction signed with EIP-155 replay protection, and its reading back.
#include <optional>

#include "bytes.h"
#include "eth_address.h"
#include "keccak256.h"
#include "secp256k1_key.h"
#include "uint256.h"

namespace brelmx::wallet {

struct LegacyTransaction {
    Uint256 nonce;
    Uint256 gasPrice;
    Uint256 gasLimit;
    EthAddress to;
    Uint256 value;
    Bytes data;
    Uint256 chainId;

    // keccak256 of rlp([nonce, gasPrice, gasLimit, to, value, data, chainId, 0, 0]).
    Hash256 signingHash() const;
    // rlp([nonce, gasPrice, gasLimit, to, value, data, v, r, s]) with v = chainId * 2 + 35 + recovery id.
    Bytes sign(const Secp256k1Key& key) const;
};

struct DecodedLegacyTransaction {
    LegacyTransaction transaction;
    EthAddress sender;
};

// Reads a signed EIP-155 transaction back and recovers its sender; none for anything else
// (a pre-EIP-155 v, a contract creation, non-canonical integers, a signature that recovers nothing).
std::optional<DecodedLegacyTransaction> decodeSignedLegacyTransaction(ByteView raw);

} // namespace brelmx::wallet
