#include "internal/tunnel/wireguard_handler.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "internal/tunnel/duration_text.h"

namespace brelmvpn::tunnel {
namespace {

using ::testing::ElementsAre;

// Records what the handler does to the device.
class RecordingDevice final : public tun::NetworkDevice {
 public:
  std::string Name() const override { return "brelmtest0"; }
  int FD() override { return -1; }
  core::Result<void> StartSession() override { return note("StartSession"); }
  void EndSession() override { note("EndSession"); }
  core::Result<std::optional<std::vector<std::uint8_t>>> ReceivePacket() override {
    return std::optional<std::vector<std::uint8_t>>();
  }
  bool WaitReadable(int) override { return false; }
  core::Result<void> SendPacket(const std::vector<std::uint8_t>&) override { return {}; }
  core::Result<void> Up() override { return note("Up"); }
  core::Result<void> SetIPAddress(const std::string& a, int p) override {
    return note("SetIPAddress " + a + "/" + std::to_string(p));
  }
  core::Result<void> SetMTU(int mtu) override { return note("SetMTU " + std::to_string(mtu)); }
  core::Result<void> SetDNS(const std::vector<std::string>& s) override { return note("SetDNS " + s.at(0)); }
  core::Result<void> RestoreDNS() override { return note("RestoreDNS"); }
  core::Result<void> SetDefaultRoute(const std::string&) override { return note("SetDefaultRoute"); }
  void RestoreDefaultRoute() override { note("RestoreDefaultRoute"); }
  core::Result<void> AddRoute(const std::string& d, const std::string& g, int) override {
    return note("AddRoute " + d + " " + g);
  }
  void Close() override {}

  std::vector<std::string> calls;

 private:
  core::Result<void> note(const std::string& call) {
    calls.push_back(call);
    return {};
  }
};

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
  RecordingDevice device;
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
  EXPECT_THAT(device.calls, ElementsAre("StartSession", "Up", "SetIPAddress 10.8.0.2/24", "SetDNS 10.8.0.1",
                                        "SetMTU 1380", "RestoreDefaultRoute", "RestoreDNS", "EndSession"));
  // Without a private key Start made a pair before it got that far.
  EXPECT_EQ(handler.config().PrivateKey.size(), 44u);
  EXPECT_EQ(handler.config().PublicKey.size(), 44u);
  handler.Stop();
}

}  // namespace
}  // namespace brelmvpn::tunnel
