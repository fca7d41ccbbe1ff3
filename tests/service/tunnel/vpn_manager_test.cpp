#include "internal/tunnel/vpn_manager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <future>
#include <mutex>
#include <random>
#include <set>
#include <thread>

#include "internal/core/manual_clock.h"
#include "internal/netutil/resolve_server_ip.h"
#include "recording_device.h"
#include "scripted_engines.h"

namespace brelmvpn::tunnel {
namespace BRELM_TEST_FILE {

using Events = std::vector<std::string>;
using testing::Gate;

ConnectConfig configFor(const std::string& protocol) {
  ConnectConfig c;
  c.Protocol = protocol;
  c.ServerAddress = "203.0.113.7:443";
  c.AccessToken = "token-1";
  // Keys given: the WireGuard path registers nothing.
  c.PrivateKey = "cHJpdmF0ZQ==";
  c.ServerPublicKey = "c2VydmVy";
  return c;
}

class Manager : public ::testing::Test {
 protected:
  std::unique_ptr<VPNManager> make() { return make(m_engines); }
  std::unique_ptr<VPNManager> make(testing::ScriptedEngines& engines) {
    auto manager = std::make_unique<VPNManager>(
        engines.factory(),
        [this](tun::PacketFormat format) -> core::Result<std::unique_ptr<tun::NetworkDevice>> {
          ++m_devices.made;
          if (format == tun::PacketFormat::packetInformation) ++m_devices.madeWithPacketInformation;
          if (format == tun::PacketFormat::virtioNetHeader) ++m_devices.madeWithVirtioNetHeader;
          return std::unique_ptr<tun::NetworkDevice>(std::make_unique<testing::RecordingDevice>(m_devices));
        },
        VPNManagerOptions{}, m_clock);
    manager->SetStateChangeCallback([this](const std::string& state) {
      std::lock_guard lock(m_mu);
      m_events.push_back(state);
    });
    return manager;
  }
  Events events(VPNManager& m) {
    m.FlushNotifications();
    std::lock_guard lock(m_mu);
    return std::exchange(m_events, {});
  }

