// What the client does when the road under a WireGuard tunnel (over the HTTPS upgrade tunnel)
// breaks: a flap of lab-cli's link is restored by one automatic reconnect, the server going
// away ends in the loss path, and with the kill switch on nothing leaves the link but traffic
// to the server while the tunnel is made, lost and remade, from the first connect on.
#include <QDateTime>
#include <QFile>

#include <chrono>
#include <thread>

#include "brelmx_qml_plugins.h"
#include "client_e2e.h"
#include "core/di/service_locator.h"
#include "core/platform/wireguard_channel.h"
#include "core/services/preferences_helper.h"
#include "features/settings/screens/settings_hub_controller.h"
#include "host/netlink_connectivity_monitor.h"
#include "lab_peers.h"
#include "presentation/navigation/app_navigator.h"
#include "presentation/providers/connection_provider.h"
#include "presentation/providers/connection_settings_provider.h"
#include "presentation/providers/language_provider.h"
#include "presentation/providers/navigation_provider.h"
#include "presentation/providers/theme_provider.h"
#include "presentation/screens/settings/connection_settings/channel_kill_switch.h"
#include "presentation/screens/settings/connection_settings/kill_switch_toggle.h"

namespace brelmx::testing::e2e {
namespace {

using brelm::lab::Host;

// Outside the lab's addresses: only the tunnel may carry it, and lab-srv has no way to it.
constexpr const char* kOutsideAddress = "198.51.100.1";
const char* const kServer = brelm::lab::addressV4(Host::srv);

// The link goes down and, once this process's own view of the links (the client's monitor
// reads the same netlink events) has seen it gone, comes back; what the kernel dropped with it
// (the IPv6 address, the default routes) is put back as the lab made it, as a network manager
// would.
void flapLink() {
  NetlinkConnectivityMonitor links;
  const auto down = brelm::lab::run(Host::cli, {"ip", "link", "set", "veth-cli", "down"});
  ASSERT_EQ(down.exitCode, 0) << down.output;
  ASSERT_TRUE(waitFor([&] { return !links.current().contains(ConnectivityResult::ethernet); }, 10000));
  const auto up = brelm::lab::run(
      Host::cli, {"sh", "-c",
                  "ip link set veth-cli up && ip -6 addr replace fd00:250::2/64 dev veth-cli nodad && "
                  "ip route replace default via 10.250.0.1 && ip -6 route replace default via fd00:250::1"});
  ASSERT_EQ(up.exitCode, 0) << up.output;
  ASSERT_TRUE(waitFor([&] { return links.current().contains(ConnectivityResult::ethernet); }, 10000));
}

bool killSwitchRulesStand() {
  return brelm::lab::run(Host::cli, {"iptables", "-S", "BRELMVPN_KILLSWITCH"}).exitCode == 0;
}

bool setKillSwitch(bool enabled) {
  bool done = false;
  bool answer = false;
  [](bool on, bool& out, bool& finished) -> QCoro::Task<void> {
    out = co_await WireGuardChannel::setKillSwitchEnabled(on);
    finished = true;
  }(enabled, answer, done);
  waitFor([&] { return done; }, 15000);
  return answer;
}

// tshark on lab-cli's side of the link for the life of the object.
class LinkCapture {
 public:
  explicit LinkCapture(const QString& file) : m_file(file.toStdString()) {
    m_process = std::make_unique<brelm::lab::BackgroundProcess>(
        Host::cli, std::vector<std::string>{"tshark", "-q", "-i", "veth-cli", "-w", m_file});
    // tshark writes the file's header once the capture is open.
    for (int i = 0; i < 500 && QFile(QString::fromStdString(m_file)).size() == 0; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }
  // Stops the capture; the packets lab-cli sent that went anywhere but the server, DHCP aside.
  std::vector<std::string> packetsOutsideTheTunnel() {
    stop();
    return frames(outside());
  }
  // Stops the capture; the packets outside the tunnel sent before and after the road's first
  // dial of the server's control port at or after `since`: what the service had not yet been
  // asked to hold back, and what it let out.
  std::pair<std::vector<std::string>, std::vector<std::string>> packetsOutsideTheTunnelAround(const QDateTime& since) {
    stop();
    const std::string after = "frame.time_epoch >= " + std::to_string(since.toMSecsSinceEpoch() / 1000.0);
    const std::vector<std::string> dials =
        frames(after + " && ip.dst==" + kServer + " && tcp.dstport==8443 && tcp.flags.syn==1 && tcp.flags.ack==0");
    if (dials.empty()) return {frames(after + " && (" + outside() + ")"), {}};
    const std::string dial = dials.front().substr(0, dials.front().find('\t'));
    return {frames(after + " && frame.number < " + dial + " && (" + outside() + ")"),
            frames("frame.number > " + dial + " && (" + outside() + ")")};
  }

 private:
  static std::string outside() {
    return std::string("(ip.src==10.250.0.2 && ip.dst!=") + kServer +
           " && !(udp.srcport==68 && udp.dstport==67)) || (ipv6.src==fd00:250::2 && ipv6.dst!=fd00:250::1)";
  }

  void stop() {
    // Packets in flight reach the file before tshark ends.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    m_process->stop();
  }
  // The frames of the file that match `filter`, one line each.
  std::vector<std::string> frames(const std::string& filter) const {
    const auto r = brelm::lab::run(Host::cli, {"tshark", "-r", m_file, "-Y", filter, "-T", "fields", "-e",
                                               "frame.number", "-e", "ip.dst", "-e", "ipv6.dst", "-e", "_ws.col.Info"});
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < r.output.size()) {
      const std::size_t end = r.output.find('\n', start);
      const std::string line = r.output.substr(start, end == std::string::npos ? std::string::npos : end - start);
      // tshark's own notes (running as root) are not packets.
      if (!line.empty() && std::isdigit(static_cast<unsigned char>(line[0]))) lines.push_back(line);
      if (end == std::string::npos) break;
      start = end + 1;
    }
    return lines;
  }

