#include <gtest/gtest.h>

#include "api/wireguard_peers.h"
#include "core/json_reply.h"

namespace brelmvpn::devserver {
namespace BRELM_TEST_FILE {

constexpr const char* kServerKey = "c2VydmVyLWtleS1zZXJ2ZXIta2V5LXNlcnZlci1rZXk=";
constexpr const char* kClientA = "YWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWE=";
constexpr const char* kClientB = "YmJiYmJiYmJiYmJiYmJiYmJiYmJiYmJiYmJiYmJiYmI=";

// Records the `wg` commands and answers them as a working interface, or fails every one.
struct FakeWg {
  std::vector<std::vector<std::string>> calls;
  int exitCode = 0;

  WireGuardPeers::Runner runner() {
    return [this](const std::vector<std::string>& argv) {
      calls.push_back(argv);
      return CommandOutput{exitCode, exitCode == 0 ? std::string(kServerKey) + "\n" : "Unable to access interface"};
    };
  }
};

unsigned statusOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const HttpError& e) {
    return e.status();
  }
  return 200;
}

TEST(WireGuardPeersTest, EachNewKeyGetsTheNextAddressAndAKnownKeyKeepsItsOwn) {
  FakeWg wg;
  WireGuardPeers peers("wgsrv0", wg.runner());
  EXPECT_EQ(peers.serverPublicKey(), kServerKey);
  EXPECT_EQ(peers.add(kClientA), "10.8.0.2");
  EXPECT_EQ(peers.add(kClientB), "10.8.0.3");
  EXPECT_EQ(peers.add(kClientA), "10.8.0.2");
  ASSERT_EQ(wg.calls.size(), 4u);
  EXPECT_EQ(wg.calls[0], (std::vector<std::string>{"wg", "show", "wgsrv0", "public-key"}));
  EXPECT_EQ(wg.calls[2], (std::vector<std::string>{"wg", "set", "wgsrv0", "peer", kClientB, "allowed-ips", "10.8.0.3/32"}));
}

TEST(WireGuardPeersTest, OnlyBase64KeysOfThirtyTwoBytesReachTheCommand) {
  const std::vector<std::string> bad = {
      "",
      "-YWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWE",   // an option, not a key
      "YWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFh",       // 30 bytes
      "YWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWE",    // padding missing
      "YWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYW E=",  // a blank inside
      "YWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWE=\n",
  };
  for (const auto& key : bad) {
    FakeWg wg;
    WireGuardPeers peers("wgsrv0", wg.runner());
    EXPECT_EQ(statusOf([&] { peers.add(key); }), 422u) << key;
    EXPECT_TRUE(wg.calls.empty()) << key;
  }
}

TEST(WireGuardPeersTest, AnUnusableInterfaceOrAFullPoolIsAnErrorAnswer) {
  FakeWg failing;
  failing.exitCode = 1;
  WireGuardPeers broken("wgsrv0", failing.runner());
  EXPECT_EQ(statusOf([&] { broken.serverPublicKey(); }), 503u);
  EXPECT_EQ(statusOf([&] { broken.add(kClientA); }), 502u);

  FakeWg wg;
  WireGuardPeers peers("wgsrv0", wg.runner());
  for (int host = WireGuardPeers::kFirstHost; host <= WireGuardPeers::kLastHost; ++host) {
    std::string key(kClientA);
    key[0] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/"[host % 64];
    key[1] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/"[host / 64];
    EXPECT_EQ(peers.add(key), "10.8.0." + std::to_string(host));
  }
  EXPECT_EQ(statusOf([&] { peers.add(kClientB); }), 503u);
}

}  // namespace BRELM_TEST_FILE
}  // namespace brelmvpn::devserver