  testing::ScriptedEngines m_engines;
  testing::DeviceLog m_devices;
  core::ManualClock m_clock{std::chrono::system_clock::time_point(std::chrono::seconds(1000))};
  std::mutex m_mu;
  Events m_events;
};

TEST_F(Manager, ConnectWhileConnectedDisconnectsFirst) {
  auto m = make();
  ASSERT_TRUE(m->Connect(configFor("brelmconnect")));
  EXPECT_EQ(events(*m), (Events{"connecting", "connected"}));
  ASSERT_TRUE(m->Connect(configFor("wireguard")));
  EXPECT_EQ(events(*m), (Events{"disconnecting", "disconnected", "connecting", "connected"}));
  const auto made = m_engines.made();
  EXPECT_EQ(made.brelmConnect.at(0)->stops, 1);
  EXPECT_EQ(made.https.at(0)->stops, 1);
  EXPECT_EQ(made.wireGuard.at(0)->stops, 0);
  // The first device went with the first connection; WireGuard got one with packet headers.
  EXPECT_EQ(m_devices.closes, 1);
  EXPECT_EQ(m_devices.made, 2);
  EXPECT_EQ(m_devices.madeWithPacketInformation, 1);
  const auto status = m->GetStatus();
  EXPECT_EQ(status.State, "connected");
  EXPECT_EQ(status.Protocol, "wireguard");
  EXPECT_EQ(status.ConnectedAt, 1000000);
}

TEST_F(Manager, ADisconnectDuringASlowConnectSupersedesItAndStopsTheEngine) {
  Gate gate;
  m_engines.wireGuard.gate = &gate;
  auto m = make();
  auto connect = std::async(std::launch::async, [&] { return m->Connect(configFor("wireguard")); });
  gate.waitArrived();
  EXPECT_EQ(m->GetStatus().ConnectedAt, 0);
  ASSERT_TRUE(m->Disconnect());  // returns without waiting for the path
  gate.open();
  auto result = connect.get();
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error().message(), "connect aborted: superseded by disconnect");
  EXPECT_GE(m_engines.made().wireGuard.at(0)->stops, 1);
  EXPECT_EQ(events(*m), (Events{"connecting", "disconnecting", "disconnected", "disconnected"}));
  EXPECT_EQ(m->GetStatus().Protocol, "");
}

TEST_F(Manager, ALossWhileConnectedEndsDisconnectedAndAStaleLossIsIgnored) {
  auto m = make();
  ASSERT_TRUE(m->Connect(configFor("wireguard")));
  events(*m);
  auto engine = m_engines.made().wireGuard.at(0);
  engine->lose();
  EXPECT_EQ(events(*m), (Events{"disconnecting", "disconnected"}));
  EXPECT_EQ(engine->stops, 1);

  ASSERT_TRUE(m->Connect(configFor("wireguard")));
  ASSERT_TRUE(m->Connect(configFor("brelmconnect")));
  events(*m);
  m_engines.made().wireGuard.at(1)->lose();  // the engine of the replaced connection
  EXPECT_EQ(events(*m), Events{});
  EXPECT_EQ(m->GetStatus().State, "connected");
}

TEST_F(Manager, AFailedPathIsTornDownAtOnceAndKeepsTheConfiguration) {
  m_engines.wireGuard.failStart = "handshake refused";
  const std::vector<std::pair<std::string, std::string>> rows{
      {"wireguard", "WireGuard start failed: handshake refused"},
      {"carrier-pigeon", "unknown protocol: carrier-pigeon"}};
  for (const auto& [protocol, error] : rows) {
    SCOPED_TRACE(protocol);
    auto m = make();
    const int closesBefore = m_devices.closes;
    auto result = m->Connect(configFor(protocol));
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().message(), error);
    EXPECT_EQ(events(*m), (Events{"connecting", "disconnected"}));
    EXPECT_EQ(m_devices.closes - closesBefore, protocol == "wireguard" ? 2 : 1);  // WireGuard remade it
    // The kill switch still knows the server; the status tells of no connection.
    EXPECT_EQ(m->GetServerIP(), "203.0.113.7");
    const auto status = m->GetStatus();
    EXPECT_EQ(status.toJson().dump(),
              R"({"state":"disconnected","protocol":"","serverAddress":"","assignedIP":"","connectedAt":0,"lastHandshakeAge":null})");
    EXPECT_TRUE(m->Disconnect());
    EXPECT_EQ(events(*m), Events{});  // nothing to do, nothing notified
  }
  EXPECT_EQ(m_engines.made().wireGuard.at(0)->stops, 1);
}

TEST_F(Manager, StatisticsComeFromThePreferredEngine) {
  m_engines.https.counts = {30, 40};
  m_engines.brelmConnect.counts = {50, 60};
  m_engines.brelmConnect.tunnelIP = "10.9.0.7";
  auto m = make();
  ASSERT_TRUE(m->Connect(configFor("brelmconnect")));
  m_clock.advance(std::chrono::milliseconds(2500));
  auto stats = m->GetStatistics();
  EXPECT_EQ(stats.BytesSent, 30);
  EXPECT_EQ(stats.BytesReceived, 40);
  EXPECT_EQ(stats.Uptime, 2);
  EXPECT_EQ(m->GetStatus().AssignedIP, "10.9.0.7");
  m->UpdateToken("token-2");
  EXPECT_EQ(m_engines.made().https.at(0)->lastToken, "token-2");
  EXPECT_EQ(m->GetServerIP(), "203.0.113.7");
  EXPECT_EQ(m->GetTunnelInterface(), "brelmvpn0");

  m_engines.httpsAvailable = false;  // direct CSTP: the BrelmConnect engine counts
  ASSERT_TRUE(m->Connect(configFor("brelmconnect")));
  EXPECT_EQ(m->GetStatistics().BytesSent, 50);
  // VLESS counts what its stack carried.
  m_engines.vless.counts = {70, 80};
  ConnectConfig vless = configFor("vless");
  vless.Transport = "plain_tcp";
  vless.UUID = "8f4f5b7e-0000-4000-8000-000000000001";
  ASSERT_TRUE(m->Connect(vless));
  stats = m->GetStatistics();
  EXPECT_EQ(stats.BytesSent, 70);
  EXPECT_EQ(stats.BytesReceived, 80);
  ASSERT_TRUE(m->Connect(configFor("wireguard")));
  EXPECT_EQ(m->GetStatistics().BytesSent, 0);
  ASSERT_TRUE(m->Disconnect());
  stats = m->GetStatistics();
  EXPECT_EQ(stats.State, "disconnected");
  EXPECT_EQ(stats.Uptime, 0);
  EXPECT_TRUE(m->SetProtocol("vless", "chrome"));
  EXPECT_EQ(m->GetStatus().Protocol, "");
}

