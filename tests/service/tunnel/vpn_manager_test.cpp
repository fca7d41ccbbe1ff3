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

namespace brelmvpn::tunnel {
namespace {

using Events = std::vector<std::string>;

// An engine whose counters, stops and loss the test controls.
class ScriptedEngine final : public TunnelEngine {
 public:
  explicit ScriptedEngine(std::int64_t sent = 0, std::int64_t received = 0) : m_sent(sent), m_received(received) {}
  void Stop() override { ++stops; }
  TrafficCounts GetStatistics() const override { return {m_sent, m_received}; }
  std::string GetTunnelIP() const override { return "10.9.0.7"; }
  void UpdateToken(const std::string& token) override { lastToken = token; }  // under the manager's lock
  void SetOnDisconnect(LossCallback callback) override {
    std::lock_guard lock(m_mu);
    m_onLoss = std::move(callback);
  }
  void lose() {
    LossCallback callback;
    {
      std::lock_guard lock(m_mu);
      callback = m_onLoss;
    }
    if (callback) callback(core::Error("peer went away"));
  }

  std::atomic<int> stops{0};
  std::string lastToken;

 private:
  std::int64_t m_sent;
  std::int64_t m_received;
  std::mutex m_mu;
  LossCallback m_onLoss;
};

// A device that only records that it was closed.
class RecordingDevice final : public tun::NetworkDevice {
 public:
  explicit RecordingDevice(std::atomic<int>& closes) : m_closes(closes) {}
  std::string Name() const override { return "brelmvpn0"; }
  int FD() override { return -1; }
  core::Result<void> StartSession() override { return {}; }
  void EndSession() override {}
  core::Result<std::optional<std::vector<std::uint8_t>>> ReceivePacket() override {
    return std::optional<std::vector<std::uint8_t>>();
  }
  bool WaitReadable(int) override { return false; }
  core::Result<void> SendPacket(const std::vector<std::uint8_t>&) override { return {}; }
  core::Result<void> Up() override { return {}; }
  core::Result<void> SetIPAddress(const std::string&, int) override { return {}; }
  core::Result<void> SetMTU(int) override { return {}; }
  core::Result<void> SetDNS(const std::vector<std::string>&) override { return {}; }
  core::Result<void> RestoreDNS() override { return {}; }
  core::Result<void> SetDefaultRoute(const std::string&) override { return {}; }
  void RestoreDefaultRoute() override {}
  core::Result<void> AddRoute(const std::string&, const std::string&, int) override { return {}; }
  void Close() override { ++m_closes; }

 private:
  std::atomic<int>& m_closes;
};

// A gate a slow connect path waits at until the test opens it.
class Gate {
 public:
  void open() {
    std::lock_guard lock(m_mu);
    m_open = true;
    m_cv.notify_all();
  }
  void arriveAndWait() {
    std::unique_lock lock(m_mu);
    m_arrived = true;
    m_cv.notify_all();
    m_cv.wait(lock, [this] { return m_open; });
  }
  void waitArrived() {
    std::unique_lock lock(m_mu);
    m_cv.wait(lock, [this] { return m_arrived; });
  }

 private:
  std::mutex m_mu;
  std::condition_variable m_cv;
  bool m_open = false;
  bool m_arrived = false;
};

ConnectConfig configFor(const std::string& protocol) {
  ConnectConfig c;
  c.Protocol = protocol;
  c.ServerAddress = "203.0.113.7:443";
  c.AccessToken = "token-1";
  return c;
}

class Manager : public ::testing::Test {
 protected:
  std::unique_ptr<VPNManager> make(std::map<std::string, ConnectPath> paths) {
    auto manager = std::make_unique<VPNManager>(
        std::move(paths),
        [this]() -> core::Result<std::unique_ptr<tun::NetworkDevice>> {
          return std::unique_ptr<tun::NetworkDevice>(std::make_unique<RecordingDevice>(m_closes));
        },
        m_clock);
    manager->SetStateChangeCallback([this](const std::string& state) {
      std::lock_guard lock(m_mu);
      m_events.push_back(state);
    });
    return manager;
  }
  ConnectPath storing(std::shared_ptr<ScriptedEngine> engine, EngineSlot slot = EngineSlot::ssh) {
    return [engine, slot](const ConnectConfig&, VPNManager& m) -> core::Result<void> {
      m.StoreEngine(slot, engine);
      return {};
    };
  }
  Events events(VPNManager& m) {
    m.FlushNotifications();
    std::lock_guard lock(m_mu);
    return std::exchange(m_events, {});
  }

