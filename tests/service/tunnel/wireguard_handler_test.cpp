#include "internal/tunnel/wireguard_handler.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "internal/tunnel/duration_text.h"
#include "recording_device.h"

namespace brelmvpn::tunnel {
namespace BRELM_TEST_FILE {

using ::testing::ElementsAre;

const std::string kKey = "YAnz6bdNh3ve/tW5ZTlhbC1KFW+6Dc1vSO9OpFqQy1s=";

TEST(WireGuardIpc, KeysBecomeHexAndTheSixLinesAreExact) {
  WireGuardConfig c;
  c.PrivateKey = kKey;
  c.ServerPublicKey = "AAECAwQFBgcICQoLDA0ODxAREhMUFRYXGBkaGxwdHh8=";
  auto text = buildIpcConfigWithEndpoint(c, "127.0.0.1:51820");
  ASSERT_TRUE(text);
  EXPECT_EQ(*text,
            "private_key=6009f3e9b74d877bdefed5b96539616c2d4a156fba0dcd6f48ef4ea45a90cb5b\n"
            "replace_peers=true\n"
            "public_key=000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f\n"
            "endpoint=127.0.0.1:51820\n"
            "allowed_ip=0.0.0.0/0\n"
            "persistent_keepalive_interval=25\n");
  c.ServerPublicKey = "not base64!";
  EXPECT_EQ(buildIpcConfigWithEndpoint(c, "x").error().message(), "invalid server public key: illegal base64 data");
  c.PrivateKey = "AAEC";
  EXPECT_TRUE(base64ToHex("AAEC"));
  EXPECT_EQ(*base64ToHex("AAEC"), "000102");
  EXPECT_FALSE(base64ToHex("AAE"));
}

TEST(WireGuardIpc, DirectEndpointsResolveNamesOnly) {
  WireGuardConfig c;
  c.PrivateKey = kKey;
  c.ServerPublicKey = kKey;
  struct Case {
    std::string given;
    std::string written;
  };
  for (const Case& k : std::vector<Case>{{"10.250.0.1:51820", "10.250.0.1:51820"},
                                         {"localhost:51820", "127.0.0.1:51820"},
                                         {"no-port.invalid", "no-port.invalid"},
                                         {"nowhere.invalid:51820", "nowhere.invalid:51820"}}) {
    c.ServerEndpoint = k.given;
    auto text = buildIpcConfig(c);
    ASSERT_TRUE(text);
    EXPECT_EQ(uapiValue(*text, "endpoint"), k.written) << k.given;
  }
}

TEST(WireGuardIpc, AddressAndPrefix) {
  using P = std::pair<std::string, int>;
  EXPECT_EQ(parseIPAndMask("10.8.0.2"), P("10.8.0.2", 32));
  EXPECT_EQ(parseIPAndMask("10.8.0.2/24"), P("10.8.0.2", 24));
  EXPECT_EQ(parseIPAndMask("10.8.0.2/abc"), P("10.8.0.2", 32));
  EXPECT_EQ(parseIPAndMask("10.8.0.2/24/1"), P("10.8.0.2", 32));
}

TEST(WireGuardIpc, Durations) {
  using std::chrono::milliseconds;
  EXPECT_EQ(durationText(milliseconds(15000)), "15s");
  EXPECT_EQ(durationText(milliseconds(181500)), "3m1.5s");
  EXPECT_EQ(durationText(milliseconds(500)), "500ms");
  EXPECT_EQ(durationText(milliseconds(3600000)), "1h0m0s");
}

TEST(WireGuardHandler, AFailedStartPutsTheDeviceBack) {
  testing::DeviceLog log;
  testing::RecordingDevice device(log);
  core::CommandRunner runner;
  WireGuardHandler handler(&device, nullptr, runner);
  WireGuardConfig c;
  c.AllocatedIP = "10.8.0.2/24";
  c.DNS = {"10.8.0.1"};
  c.MTU = 1380;
  c.ServerEndpoint = "10.250.0.1:51820";
  auto started = handler.Start(c);
  ASSERT_FALSE(started);
  EXPECT_EQ(started.error().message(), "server public key is required for WireGuard direct UDP connection");
  // Nothing beyond the interface settings: no route moved before the engine was up.
  EXPECT_THAT(log.take(), ElementsAre("StartSession", "Up", "SetIPAddress 10.8.0.2/24", "SetDNS 10.8.0.1", "SetMTU 1380"));
  // Without a private key Start made a pair before it got that far.
  EXPECT_EQ(handler.config().PrivateKey.size(), 44u);
  EXPECT_EQ(handler.config().PublicKey.size(), 44u);
  handler.Stop();
}

}  // namespace BRELM_TEST_FILE
}  // namespace brelmvpn::tunnel
