/*
 * Signs legacy transactions and reads signed ones back. Both ways build on the same six leading
 * fields: the signing hash adds the chain id and two zeros, while the signed form adds v, r and s.
 * Decoding rebuilds the transaction, recomputes its signing hash and recovers the sender from it,
 * so a change in field order must reach all of these.
 */
#include "legacy_transaction.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "rlp.h"

namespace brelmx::wallet {

namespace {

Bytes rlpUint(const Uint256& value) { return rlpEncodeBytes(value.toMinimalBigEndian()); }

// The order is part of the wire format and is shared by the hash and the signed form.
std::vector<Bytes> unsignedFields(const LegacyTransaction& tx) {
    return {rlpUint(tx.nonce), rlpUint(tx.gasPrice), rlpUint(tx.gasLimit), rlpEncodeBytes(tx.to.bytes()), rlpUint(tx.value), rlpEncodeBytes(tx.data)};
}

// A canonical RLP integer: no leading zero byte, at most 32 bytes.
std::optional<Uint256> readUint(const RlpItem& item) {
    if (item.isList() || (!item.bytes().empty() && item.bytes()[0] == 0)) return std::nullopt;
    return Uint256::fromBigEndian(item.bytes());
}

} // namespace

Hash256 LegacyTransaction::signingHash() const {
    auto fields = unsignedFields(*this);
    fields.push_back(rlpUint(chainId));
    fields.push_back(rlpUint(Uint256()));
    fields.push_back(rlpUint(Uint256()));
    return keccak256(rlpEncodeList(fields));
}

Bytes LegacyTransaction::sign(const Secp256k1Key& key) const {
    const RecoverableSignature signature = key.sign(signingHash());
    // Checked arithmetic refuses a chain id whose v would not fit in 256 bits instead of wrapping.
    // Chain id 1 with recovery id 1 gives 2 + 35 + 1 = 38.
    const auto twice = chainId.checkedMul(Uint256(2));
    const auto v = twice ? twice->checkedAdd(Uint256(35 + static_cast<std::uint64_t>(signature.recoveryId))) : std::nullopt;
    if (!v) throw std::invalid_argument("chain id too large for EIP-155");
    auto fields = unsignedFields(*this);
    fields.push_back(rlpUint(*v));
    fields.push_back(rlpUint(*Uint256::fromBigEndian(signature.r)));
    fields.push_back(rlpUint(*Uint256::fromBigEndian(signature.s)));
    return rlpEncodeList(fields);
}

std::optional<DecodedLegacyTransaction> decodeSignedLegacyTransaction(ByteView raw) {
    const auto root = rlpDecode(raw);
    if (!root || !root->isList() || root->list().size() != 9) return std::nullopt;
    const auto& f = root->list();
    std::vector<Uint256> numbers;
    // Fields 3 and 5 are byte strings and are skipped, so numbers holds nonce, gasPrice, gasLimit,
    // value, v, r and s at 0 to 6.
    for (std::size_t i : {0, 1, 2, 4, 6, 7, 8}) {
        const auto n = readUint(f[i]);
        if (!n) return std::nullopt;
        numbers.push_back(*n);
    }
    if (f[3].isList() || f[3].bytes().size() != 20 || f[5].isList()) return std::nullopt;
    std::array<std::uint8_t, 20> to{};
    std::copy(f[3].bytes().begin(), f[3].bytes().end(), to.begin());
    const Uint256& v = numbers[4];
    // 37 is chain id 1 with recovery id 0; 35 and 36 would mean chain id 0. The bound also keeps
    // the subtraction below from going under zero.
    if (v < Uint256(37)) return std::nullopt;
    std::uint32_t recoveryId = 0;
    // Undoes the formula in sign: v = 38 leaves 3, which halves to chain id 1 with remainder 1 as
    // the recovery id.
    const Uint256 chainId = v.checkedSub(Uint256(35))->dividedBy(2, &recoveryId);
    LegacyTransaction tx{numbers[0], numbers[1], numbers[2], EthAddress::fromBytes(to), numbers[3], f[5].bytes(), chainId};
    RecoverableSignature signature;
    signature.r = numbers[5].toBigEndian();
    signature.s = numbers[6].toBigEndian();
    signature.recoveryId = static_cast<int>(recoveryId);
    const auto sender = recoverSigner(tx.signingHash(), signature);
    if (!sender) return std::nullopt;
    return DecodedLegacyTransaction{std::move(tx), *sender};
}

} // namespace brelmx::wallet
