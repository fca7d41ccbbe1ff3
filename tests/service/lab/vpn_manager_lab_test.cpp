#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "internal/tun/tun_adapter.h"
#include "internal/tunnel/vpn_manager.h"
#include "lab_host.h"
#include "system_snapshot.h"

namespace brelmvpn::tunnel {
namespace {

using brelm::lab::Host;

std::size_t entries(const char* dir) {
  std::size_t n = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir)) ++n;
  return n;
}

class NullEngine final : public TunnelEngine {
 public:
  void Stop() override {}
  void SetOnDisconnect(LossCallback) override {}
};

// A connect path that sets the real device up the way an engine does.
core::Result<void> configureDevice(const ConnectConfig&, VPNManager& manager) {
  auto device = manager.EnsureAdapter();
  if (!device) return device.error();
  tun::NetworkDevice& tun = **device;
  const std::vector<std::function<core::Result<void>()>> steps{
      [&] { return tun.StartSession(); },
      [&] { return tun.Up(); },
      [&] { return tun.SetIPAddress("10.99.0.2", 24); },
      [&] { return tun.SetMTU(1400); },
      [&] { return tun.SetDNS({"10.99.0.1"}); },
      [&] { return tun.AddRoute("10.250.0.1/32", "10.250.0.1", 0); },
      [&] { return tun.SetDefaultRoute(""); },
  };
  for (const auto& step : steps) {
    if (auto done = step(); !done) return done;
  }
  manager.StoreEngine(EngineSlot::ssh, std::make_shared<NullEngine>());
  return {};
}

// Each test starts from a snapshot of lab-cli and gets its own state directory, removed
// afterwards whatever the outcome.
class VPNManagerLab : public ::testing::Test {
 protected:
  void SetUp() override {
    brelm::lab::requireLabNamespace();
    before = brelm::lab::SystemSnapshot::take(Host::cli);
    char tmpl[] = "/tmp/brelmvpn-mgrlab-XXXXXX";
    ASSERT_TRUE(::mkdtemp(tmpl));
    options.stateDir = tmpl;
  }
  void TearDown() override { std::filesystem::remove_all(options.stateDir); }

  brelm::lab::SystemSnapshot before;
  tun::TUNOptions options;
};

TEST_F(VPNManagerLab, FiftyCyclesLeaveTheSystemDescriptorsAndThreadsAsTheyWere) {
  core::CommandRunner runner;
  {
    VPNManager manager({{"ssh", configureDevice},
                        {"wireguard",
                         [](const ConnectConfig& c, VPNManager& m) -> core::Result<void> {
                           // Fails after the device is half set up: nothing may survive.
                           if (auto r = configureDevice(c, m); !r) return r;
                           return core::Error("handshake timed out");
                         }}},
                       [&]() -> core::Result<std::unique_ptr<tun::NetworkDevice>> {
                         auto adapter = tun::NewTUNAdapter("", runner, options);
                         if (!adapter) return adapter.error();
                         return std::unique_ptr<tun::NetworkDevice>(std::move(*adapter));
                       });
    ConnectConfig config;
    config.ServerAddress = "10.250.0.1:443";
    // Warm up once, so lazily made resources do not count as leaks.
    config.Protocol = "ssh";
    ASSERT_TRUE(manager.Connect(config));
    ASSERT_TRUE(manager.Disconnect());
    manager.FlushNotifications();
    const std::size_t fds = entries("/proc/self/fd");
    const std::size_t threads = entries("/proc/self/task");
    for (int cycle = 0; cycle < 50; ++cycle) {
      SCOPED_TRACE(cycle);
      config.Protocol = cycle % 5 == 4 ? "wireguard" : "ssh";
      auto connected = manager.Connect(config);
      if (config.Protocol == "ssh") {
        ASSERT_TRUE(connected) << connected.error().message();
        EXPECT_EQ(manager.GetTunnelInterface(), "brelmvpn0");
        ASSERT_TRUE(manager.Disconnect());
      } else {
        ASSERT_FALSE(connected);
        EXPECT_EQ(connected.error().message(), "handshake timed out");
      }
      EXPECT_EQ(brelm::lab::SystemSnapshot::take(Host::cli), before);
    }
    manager.FlushNotifications();
    EXPECT_EQ(entries("/proc/self/fd"), fds);
    EXPECT_EQ(entries("/proc/self/task"), threads);
  }
}

// The real runner, except that one chosen command fails as if the kernel refused it.
class FailingRunner final : public core::CommandRunner {
 public:
  explicit FailingRunner(std::string failing) : m_failing(std::move(failing)) {}
  core::Result<core::CommandOutput> run(const std::vector<std::string>& argv) const override {
    std::string line;
    for (const auto& a : argv) line += (line.empty() ? "" : " ") + a;
    if (line == m_failing) return core::CommandOutput{2, "RTNETLINK answers: Operation not permitted\n"};
    return core::CommandRunner::run(argv);
  }

 private:
  std::string m_failing;
};

TEST_F(VPNManagerLab, AFailureAtAnyStepLeavesNothingBehind) {
  for (const char* failing : {"ip link set brelmvpn0 up", "ip addr add 10.99.0.2/24 dev brelmvpn0",
                              "ip link set brelmvpn0 mtu 1400", "ip route add 10.250.0.1/32 via 10.250.0.1 metric 0",
                              "ip route add 0.0.0.0/1 dev brelmvpn0", "ip route add 128.0.0.0/1 dev brelmvpn0"}) {
    SCOPED_TRACE(failing);
    FailingRunner runner(failing);
    VPNManager manager({{"ssh", configureDevice}}, [&]() -> core::Result<std::unique_ptr<tun::NetworkDevice>> {
      auto adapter = tun::NewTUNAdapter("", runner, options);
      if (!adapter) return adapter.error();
      return std::unique_ptr<tun::NetworkDevice>(std::move(*adapter));
    });
    ConnectConfig config;
    config.Protocol = "ssh";
    auto connected = manager.Connect(config);
    ASSERT_FALSE(connected);
    EXPECT_NE(connected.error().message().find("exit status 2"), std::string::npos) << connected.error().message();
    EXPECT_EQ(manager.GetStatus().State, "disconnected");
    EXPECT_EQ(brelm::lab::SystemSnapshot::take(Host::cli), before);
  }
}

}  // namespace
}  // namespace brelmvpn::tunnel
