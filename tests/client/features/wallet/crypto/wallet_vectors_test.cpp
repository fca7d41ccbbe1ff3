// The key path, signing and encodings against published vectors: BIP-39 (the "abandon ... about"
// phrase), BIP-32 test vector 1, the EIP-155 example transaction, RLP's examples, RFC 7914's
// PBKDF2-HMAC-SHA-256 and call data produced by an independent ABI encoder.
#include <gtest/gtest.h>

#include <string>

#include "features/wallet/crypto/abi_codec.h"
#include "features/wallet/crypto/bip32_derivation.h"
#include "features/wallet/crypto/bip39_mnemonic.h"
#include "features/wallet/crypto/hex_codec.h"
#include "features/wallet/crypto/legacy_transaction.h"
#include "features/wallet/crypto/rlp.h"
#include "features/wallet/crypto/secret_cipher.h"

namespace brelmx::wallet {
namespace BRELM_TEST_FILE {

// Follows the wallet's path from phrase to seed, derived key, address, signature and raw
// transaction, comparing the stages with fixed vectors. The encodings that path relies on, RLP and
// call data, are tested on their own, as are 256-bit amounts and secret encryption. Most tests
// pair known good output with a list of malformed inputs that must yield an empty result. The
// tests share only this phrase and the hex helper, so they can run in any order.
const char* abandonPhrase = "abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon about";

// Unwraps the result unchecked, so pass only literals known to be valid hex.
Bytes hex(std::string_view text) { return *fromHex(text); }

TEST(Bip39Mnemonic, StandardVectorGivesTheKnownSeedAndAddress) {
    // 128 bits of entropy and 4 checksum bits make 132, or twelve words of 11 bits. Zero entropy
    // gives eleven times word 0; the last word holds seven zero bits and the checksum 0011, which
    // is word 3, "about".
    EXPECT_EQ(Bip39Mnemonic::fromEntropy(Bytes(16, 0)), abandonPhrase);
    ASSERT_TRUE(Bip39Mnemonic::isValid(abandonPhrase));
    const auto seed = Bip39Mnemonic::seed(abandonPhrase);
    EXPECT_EQ(toHex(seed, false),
              "5eb00bbddcf069084889a8ab9155568165f5c453ccb85e70811aaed6f6da5fc19a5ac40b389cd370d086206dec8aa6c43daea6690f20ad3d8d48b2d2ce9e38e4");
    // The passphrase goes into the salt of the seed derivation, so the same words give an
    // unrelated seed.
    EXPECT_EQ(toHex(Bip39Mnemonic::seed(abandonPhrase, "TREZOR"), false),
              "c55257c360c07c72029aebc1b53c05ed0362ada38ead3e3e9efa3708e53495531f09a6987599d18264c1e1c92f2cf141630c7a3c4ab7c81b2f001698e7463b04");
    const auto key = deriveBip32Key(seed, ethereumAccountPath);
    ASSERT_TRUE(key);
    EXPECT_EQ(key->address().checksummed(), "0x9858EfFD232B4033E47d90003D41EC34EcaEda94");
}

TEST(Bip39Mnemonic, ChecksLengthWordsAndChecksum) {
    // 256 bits of entropy plus 8 of checksum make 264, which is 24 words of 11 bits.
    const std::string twentyFour = Bip39Mnemonic::fromEntropy(Bytes(32, 0x7f));
    struct Case { std::string phrase; bool valid; };
    // The refused rows cover a bad checksum, eleven words, a word outside the list, a double space
    // and empty text. The double space shows that validation does not tidy its input: typed text
    // has to be normalised first.
    const Case cases[] = {
        {abandonPhrase, true},
        {twentyFour, true},
        {"legal winner thank year wave sausage worth useful legal winner thank yellow", true},
        // Last word changed: the checksum no longer matches.
        {"abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon", false},
        {"abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon about", false},
        {"abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon abouts", false},
        {"abandon  abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon about", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(Bip39Mnemonic::isValid(c.phrase), c.valid) << c.phrase;
    EXPECT_EQ(std::count(twentyFour.begin(), twentyFour.end(), ' '), 23);
}

TEST(Bip39Mnemonic, NormalisesCaseAndWhiteSpace) {
    // Outer blanks go, each inner run of white space becomes one space and capitals become lower
    // case, which is exactly the form that validation accepts.
    EXPECT_EQ(Bip39Mnemonic::normalise("  ABANDON abandon\n\tabandon abandon abandon abandon abandon abandon abandon abandon abandon  About \n"),
              abandonPhrase);
}

TEST(Bip32Derivation, MatchesTestVectorOne) {
    const Bytes seed = hex("000102030405060708090a0b0c0d0e0f");
    struct Case { const char* path; const char* key; };
    // The rows go from the master key through hardened steps, marked with an apostrophe, and plain
    // ones, so a fault in one kind of step shows at the first row using it.
    const Case cases[] = {
        {"m", "e8f32e723decf4051aefac8e2c93c9c5b214313817cdb01a1494b917c8436b35"},
        {"m/0'", "edb2e14f9ee77d26dd93b4ecede8d16ed408ce149b6cd80b0715a2d911a0afea"},
        {"m/0'/1", "3c6cb8d0f6a264c91ea8b5030fadaa8e538b020f0a387421a12de9319dc93368"},
        {"m/0'/1/2'/2/1000000000", "471b76e389e528d6de6d816857e012c5455051cad6660850e58372a6c3e6e7c8"},
    };
    for (const auto& c : cases) {
        const auto key = deriveBip32Key(seed, c.path);
        ASSERT_TRUE(key) << c.path;
        EXPECT_EQ(toHex(key->privateKey(), false), c.key) << c.path;
    }
    // Plain indexes end at 2147483647; 2147483648 is 2^31, where the hardened range begins, so it
    // must be refused rather than silently read as hardened.
    for (const char* bad : {"", "m/", "m/x", "m/1''", "n/0", "m/2147483648"}) EXPECT_FALSE(deriveBip32Key(seed, bad)) << bad;
}

TEST(Secp256k1Key, SignsRecoverablyAndRefusesInvalidSecrets) {
    const auto one = Secp256k1Key::fromPrivateKey(hex("0000000000000000000000000000000000000000000000000000000000000001"));
    ASSERT_TRUE(one);
    EXPECT_EQ(one->address().checksummed(), "0x7E5F4552091A69125d5DfCb7b8C2659029395Bdf");
    const Hash256 digest = keccak256("message");
    const auto signature = one->sign(digest);
    EXPECT_EQ(recoverSigner(digest, signature), one->address());
    auto tampered = signature;
    tampered.s[31] ^= 1;
    // Recovery from a changed signature may fail or give some other address; the comparison
    // accepts both outcomes, just not the real signer.
    EXPECT_NE(recoverSigner(digest, tampered), one->address());
    EXPECT_FALSE(Secp256k1Key::fromPrivateKey(Bytes(32, 0)));
    // This is the order of the curve's group. Valid secrets run from 1 to one below it, so this
    // value and the zero above are the nearest refused neighbours of that range.
    EXPECT_FALSE(Secp256k1Key::fromPrivateKey(hex("fffffffffffffffffffffffffffffffebaaedce6af48a03bbfd25e8cd0364141")));
    EXPECT_FALSE(Secp256k1Key::fromPrivateKey(Bytes(31, 1)));
}

TEST(LegacyTransaction, SignsTheEip155ExampleAndReadsItBack) {
    const auto key = Secp256k1Key::fromPrivateKey(hex("4646464646464646464646464646464646464646464646464646464646464646"));
    ASSERT_TRUE(key);
    // The fields are filled by position: nonce, gas price, gas limit, recipient, value, data,
    // chain id. Reordering the struct's members would change the meaning of this line.
    const LegacyTransaction tx{9, *Uint256::fromDecimal("20000000000"), 21000, *EthAddress::parse("0x3535353535353535353535353535353535353535"),
                               *Uint256::fromDecimal("1000000000000000000"), {}, 1};
    // The chain id is part of the signed hash, which ties the signature to one chain.
    EXPECT_EQ(toHex(tx.signingHash(), false), "daf5a779ae972f972197303d7b574746c7ef83eadac0f2791ad23db92e4c8e53");
    const Bytes raw = tx.sign(*key);
    EXPECT_EQ(toHex(raw, false),
              "f86c098504a817c800825208943535353535353535353535353535353535353535880de0b6b3a76400008025a028ef61340bd939bc2195fe537567866003e1a15d3c71ff63e1590620aa636276a067cbe9d8997f761aecb703304b3800ccf555c9f3dc64214b297fb1966a3b6d83");
    const auto decoded = decodeSignedLegacyTransaction(raw);
    ASSERT_TRUE(decoded);
    // The raw transaction has no sender field; the address is recovered from the signature, so a
    // match also proves that the decoder rebuilt the signing hash correctly.
    EXPECT_EQ(decoded->sender, key->address());
    EXPECT_EQ(decoded->transaction.chainId, Uint256(1));
    EXPECT_EQ(decoded->transaction.nonce, Uint256(9));

    // For chain 1, v is 37 or 38 and fits one byte. For 8453 it is 2 * 8453 + 35 = 16941, or
    // 16942, so the decoder has to read a longer v and still get the chain id back.
    LegacyTransaction onBase = tx;
    onBase.chainId = 8453;
    const auto back = decodeSignedLegacyTransaction(onBase.sign(*key));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->transaction.chainId, Uint256(8453));
    EXPECT_EQ(back->sender, key->address());
}

TEST(Rlp, EncodesTheExamplesAndRefusesNonCanonicalInput) {
    EXPECT_EQ(toHex(rlpEncodeBytes(bytesOf("dog")), false), "83646f67");
    EXPECT_EQ(toHex(rlpEncodeList({rlpEncodeBytes(bytesOf("cat")), rlpEncodeBytes(bytesOf("dog"))}), false), "c88363617483646f67");
    EXPECT_EQ(toHex(rlpEncodeBytes({}), false), "80");
    EXPECT_EQ(toHex(rlpEncodeList({}), false), "c0");
    EXPECT_EQ(toHex(rlpEncodeBytes(Bytes{0x0f}), false), "0f");
    EXPECT_EQ(toHex(rlpEncodeBytes(Bytes{0x04, 0x00}), false), "820400");
    // This text is 56 bytes long, the first length that needs the long form: 0xb8 announces one
    // length byte, and 0x38 is 56.
    const std::string lorem = "Lorem ipsum dolor sit amet, consectetur adipisicing elit";
    const Bytes long56 = rlpEncodeBytes(bytesOf(lorem));
    EXPECT_EQ(toHex(ByteView(long56).first(2), false), "b838");

    const auto nested = rlpDecode(hex("c7c0c1c0c3c0c1c0"));  // the set-theoretic three
    ASSERT_TRUE(nested);
    EXPECT_EQ(nested->list().size(), 3U);
    const auto roundTrip = rlpDecode(long56);
    ASSERT_TRUE(roundTrip);
    EXPECT_EQ(std::string(roundTrip->bytes().begin(), roundTrip->bytes().end()), lorem);
    // Each value may have just one encoding. 817f wraps a byte that should stand alone, and b80100
    // uses the long form for one byte. Other rows are cut short or have a byte left over. The last
    // claims 2^56 bytes, a length the bounds check must survive.
    for (const char* bad : {"", "8100", "817f", "b80100", "b90038" /* leading zero length */, "83646f", "83646f6700", "c3646f",
                            "f800", "bf0100000000000000"})
        EXPECT_FALSE(rlpDecode(hex(bad))) << bad;
}

TEST(AbiCodec, EncodesTheWalletsCallsLikeAnIndependentEncoder) {
    EXPECT_EQ(toHex(abiSelector("transfer(address,uint256)"), false), "a9059cbb");
    EXPECT_EQ(toHex(abiSelector("claim(address,uint256,uint256,string,uint256,bytes)"), false), "e4e46ba5");
    EXPECT_EQ(toHex(abiSelector("balanceOf(address)"), false), "70a08231");
    const auto wallet = *EthAddress::parse("0x5aAeb6053F3E94C9b9A09f33669435E7Ef1BeAed");
    // The head is six words, 192 bytes, so the text's offset is 0xc0. Its length word and one
    // padded word take 64 bytes, which puts the second dynamic value at 0x100. Offsets count from
    // after the 4-byte selector.
    const Bytes call = abiEncodeCall("claim(address,uint256,uint256,string,uint256,bytes)",
                                     {wallet, *Uint256::parseUnits("1.5"), Uint256(7), AbiDynamicBytes{Bytes{'r', 'e', 'f', 'e', 'r', 'r', 'a', 'l'}},
                                      Uint256(1700000000), AbiDynamicBytes{Bytes{1, 2}}});
    EXPECT_EQ(toHex(call, false),
              "e4e46ba50000000000000000000000005aaeb6053f3e94c9b9a09f33669435e7ef1beaed00000000000000000000000000000000000000000000000014d1120d7b160000"
              "000000000000000000000000000000000000000000000000000000000000000700000000000000000000000000000000000000000000000000000000000000c000000000"
              "0000000000000000000000000000000000000000000000006553f10000000000000000000000000000000000000000000000000000000000000001000000000000000000"
              "000000000000000000000000000000000000000000000008726566657272616c000000000000000000000000000000000000000000000000000000000000000000000000"
              "00000000000000000000000000000000000000020102000000000000000000000000000000000000000000000000000000000000");
}

TEST(AbiCodec, DecodesReturnDataStrictly) {
    EXPECT_EQ(abiDecodeUint256(abiEncode({Uint256(42)})), Uint256(42));
    // A single value must be exactly one 32-byte word; both shorter and longer data are refused.
    EXPECT_FALSE(abiDecodeUint256(Bytes(31, 0)));
    EXPECT_FALSE(abiDecodeUint256(Bytes(64, 0)));
    EXPECT_EQ(abiDecodeBool(abiEncode({true})), true);
    EXPECT_FALSE(abiDecodeBool(abiEncode({Uint256(2)})));
    Bytes revert = abiEncodeCall("Error(string)", {AbiDynamicBytes{Bytes{'b', 'a', 'd'}}});
    EXPECT_EQ(abiDecodeRevertReason(revert), "bad");
    // The length word still promises three bytes, so the decoder must check it against what is
    // left.
    revert.resize(revert.size() - 32);  // the text's word cut off
    EXPECT_FALSE(abiDecodeRevertReason(revert));
    EXPECT_FALSE(abiDecodeRevertReason(hex("08c379a0")));
}

TEST(Uint256, ConvertsAmountsExactly) {
    EXPECT_EQ(Uint256::parseUnits("1.1")->toDecimal(), "1100000000000000000");
    EXPECT_EQ(Uint256::parseUnits("0.000000000000000001")->toDecimal(), "1");
    EXPECT_EQ(Uint256::parseUnits("1500")->formatUnits(), "1500");
    EXPECT_EQ(Uint256::parseUnits("1.50")->formatUnits(), "1.5");
    EXPECT_EQ(Uint256::parseUnits("1.5")->formatUnits(18, 2), "1.50");
    EXPECT_EQ(Uint256(1).formatUnits(18, 6), "0.000000");
    // The first entry has 19 decimals, one more than the unit holds; it is refused rather than
    // rounded to zero.
    for (const char* bad : {"0.0000000000000000001", "", ".5", "1.", "-1", "+1", "1e3", " 1", "1,5", "1.2.3", "0x10"})
        EXPECT_FALSE(Uint256::parseUnits(bad)) << bad;
    const std::string max = "115792089237316195423570985008687907853269984665640564039457584007913129639935";
    const auto top = Uint256::fromDecimal(max);
    ASSERT_TRUE(top);
    EXPECT_EQ(top->toDecimal(), max);
    EXPECT_EQ(top->toQuantity(), "0x" + std::string(64, 'f'));
    // The largest value ends in 5, so a final 6 makes it 2^256, one too many for 256 bits.
    EXPECT_FALSE(Uint256::fromDecimal(max.substr(0, max.size() - 1) + "6"));
    EXPECT_FALSE(top->checkedAdd(1));
    EXPECT_FALSE(top->checkedMul(2));
    EXPECT_FALSE(Uint256(1).checkedSub(2));
    EXPECT_EQ(Uint256(100000).checkedMul(*Uint256::fromQuantity("0x3b9aca00"))->toDecimal(), "100000000000000");
    EXPECT_EQ(Uint256::fromQuantity("0x0"), Uint256());
    EXPECT_EQ(Uint256().toQuantity(), "0x0");
    for (const char* bad : {"0x", "12", "0xg", "0x1 "}) EXPECT_FALSE(Uint256::fromQuantity(bad)) << bad;
    EXPECT_LT(*Uint256::parseUnits("1.4"), *Uint256::parseUnits("1.5"));
}

TEST(SecretCipher, SealsWithGcmAndFailsOnAnyChange) {
    const Bytes key = secureRandomBytes(32);
    const Bytes sealed = aesGcmSeal(key, bytesOf("secret words"));
    // Nonce of 12 bytes, text of 12 and tag of 16 make 40.
    ASSERT_EQ(sealed.size(), 12U + 12U + 16U);
    EXPECT_EQ(aesGcmOpen(key, sealed), Bytes(bytesOf("secret words").begin(), bytesOf("secret words").end()));
    EXPECT_NE(aesGcmSeal(key, bytesOf("secret words")), sealed);  // fresh nonce each time
    for (std::size_t i : {std::size_t{0}, std::size_t{13}, sealed.size() - 1}) {
        Bytes flipped = sealed;
        flipped[i] ^= 0x01;
        EXPECT_FALSE(aesGcmOpen(key, flipped)) << "byte " << i;
    }
    EXPECT_FALSE(aesGcmOpen(secureRandomBytes(32), sealed));
    // 27 bytes cannot hold even a nonce and a tag, which need 28.
    EXPECT_FALSE(aesGcmOpen(key, ByteView(sealed).first(27)));
}

TEST(SecretCipher, Pbkdf2AndBase64MatchTheirReferences) {
    // 64 bytes take two SHA-256 blocks, so the block counter is tested too.
    EXPECT_EQ(toHex(pbkdf2Sha256("passwd", bytesOf("salt"), 1, 64), false),
              "55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc49ca9cccf179b645991664b39d77ef317c71b845b1e30bd509112041d3a19783");
    EXPECT_EQ(base64Encode(bytesOf("foob")), "Zm9vYg==");
    EXPECT_EQ(base64Decode("Zm9vYg=="), Bytes({'f', 'o', 'o', 'b'}));
    EXPECT_EQ(base64Decode("Zm9vYmE="), Bytes({'f', 'o', 'o', 'b', 'a'}));
    // Decoding is strict: missing padding, a line break, padding in the middle, the URL-safe
    // alphabet and foreign characters are all refused.
    for (const char* bad : {"Zm9vYg=", "Zm9v\nYg==", "Zm=vYg==", "Zm9vYg-_", "****"}) EXPECT_FALSE(base64Decode(bad)) << bad;
}

}  // namespace BRELM_TEST_FILE
} // namespace brelmx::wallet
