/*
 * Hashes the ABI-encoded terms, wraps that hash as a signed Ethereum message and signs the result
 * as 65 bytes.
 */
#include "claim_voucher.h"

#include <string>

#include "abi_codec.h"

namespace brelmx::wallet {

Hash256 claimVoucherDigest(const ClaimVoucherTerms& terms) {
    const Hash256 type = keccak256(terms.rewardType);
    const Bytes encoded = abiEncode({terms.wallet, terms.amount, terms.nonce, *Uint256::fromBigEndian(type), terms.expiresAt,
                                     terms.chainId, terms.distributor});
    const Hash256 inner = keccak256(encoded);
    Bytes prefixed;
    // The literal is split because a hex escape takes every hex digit after it, and the E of
    // Ethereum would be read as one.
    const std::string prefix = "\x19" "Ethereum Signed Message:\n32";
    prefixed.insert(prefixed.end(), prefix.begin(), prefix.end());
    prefixed.insert(prefixed.end(), inner.begin(), inner.end());
    return keccak256(prefixed);
}

Bytes signClaimVoucher(const Secp256k1Key& signer, const ClaimVoucherTerms& terms) {
    const RecoverableSignature signature = signer.sign(claimVoucherDigest(terms));
    Bytes out(signature.r.begin(), signature.r.end());
    out.insert(out.end(), signature.s.begin(), signature.s.end());
    // Recovery id 0 becomes 27 and 1 becomes 28.
    out.push_back(static_cast<std::uint8_t>(27 + signature.recoveryId));
    return out;
}

} // namespace brelmx::wallet