  core::ManualClock m_clock{std::chrono::system_clock::time_point(std::chrono::seconds(1000))};
  std::atomic<int> m_closes{0};
  std::mutex m_mu;
  Events m_events;
};

TEST_F(Manager, ConnectWhileConnectedDisconnectsFirst) {
  auto first = std::make_shared<ScriptedEngine>();
  auto second = std::make_shared<ScriptedEngine>();
  auto m = make({{"ssh", storing(first)}, {"wireguard", storing(second, EngineSlot::wireGuard)}});
  ASSERT_TRUE(m->Connect(configFor("ssh")));
  EXPECT_EQ(events(*m), (Events{"connecting", "connected"}));
  ASSERT_TRUE(m->Connect(configFor("wireguard")));
  EXPECT_EQ(events(*m), (Events{"disconnecting", "disconnected", "connecting", "connected"}));
  EXPECT_EQ(first->stops, 1);
  EXPECT_EQ(m_closes, 1);  // the first device went with the first connection
  const auto status = m->GetStatus();
  EXPECT_EQ(status.State, "connected");
  EXPECT_EQ(status.Protocol, "wireguard");
  EXPECT_EQ(status.ConnectedAt, 1000000);
}

TEST_F(Manager, ADisconnectDuringASlowConnectSupersedesItAndStopsTheEngine) {
  Gate gate;
  auto engine = std::make_shared<ScriptedEngine>();
  auto m = make({{"ssh", [&](const ConnectConfig&, VPNManager& mgr) -> core::Result<void> {
                    gate.arriveAndWait();
                    mgr.StoreEngine(EngineSlot::ssh, engine);
                    return {};
                  }}});
  auto connect = std::async(std::launch::async, [&] { return m->Connect(configFor("ssh")); });
  gate.waitArrived();
  EXPECT_EQ(m->GetStatus().ConnectedAt, 0);
  ASSERT_TRUE(m->Disconnect());  // returns without waiting for the path
  gate.open();
  auto result = connect.get();
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error().message(), "connect aborted: superseded by disconnect");
  EXPECT_EQ(engine->stops, 1);
  EXPECT_EQ(events(*m), (Events{"connecting", "disconnecting", "disconnected", "disconnected"}));
  EXPECT_EQ(m->GetStatus().Protocol, "");
}

TEST_F(Manager, ALossWhileConnectedEndsDisconnectedAndAStaleLossIsIgnored) {
  auto engine = std::make_shared<ScriptedEngine>();
  auto m = make({{"ssh", storing(engine)}});
  ASSERT_TRUE(m->Connect(configFor("ssh")));
  events(*m);
  engine->lose();
  EXPECT_EQ(events(*m), (Events{"disconnecting", "disconnected"}));
  EXPECT_EQ(engine->stops, 1);

  auto next = std::make_shared<ScriptedEngine>();
  auto m2 = make({{"ssh", storing(engine)}, {"wireguard", storing(next, EngineSlot::wireGuard)}});
  ASSERT_TRUE(m2->Connect(configFor("ssh")));
  ASSERT_TRUE(m2->Connect(configFor("wireguard")));
  events(*m2);
  engine->lose();  // the engine of the replaced connection
  EXPECT_EQ(events(*m2), Events{});
  EXPECT_EQ(m2->GetStatus().State, "connected");
}

TEST_F(Manager, AFailedPathIsTornDownAtOnceAndKeepsTheConfiguration) {
  auto engine = std::make_shared<ScriptedEngine>();
  const std::vector<std::pair<std::string, std::string>> rows{{"ssh", "ssh connect failed: refused"},
                                                             {"carrier-pigeon", "unknown protocol: carrier-pigeon"}};
  for (const auto& [protocol, error] : rows) {
    SCOPED_TRACE(protocol);
    auto m = make({{"ssh", [&](const ConnectConfig&, VPNManager& mgr) -> core::Result<void> {
                      mgr.StoreEngine(EngineSlot::ssh, engine);
                      return core::Error("ssh connect failed: refused");
                    }}});
    const int stopsBefore = engine->stops;
    const int closesBefore = m_closes;
    auto result = m->Connect(configFor(protocol));
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().message(), error);
    EXPECT_EQ(events(*m), (Events{"connecting", "disconnected"}));
    EXPECT_EQ(engine->stops - stopsBefore, protocol == "ssh" ? 1 : 0);
    EXPECT_EQ(m_closes - closesBefore, 1);
    const auto status = m->GetStatus();
    EXPECT_EQ(status.State, "disconnected");
    EXPECT_EQ(status.Protocol, protocol);
    EXPECT_EQ(status.ServerAddress, "203.0.113.7:443");
    EXPECT_TRUE(m->Disconnect());
    EXPECT_EQ(events(*m), Events{});  // nothing to do, nothing notified
  }
}