  std::string m_file;
  std::unique_ptr<brelm::lab::BackgroundProcess> m_process;
};

class LossE2E : public ClientE2E {
 protected:
  void connectOverWireGuard() {
    PreferencesHelper::saveVpnProtocol(VPNProtocol::wireguard);
    ASSERT_NO_FATAL_FAILURE(startRig(std::make_unique<WireGuardPeers>(), "10.8.0.1"));
    ASSERT_NO_FATAL_FAILURE(startClient());
    ASSERT_NO_FATAL_FAILURE(signInToHome());
    startRecordingStates();
    ASSERT_TRUE(connectFromHome());
  }
  WireGuardPeers& peers() { return static_cast<WireGuardPeers&>(*m_peers); }

  // The client leaves network changes alone for 10 s after a connect is confirmed.
  void waitUntilNetworkChangesCount() {
    ASSERT_TRUE(connection().connectedAt().has_value());
    const QDateTime since = *connection().connectedAt();
    ASSERT_TRUE(waitFor([&] { return since.msecsTo(QDateTime::currentDateTime()) > 11000; }, 15000));
  }

  // The link flaps and the client reconnects once, back to connected.
  void flapAndReconnect() {
    const qsizetype before = states().size();
    ASSERT_NO_FATAL_FAILURE(flapLink());
    ASSERT_TRUE(waitFor([&] { return states().size() > before && connection().stateName() == "connected"; }, 90000))
        << states().join(' ').toStdString() << "\n" << serviceLog();
    const QStringList after = states().mid(before);
    EXPECT_EQ(after.first(), QStringLiteral("reconnecting")) << after.join(' ').toStdString();
    EXPECT_EQ(after.count(QStringLiteral("connecting")), 1) << after.join(' ').toStdString();
  }

