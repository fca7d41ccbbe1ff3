#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>

#include "internal/tun/tun_adapter.h"
#include "internal/tunnel/vpn_manager.h"
#include "lab_host.h"
#include "system_snapshot.h"

namespace brelmvpn::tunnel {
namespace BRELM_TEST_FILE {

using brelm::lab::Host;

std::size_t entries(const char* dir) {
  std::size_t n = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir)) ++n;
  return n;
}

// Children of this process that still exist (zombies included), over all its threads.
std::size_t childCount() {
  std::size_t n = 0;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    std::ifstream in(task.path() / "children");
    for (std::string pid; in >> pid;) ++n;
  }
  return n;
}

// A BrelmConnect engine that sets the real device up the way an engine does, and can fail
// after having done so.
class DeviceEngine final : public BrelmConnectEngine {
 public:
  DeviceEngine(tun::NetworkDevice& device, bool failAfter) : m_device(device), m_failAfter(failAfter) {}
  core::Result<void> Start(const BrelmConnectConfig&) override {
    const std::vector<std::function<core::Result<void>()>> steps{
        [&] { return m_device.StartSession(); },
        [&] { return m_device.Up(); },
        [&] { return m_device.SetIPAddress("10.99.0.2", 24); },
        [&] { return m_device.SetMTU(1400); },
        [&] { return m_device.SetDNS({"10.99.0.1"}); },
        [&] { return m_device.AddRoute("10.250.0.1/32", "10.250.0.1", 0); },
        [&] { return m_device.SetDefaultRoute(""); },
    };
    for (const auto& step : steps) {
      if (auto done = step(); !done) return done;
    }
    if (m_failAfter) return core::Error("handshake timed out");
    return {};
  }
  void Stop() override {}
  void SetOnDisconnect(LossCallback) override {}
  std::string GetTunnelIP() const override { return {}; }

 private:
  tun::NetworkDevice& m_device;
  bool m_failAfter;
};

// Engines over the real device; the HTTPS tunnel stays missing, so BrelmConnect runs direct.
// While `fail` is set the engines fail after setting the device up.
EngineFactory deviceEngines(const std::shared_ptr<std::atomic<bool>>& fail = std::make_shared<std::atomic<bool>>()) {
  EngineFactory engines;
  engines.NewBrelmConnectHandler =
      [fail](tun::NetworkDevice& device,
             std::shared_ptr<HttpsTunnel>) -> core::Result<std::shared_ptr<BrelmConnectEngine>> {
    return std::shared_ptr<BrelmConnectEngine>(std::make_shared<DeviceEngine>(device, fail->load()));
  };
  return engines;
}

DeviceFactory realDevices(const core::CommandRunner& runner, const tun::TUNOptions& options) {
  return [&runner, options](tun::PacketFormat format) -> core::Result<std::unique_ptr<tun::NetworkDevice>> {
    tun::TUNOptions o = options;
    o.format = format;
    auto adapter = tun::NewTUNAdapter("", runner, o);
    if (!adapter) return adapter.error();
    return std::unique_ptr<tun::NetworkDevice>(std::move(*adapter));
  };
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

TEST_F(VPNManagerLab, FiftyCyclesLeaveTheSystemDescriptorsThreadsAndChildrenAsTheyWere) {
  core::CommandRunner runner;
  {
    // Every fifth cycle fails after the device is fully set up: nothing may survive.
    auto fail = std::make_shared<std::atomic<bool>>(false);
    VPNManager manager(deviceEngines(fail), realDevices(runner, options));
    ConnectConfig config;
    config.Protocol = "brelmconnect";
    config.ServerAddress = "10.250.0.1:443";
    // Warm up once, so lazily made resources do not count as leaks.
    ASSERT_TRUE(manager.Connect(config));
    ASSERT_TRUE(manager.Disconnect());
    manager.FlushNotifications();
    const std::size_t fds = entries("/proc/self/fd");
    const std::size_t threads = entries("/proc/self/task");
    const std::size_t children = childCount();
    for (int cycle = 0; cycle < 50; ++cycle) {
      SCOPED_TRACE(cycle);
      *fail = cycle % 5 == 4;
      if (!*fail) {
        auto connected = manager.Connect(config);
        ASSERT_TRUE(connected) << connected.error().message();
        EXPECT_EQ(manager.GetTunnelInterface(), "brelmvpn0");
        ASSERT_TRUE(manager.Disconnect());
      } else {
        auto connected = manager.Connect(config);
        ASSERT_FALSE(connected);
        EXPECT_EQ(connected.error().message(), "BrelmConnect start failed: handshake timed out");
      }
      // After each failed connect and the cycle before it (a snapshot takes most of a second).
      if (cycle % 5 >= 3) {
        EXPECT_EQ(brelm::lab::SystemSnapshot::take(Host::cli), before);
      }
    }
    manager.FlushNotifications();
    EXPECT_EQ(entries("/proc/self/fd"), fds);
    EXPECT_EQ(entries("/proc/self/task"), threads);
    EXPECT_EQ(childCount(), children);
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
    VPNManager manager(deviceEngines(), realDevices(runner, options));
    ConnectConfig config;
    config.Protocol = "brelmconnect";
    config.ServerAddress = "10.250.0.1:443";
    auto connected = manager.Connect(config);
    ASSERT_FALSE(connected);
    EXPECT_NE(connected.error().message().find("exit status 2"), std::string::npos) << connected.error().message();
    EXPECT_EQ(manager.GetStatus().State, "disconnected");
    EXPECT_EQ(brelm::lab::SystemSnapshot::take(Host::cli), before);
  }
}

}  // namespace BRELM_TEST_FILE
}  // namespace brelmvpn::tunnel
