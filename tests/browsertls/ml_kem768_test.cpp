/*
 * Tests ML-KEM-768 key generation, encapsulation and decapsulation, first against itself and then
 * against vectors from another implementation. Keys come from system randomness or from two
 * 32-byte seeds, and encapsulation takes its 32-byte message as an argument, which makes results
 * repeatable and comparable byte for byte. Both vector tests also decapsulate a damaged
 * ciphertext, where a different secret is expected and not an error.
 */
#include <gtest/gtest.h>

#include <openssl/rand.h>

#include <fstream>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "browsertls/ml_kem768.h"
#include "openssl_server.h"

namespace browsertls {
namespace BRELM_TEST_FILE {

TEST(MlKem768, SizesAndRoundTrip) {
  for (int i = 0; i < 5; ++i) {
    MlKem768 key = MlKem768::generate(RandomSource::system());
    EXPECT_EQ(key.encapsulationKey().size(), MlKem768::kEncapsulationKeySize);
    EXPECT_EQ(key.decapsulationKey().size(), MlKem768::kDecapsulationKeySize);
    Bytes m(32);
    RandomSource::system().fill(m);
    auto enc = MlKem768::encapsulate(key.encapsulationKey(), m);
    // encapsulate returns an optional-like pair, ciphertext first and shared secret second; the
    // ASSERT stops the test before an empty result is dereferenced.
    ASSERT_TRUE(enc);
    EXPECT_EQ(enc->first.size(), MlKem768::kCiphertextSize);
    EXPECT_EQ(key.decapsulate(enc->first), enc->second);
  }
}

TEST(MlKem768, DeterministicFromSeeds) {
  Bytes d(32, 1), z(32, 2);
  EXPECT_EQ(MlKem768::fromSeeds(d, z).encapsulationKey(), MlKem768::fromSeeds(d, z).encapsulationKey());
  // Swapping the seeds must change the public key, because it is derived from the first seed; the
  // second serves the rejection secret.
  EXPECT_NE(MlKem768::fromSeeds(d, z).encapsulationKey(), MlKem768::fromSeeds(z, d).encapsulationKey());
}

TEST(MlKem768, TamperedCiphertextGivesTheRejectionSecret) {
  MlKem768 key = MlKem768::fromSeeds(Bytes(32, 7), Bytes(32, 9));
  auto enc = MlKem768::encapsulate(key.encapsulationKey(), Bytes(32, 3));
  ASSERT_TRUE(enc);
  Bytes bad = enc->first;
  bad[100] ^= 0x01;
  Bytes rejected = key.decapsulate(bad);
  EXPECT_NE(rejected, enc->second);
  EXPECT_EQ(rejected, key.decapsulate(bad));  // implicit rejection is deterministic
}

TEST(MlKem768, KeyFailingTheModulusCheckIsRefused) {
  MlKem768 key = MlKem768::fromSeeds(Bytes(32, 7), Bytes(32, 9));
  Bytes ek = key.encapsulationKey();
  ek[0] = 0xff;
  // Coefficients are packed as 12 bits, low bits first: 0xff from byte 0 plus the low nibble 0xf
  // of byte 1 gives 0xfff = 4095, while q is 3329. The OR leaves the high nibble alone, as it
  // belongs to the second coefficient.
  ek[1] |= 0x0f;  // first coefficient becomes 4095 >= q
  EXPECT_FALSE(MlKem768::encapsulate(ek, Bytes(32, 3)));
}

// Takes two digits per byte with no separators, and drops an unpaired last digit: "abc" gives the
// single byte 0xab.
Bytes fromHex(const std::string& s) {
  Bytes out;
  for (size_t i = 0; i + 1 < s.size(); i += 2) out.push_back(static_cast<uint8_t>(std::stoi(s.substr(i, 2), nullptr, 16)));
  return out;
}

// Known-answer vector made once with @noble/post-quantum 0.2.1 (tools/ml_kem768_vectors.js).
TEST(MlKem768, KnownAnswer) {
  std::ifstream in(BROWSERTLS_TEST_DATA "/ml_kem768_kat.json");
  ASSERT_TRUE(in) << "missing KAT file";
  nlohmann::json kat = nlohmann::json::parse(in);
  Bytes seed = fromHex(kat["seed"]);
  MlKem768 key = MlKem768::fromSeeds(ByteView(seed).first(32), ByteView(seed).subspan(32));
  EXPECT_EQ(key.encapsulationKey(), fromHex(kat["ek"]));
  EXPECT_EQ(key.decapsulationKey(), fromHex(kat["dk"]));
  auto enc = MlKem768::encapsulate(key.encapsulationKey(), fromHex(kat["m"]));
  ASSERT_TRUE(enc);
  EXPECT_EQ(enc->first, fromHex(kat["ct"]));
  EXPECT_EQ(enc->second, fromHex(kat["ss"]));
  EXPECT_EQ(key.decapsulate(fromHex(kat["ct"])), fromHex(kat["ss"]));
  Bytes bad = fromHex(kat["ct"]);
  bad[0] ^= 1;
  EXPECT_EQ(key.decapsulate(bad), fromHex(kat["rejected"]));
}

// The same operations against @noble/post-quantum (tools/ml_kem768_vectors.js) on fresh seeds.
TEST(MlKem768, MatchesNobleOnRandomSeeds) {
  // Each 96-byte seed is cut into three 32-byte parts: the two key generation seeds, then the
  // encapsulation message.
  std::vector<Bytes> seeds(4, Bytes(96));
  std::vector<std::string> argv = {"node", BROWSERTLS_NOBLE_TOOL};
  for (Bytes& seed : seeds) {
    ASSERT_EQ(RAND_bytes(seed.data(), static_cast<int>(seed.size())), 1);
    std::string h;
    // Writes the high nibble first, so 0x3c becomes "3c".
    for (uint8_t b : seed) h += {"0123456789abcdef"[b >> 4], "0123456789abcdef"[b & 15]};
    argv.push_back(h);
  }
  test::ChildProcess node(argv);
  // Output is read to its end before the exit status is collected; in the other order, a child
  // blocked on a full pipe would never exit.
  std::istringstream lines(node.readAll());
  ASSERT_EQ(node.wait(), 0) << "node or @noble/post-quantum missing? run scripts/install-deps.sh";
  // The tool answers with one JSON object per line, in the order the seeds were passed as
  // arguments.
  for (const Bytes& seed : seeds) {
    std::string line;
    ASSERT_TRUE(std::getline(lines, line));
    nlohmann::json want = nlohmann::json::parse(line);
    MlKem768 key = MlKem768::fromSeeds(ByteView(seed).first(32), ByteView(seed).subspan(32, 32));
    EXPECT_EQ(key.encapsulationKey(), fromHex(want["ek"]));
    EXPECT_EQ(key.decapsulationKey(), fromHex(want["dk"]));
    auto enc = MlKem768::encapsulate(key.encapsulationKey(), ByteView(seed).subspan(64));
    ASSERT_TRUE(enc);
    EXPECT_EQ(enc->first, fromHex(want["ct"]));
    EXPECT_EQ(enc->second, fromHex(want["ss"]));
    Bytes bad = enc->first;
    bad[0] ^= 1;
    EXPECT_EQ(key.decapsulate(bad), fromHex(want["rejected"]));
  }
}

}  // namespace BRELM_TEST_FILE
}  // namespace browsertls