  // The server's devserver (control plane and tunnel) goes away: the service loses the tunnel
  // and the client shows it, with nothing left of the tunnel.
  void killServerAndSeeTheLoss() {
    ASSERT_TRUE(connection().connectedAt().has_value());
    const QDateTime since = *connection().connectedAt();
    // A drop within 3 s of the confirmation counts as stale.
    ASSERT_TRUE(waitFor([&] { return since.msecsTo(QDateTime::currentDateTime()) > 3500; }, 5000));
    peers().vpnServer.kill();
    ASSERT_TRUE(waitFor([&] { return connection().stateName() == "disconnected"; }, 60000))
        << connection().stateName().toStdString() << "\n" << serviceLog();
    EXPECT_EQ(states().last(), QStringLiteral("disconnected")) << states().join(' ').toStdString();
    EXPECT_FALSE(connection().currentServer().has_value());
    EXPECT_NE(serviceLog().find("connection lost"), std::string::npos) << serviceLog();
    EXPECT_TRUE(waitFor([] { return !tunnelUp(); }, 10000));
  }
};

TEST_F(LossE2E, ALinkFlapIsRestoredByOneAutomaticReconnect) {
  ASSERT_NO_FATAL_FAILURE(connectOverWireGuard());
  ASSERT_NO_FATAL_FAILURE(waitUntilNetworkChangesCount());
  ASSERT_NO_FATAL_FAILURE(flapAndReconnect());
  EXPECT_TRUE(tunnelUp());
  EXPECT_EQ(download(), m_blobSha256);
  ASSERT_TRUE(disconnectFromHome());
  EXPECT_EQ(brelm::lab::SystemSnapshot::take(Host::cli), m_before);
}

TEST_F(LossE2E, TheServerGoingAwayEndsInTheLossPath) {
  ASSERT_NO_FATAL_FAILURE(connectOverWireGuard());
  ASSERT_NO_FATAL_FAILURE(killServerAndSeeTheLoss());
  EXPECT_EQ(brelm::lab::SystemSnapshot::take(Host::cli), m_before);
}

class LeakE2E : public LossE2E, public ::testing::WithParamInterface<bool> {};

// A ping to an outside address runs all along; the capture covers the reconnect after a link
// flap (its teardown, pause and new connect) and the loss of the server.
TEST_P(LeakE2E, WhatLeavesTheLinkOutsideTheTunnel) {
  const bool killSwitch = GetParam();
  ASSERT_NO_FATAL_FAILURE(connectOverWireGuard());
  // Switched on while connected: the rules let the tunnel's server through from the start.
  if (killSwitch) {
    ASSERT_TRUE(setKillSwitch(true)) << serviceLog();
  }

  LinkCapture capture(m_dir.filePath("veth-cli.pcap"));
  brelm::lab::BackgroundProcess probe(Host::cli, {"ping", "-n", "-i", "0.1", kOutsideAddress});
  ASSERT_NO_FATAL_FAILURE(waitUntilNetworkChangesCount());
  ASSERT_NO_FATAL_FAILURE(flapAndReconnect());
  ASSERT_NO_FATAL_FAILURE(killServerAndSeeTheLoss());
  probe.stop();
  const std::vector<std::string> leaks = capture.packetsOutsideTheTunnel();

  std::printf("[ figure ] kill switch %s: %zu packets outside the tunnel\n", killSwitch ? "on" : "off", leaks.size());
  std::string listed;
  for (std::size_t i = 0; i < leaks.size() && i < 20; ++i) listed += leaks[i] + "\n";
  if (killSwitch) {
    EXPECT_EQ(leaks.size(), 0u) << listed;
  } else {
    // The reconnect's pause and the time after the loss let the probe out on the link.
    EXPECT_GT(leaks.size(), 10u) << listed;
  }
  if (killSwitch) {
    EXPECT_TRUE(setKillSwitch(false));
  }
  EXPECT_EQ(brelm::lab::SystemSnapshot::take(Host::cli), m_before);
}

// The kill switch switched on in the settings hub of a fresh service, and the first connect:
// the service has no server to let through yet, so it blocks everything but the LAN at once, the
// hub stores and shows it on, and the connect narrows it to the server before the road dials.
TEST_F(LossE2E, AChosenKillSwitchStandsBeforeTheFirstConnectDials) {
  PreferencesHelper::saveVpnProtocol(VPNProtocol::wireguard);
  ASSERT_NO_FATAL_FAILURE(startRig(std::make_unique<WireGuardPeers>(), "10.8.0.1"));
  ASSERT_NO_FATAL_FAILURE(startClient());
  ASSERT_NO_FATAL_FAILURE(signInToHome());
  {
    ConnectionSettingsProvider& settings = serviceLocator.get<ConnectionSettingsProvider>();
    ChannelKillSwitch service;
    KillSwitchToggle toggle(service, settings);
    ThemeProvider theme;
    LanguageProvider language;
    NavigationProvider navigation;
    AppNavigator navigator;
    SettingsHubController hub(SettingsHubController::Parts{settings, toggle, theme, language, navigation, navigator},
                              false);
    bool done = false;
    [](SettingsHubController& h, bool& finished) -> QCoro::Task<void> {
      co_await h.switchKillSwitch(true);
      finished = true;
    }(hub, done);
    ASSERT_TRUE(waitFor([&] { return done; }, 15000)) << serviceLog();
    EXPECT_TRUE(hub.killSwitch());
    EXPECT_EQ(hub.killSwitchSubtitle(), QStringLiteral("Internet blocked if VPN disconnects"));
    EXPECT_TRUE(PreferencesHelper::loadKillSwitch());
  }
  ASSERT_TRUE(killSwitchRulesStand());

  LinkCapture capture(m_dir.filePath("veth-cli.pcap"));
  brelm::lab::BackgroundProcess probe(Host::cli, {"ping", "-n", "-i", "0.1", kOutsideAddress});
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  const QDateTime tapped = QDateTime::currentDateTime();
  ASSERT_TRUE(connectFromHome());
  EXPECT_TRUE(killSwitchRulesStand());
  std::this_thread::sleep_for(std::chrono::seconds(1));
  probe.stop();
  const auto [beforeTheDial, afterTheDial] = capture.packetsOutsideTheTunnelAround(tapped);

  std::printf("[ figure ] first connect, kill switch chosen: %zu packets outside the tunnel between the tap and the "
              "road's first dial, %zu after it\n", beforeTheDial.size(), afterTheDial.size());
  std::string listed;
  for (const auto* part : {&beforeTheDial, &afterTheDial}) {
    for (std::size_t i = 0; i < part->size() && i < 20; ++i) listed += (*part)[i] + "\n";
  }
  EXPECT_EQ(beforeTheDial.size(), 0u) << listed;
  EXPECT_EQ(afterTheDial.size(), 0u) << listed;

  ASSERT_TRUE(disconnectFromHome());
  EXPECT_TRUE(killSwitchRulesStand()) << "the switch holds with the tunnel down";
  EXPECT_TRUE(setKillSwitch(false));
  EXPECT_EQ(brelm::lab::SystemSnapshot::take(Host::cli), m_before);
}

INSTANTIATE_TEST_SUITE_P(Leak, LeakE2E, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& p) { return std::string(p.param ? "KillSwitchOn" : "KillSwitchOff"); });

}  // namespace
}  // namespace brelmx::testing::e2e