// Connects, disconnects, losses and reads from several threads in random order: every round
// ends with one clean disconnect, every engine made is stopped, and each notified change is
// one the state machine allows.
TEST_F(Manager, RandomInterleavingsKeepTheStateMachineSound) {
  const std::set<std::pair<std::string, std::string>> allowed{
      {"disconnected", "connecting"},   {"connecting", "connected"},    {"connecting", "disconnected"},
      {"connecting", "disconnecting"},  {"connected", "disconnecting"}, {"disconnecting", "disconnected"},
      {"disconnected", "disconnected"},  // a superseded connect tears down what it built
  };
  for (unsigned round = 0; round < 300; ++round) {
    SCOPED_TRACE(round);
    std::mt19937 random(round);
    testing::ScriptedEngines engines;  // their loss callbacks point at this round's manager
    engines.brelmConnect.failStart = "refused";
    auto m = make(engines);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
      const unsigned seed = static_cast<unsigned>(random());
      threads.emplace_back([&, seed] {
        std::mt19937 r(seed);
        for (int step = 0; step < 6; ++step) {
          switch (r() % 5) {
            case 0:
              (void)m->Connect(configFor("wireguard"));
              break;
            case 1:
              (void)m->Connect(configFor("brelmconnect"));
              break;
            case 2:
              (void)m->Disconnect();
              break;
            case 3:
              (void)m->GetStatus();
              (void)m->GetStatistics();
              break;
            default: {
              const auto made = engines.made().wireGuard;
              if (!made.empty()) made[r() % made.size()]->lose();
            }
          }
        }
      });
    }
    for (auto& t : threads) t.join();
    ASSERT_TRUE(m->Disconnect());
    const Events seen = events(*m);
    EXPECT_EQ(m->GetStatus().State, "disconnected");
    std::string previous = "disconnected";
    for (const auto& state : seen) {
      EXPECT_TRUE(allowed.count({previous, state})) << previous << " -> " << state;
      previous = state;
    }
    EXPECT_EQ(previous, "disconnected");
    const auto made = engines.made();
    for (const auto& engine : made.wireGuard) EXPECT_GE(engine->stops, 1);
    for (const auto& engine : made.brelmConnect) EXPECT_GE(engine->stops, 1);
    for (const auto& engine : made.https) EXPECT_GE(engine->stops, 1);
  }
}

TEST(ResolveServerIP, LiteralsPassAndNamesResolvePreferringIPv4) {
  const std::vector<std::pair<std::string, std::string>> rows{
      {"", ""},
      {"203.0.113.7:443", "203.0.113.7"},
      {"203.0.113.7", "203.0.113.7"},
      {"[2001:db8::1]:443", "2001:db8::1"},
      {"2001:db8::1", "2001:db8::1"},
      {"localhost:8443", "127.0.0.1"},
      {"no-such-host.invalid:443", "no-such-host.invalid"},
  };
  for (const auto& [address, expected] : rows) EXPECT_EQ(netutil::ResolveServerIP(address), expected) << address;
}

}  // namespace BRELM_TEST_FILE
}  // namespace brelmvpn::tunnel
