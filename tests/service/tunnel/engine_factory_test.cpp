#include "internal/tunnel/engine_factory.h"

#include <gtest/gtest.h>
#include <sodium.h>

#include <set>

#include "internal/core/base64.h"
#include "internal/tunnel/wireguard_key_pair.h"

namespace brelmvpn::tunnel {
namespace BRELM_TEST_FILE {

TEST(EngineFactory, EntriesNotBuiltNameTheirProtocol) {
  EngineFactory factory;
  auto https = factory.NewHttpsTunnelHandler();
  ASSERT_FALSE(https);
  EXPECT_EQ(https.error().message(), "no HTTPS tunnel engine in this build");
  auto wg = factory.NewWireGuardHandler(nullptr, nullptr);
  ASSERT_FALSE(wg);
  EXPECT_EQ(wg.error().message(), "no WireGuard engine in this build");
  auto vless = factory.NewClient(BrelmVlessConfig{});
  ASSERT_FALSE(vless);
  EXPECT_EQ(vless.error().message(), "no VLESS engine in this build");
}

TEST(GenerateKeyPair, GivesFreshClampedCurve25519Pairs) {
  ASSERT_GE(sodium_init(), 0);
  std::set<std::string> seen;
  for (int i = 0; i < 8; ++i) {
    auto pair = GenerateKeyPair();
    ASSERT_TRUE(pair) << pair.error().message();
    ASSERT_EQ(pair->PrivateKey.size(), 44u);
    ASSERT_EQ(pair->PublicKey.size(), 44u);
    const auto secret = core::base64StdDecode(pair->PrivateKey);
    const auto pub = core::base64StdDecode(pair->PublicKey);
    ASSERT_TRUE(secret && pub);
    ASSERT_EQ(secret->size(), 32u);
    const auto first = static_cast<unsigned char>((*secret)[0]);
    const auto last = static_cast<unsigned char>((*secret)[31]);
    EXPECT_EQ(first & 7, 0);
    EXPECT_EQ(last & 0xc0, 0x40);
    unsigned char derived[crypto_scalarmult_BYTES];
    ASSERT_EQ(crypto_scalarmult_base(derived, reinterpret_cast<const unsigned char*>(secret->data())), 0);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(derived), sizeof derived), *pub);
    EXPECT_TRUE(seen.insert(pair->PrivateKey).second);
  }
}

}  // namespace BRELM_TEST_FILE
}  // namespace brelmvpn::tunnel