TEST_F(Manager, StatisticsComeFromThePreferredEngine) {
  auto ssh = std::make_shared<ScriptedEngine>(10, 20);
  auto https = std::make_shared<ScriptedEngine>(30, 40);
  auto bc = std::make_shared<ScriptedEngine>(50, 60);
  auto m = make({{"brelmconnect", [&](const ConnectConfig&, VPNManager& mgr) -> core::Result<void> {
                    mgr.StoreEngine(EngineSlot::brelmConnect, bc);
                    mgr.StoreEngine(EngineSlot::httpsTunnel, https);
                    return {};
                  }},
                 {"ssh", storing(ssh)},
                 {"wireguard", [](const ConnectConfig&, VPNManager&) -> core::Result<void> { return {}; }}});
  ASSERT_TRUE(m->Connect(configFor("brelmconnect")));
  m_clock.advance(std::chrono::milliseconds(2500));
  auto stats = m->GetStatistics();
  EXPECT_EQ(stats.BytesSent, 30);
  EXPECT_EQ(stats.BytesReceived, 40);
  EXPECT_EQ(stats.Uptime, 2);
  EXPECT_EQ(m->GetStatus().AssignedIP, "10.9.0.7");
  m->UpdateToken("token-2");
  EXPECT_EQ(https->lastToken, "token-2");
  EXPECT_EQ(m->GetServerIP(), "203.0.113.7");
  EXPECT_EQ(m->GetTunnelInterface(), "brelmvpn0");

  ASSERT_TRUE(m->Connect(configFor("ssh")));
  EXPECT_EQ(m->GetStatistics().BytesSent, 10);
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
// ends with one clean disconnect, every engine stored is stopped, and each notified change
// is one the state machine allows.
TEST_F(Manager, RandomInterleavingsKeepTheStateMachineSound) {
  const std::set<std::pair<std::string, std::string>> allowed{
      {"disconnected", "connecting"},   {"connecting", "connected"},      {"connecting", "disconnected"},
      {"connecting", "disconnecting"},  {"connected", "disconnecting"},   {"disconnecting", "disconnected"},
      {"disconnected", "disconnected"},  // a superseded connect tears down what it built
  };
  for (unsigned round = 0; round < 300; ++round) {
    SCOPED_TRACE(round);
    std::mt19937 random(round);
    std::mutex enginesMu;
    std::vector<std::shared_ptr<ScriptedEngine>> engines;
    auto path = [&](const ConnectConfig&, VPNManager& mgr) -> core::Result<void> {
      auto engine = std::make_shared<ScriptedEngine>();
      {
        std::lock_guard lock(enginesMu);
        engines.push_back(engine);
      }
      mgr.StoreEngine(EngineSlot::ssh, engine);
      std::this_thread::yield();
      return {};
    };
    auto m = make({{"ssh", path}, {"wireguard", [](const ConnectConfig&, VPNManager&) -> core::Result<void> {
                                     return core::Error("refused");
                                   }}});
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
      const unsigned seed = static_cast<unsigned>(random());
      threads.emplace_back([&, seed] {
        std::mt19937 r(seed);
        for (int step = 0; step < 6; ++step) {
          switch (r() % 5) {
            case 0: (void)m->Connect(configFor("ssh")); break;
            case 1: (void)m->Connect(configFor("wireguard")); break;
            case 2: (void)m->Disconnect(); break;
            case 3: (void)m->GetStatus(); (void)m->GetStatistics(); break;
            default: {
              std::shared_ptr<ScriptedEngine> victim;
              {
                std::lock_guard lock(enginesMu);
                if (!engines.empty()) victim = engines[r() % engines.size()];
              }
              if (victim) victim->lose();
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
    for (const auto& engine : engines) EXPECT_GE(engine->stops, 1);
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

}  // namespace
}  // namespace brelmvpn::tunnel
