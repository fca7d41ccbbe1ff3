// Keccak-256 and the address rules against published vectors (the EIP-55 examples) and
// digests taken from an independent implementation.
#include <gtest/gtest.h>

#include <openssl/evp.h>

#include <string>

#include "features/wallet/crypto/eth_address.h"
#include "features/wallet/crypto/hex_codec.h"
#include "features/wallet/crypto/keccak256.h"

namespace brelmx::wallet {
namespace BRELM_TEST_FILE {

// Compares the Keccak-256 digest, the address parser and the hex codec with fixed strings. Digests
// pass through this helper, which drops the 0x prefix so that they match the bare hex in the
// tables. The address tests lean on the hash as well, because the letter case of a checksummed
// address is derived from a Keccak-256 digest. A broken hash therefore tends to fail both groups,
// and the digest test is the one to read first.
std::string hexOf(const Hash256& h) { return toHex(h, false); }

TEST(Keccak256, MatchesKnownDigestsAcrossBlockEdges) {
    struct Case { std::string input; const char* digest; };
    // Keccak-256 absorbs 136 bytes per block. 135 bytes leave one byte, which must hold both the
    // first and the last padding bit; 136 fill the block, so the padding needs a second one; 300
    // take two full blocks plus 28 bytes.
    const Case cases[] = {
        {"", "c5d2460186f7233c927e7db2dcc703c0e500b653ca82273b7bfad8045d85a470"},
        {"abc", "4e03657aea45a94fc7d47ba826c8d667c0d1e6e33a64a036ec44f58fa12d6c45"},
        {std::string(135, 'a'), "34367dc248bbd832f4e3e69dfaac2f92638bd0bbd18f2912ba4ef454919cf446"},
        {std::string(136, 'a'), "a6c4d403279fe3e0af03729caada8374b5ca54d8065329a3ebcaeb4b60aa386e"},
        {std::string(300, 'a'), "5b7e0e47a96f32a88b4f14ca177982790807c40e1a105742ba0fc1babe1ef826"},
        {"transfer(address,uint256)", "a9059cbb2ab09eb219583f4a59a5d0623ade346d962bcd4e46b11da047c9049b"},
    };
    for (const auto& c : cases) EXPECT_EQ(hexOf(keccak256(c.input)), c.digest) << c.input.size() << " bytes";
}

TEST(Keccak256, IsNotSha3) {
    unsigned char sha3[32];
    unsigned int length = 0;
    ASSERT_EQ(EVP_Digest("", 0, sha3, &length, EVP_sha3_256(), nullptr), 1);
    EXPECT_EQ(toHex(ByteView(sha3, length), false), "a7ffc6f8bf1ed76651c14756a061d662f580ff4de43b49fa82d80a4b80f8434a");
    // SHA3-256 runs the same permutation with different padding bits, so even the empty input
    // tells the two apart.
    EXPECT_NE(hexOf(keccak256("")), toHex(ByteView(sha3, length), false));
}

TEST(EthAddress, ClassifiesTheEip55Examples) {
    using F = EthAddress::Form;
    struct Case { const char* text; F form; };
    // Addresses in one case carry no checksum, hence their own form. Several invalid rows keep the
    // total length at 42, such as the one without 0x and the one with a leading space, so a length
    // check alone cannot pass them.
    const Case cases[] = {
        {"0x5aAeb6053F3E94C9b9A09f33669435E7Ef1BeAed", F::Checksummed},
        {"0xfB6916095ca1df60bB79Ce92cE3Ea74c37c5d359", F::Checksummed},
        {"0xdbF03B407c01E7cD3CBea99509d93f8DDDC8C6FB", F::Checksummed},
        {"0xD1220A0cf47c7B9Be7A2E6BA89F429762e7b9aDb", F::Checksummed},
        {"0x52908400098527886E0F7030069857D2E4169EE7", F::SingleCase},
        {"0xde709f2102306220921060314715629080e2fb77", F::SingleCase},
        // One letter's case flipped.
        {"0x5aAeb6053F3E94C9b9A09f33669435E7Ef1BeAeD", F::BadChecksum},
        {"0x5AAeb6053F3E94C9b9A09f33669435E7Ef1BeAed", F::BadChecksum},
        {"0X5aAeb6053F3E94C9b9A09f33669435E7Ef1BeAed", F::Invalid},
        {"5aAeb6053F3E94C9b9A09f33669435E7Ef1BeAed00", F::Invalid},
        {"0x5aAeb6053F3E94C9b9A09f33669435E7Ef1BeAe", F::Invalid},
        {"0x5aAeb6053F3E94C9b9A09f33669435E7Ef1BeAed0", F::Invalid},
        {"0x5aAeb6053F3E94C9b9A09f33669435E7Ef1BeAeg", F::Invalid},
        {" 0x5aAeb6053F3E94C9b9A09f33669435E7Ef1BeAe", F::Invalid},
        {"", F::Invalid},
    };
    for (const auto& c : cases) EXPECT_EQ(EthAddress::classify(c.text), c.form) << c.text;
}

TEST(EthAddress, ParsesToTheChecksummedForm) {
    const auto lower = EthAddress::parse("0xfb6916095ca1df60bb79ce92ce3ea74c37c5d359");
    ASSERT_TRUE(lower);
    EXPECT_EQ(lower->checksummed(), "0xfB6916095ca1df60bB79Ce92cE3Ea74c37c5d359");
    EXPECT_EQ(lower->lowerHex(), "0xfb6916095ca1df60bb79ce92ce3ea74c37c5d359");
    EXPECT_EQ(toChecksumAddress("0xD1220A0CF47C7B9BE7A2E6BA89F429762E7B9ADB"), "0xD1220A0cf47c7B9Be7A2E6BA89F429762e7b9aDb");
    // Parsing refuses a wrong checksum, whereas single-case input is accepted and given its
    // checksum.
    EXPECT_FALSE(EthAddress::parse("0x5aAeb6053F3E94C9b9A09f33669435E7Ef1BeAeD"));
    EXPECT_FALSE(toChecksumAddress("0x123"));
}

TEST(HexCodec, ReadsStrictlyAndWritesLowerCase) {
    EXPECT_EQ(fromHex("0x00fFaB"), (Bytes{0x00, 0xff, 0xab}));
    // Empty text is a success with no bytes, distinct from the refusals below.
    EXPECT_EQ(fromHex(""), Bytes{});
    EXPECT_FALSE(fromHex("0x0"));
    EXPECT_FALSE(fromHex("zz"));
    EXPECT_FALSE(fromHex("0X00"));
    EXPECT_EQ(toHex(Bytes{1, 0xab}), "0x01ab");
}

}  // namespace BRELM_TEST_FILE
} // namespace brelmx::wallet
