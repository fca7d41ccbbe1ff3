#include "internal/firewall/kill_switch.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>

#include "log_capture.h"
#include "recording_shims.h"

namespace brelmvpn::firewall {
namespace BRELM_TEST_FILE {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;
using Lines = std::vector<std::string>;

const std::string kAdmin = "iptables -L -n --line-numbers";
const Lines kEnableCalls{kAdmin, "iptables -S", "iptables-restore --noflush", "ip6tables -S",
                         "ip6tables-restore --noflush"};
const Lines kDisableCalls{"iptables -S", "iptables-restore --noflush", "ip6tables -S", "ip6tables-restore --noflush"};

// What "iptables -S" lists while our chain stands, jumped to from OUTPUT and FORWARD.
const std::string kInstalled =
    "-P INPUT ACCEPT\n-P FORWARD ACCEPT\n-P OUTPUT ACCEPT\n-N BRELMVPN_KILLSWITCH\n"
    "-A FORWARD -j BRELMVPN_KILLSWITCH\n-A OUTPUT -j BRELMVPN_KILLSWITCH\n-A BRELMVPN_KILLSWITCH -j DROP\n";

// What both families' chains hold between the tunnel's exceptions and the server's: the
// tunnel's replies, the source check, DHCP (IPv4), and lookups dropped off the tunnel.
std::string tunnelAndLookupRules(bool v4, const std::string& dhcp = "") {
  std::string s =
      "-A BRELMVPN_KILLSWITCH -o tun9 -j RETURN\n"
      "-A BRELMVPN_KILLSWITCH -i tun9 -m conntrack --ctstate RELATED,ESTABLISHED -j RETURN\n"
      "-A BRELMVPN_KILLSWITCH -i tun9 -j DROP\n"
      "-A BRELMVPN_KILLSWITCH -m addrtype --src-type LOCAL -m addrtype ! --src-type LOCAL --limit-iface-out -j DROP\n";
  if (v4) s += "-A BRELMVPN_KILLSWITCH -d 255.255.255.255 -p udp --sport 68 --dport 67 -j RETURN\n" + dhcp;
  s += "-A BRELMVPN_KILLSWITCH -p udp --dport 53 -j DROP\n"
       "-A BRELMVPN_KILLSWITCH -p tcp --dport 53 -j DROP\n";
  for (const char* proto : {"udp", "tcp"}) {
    for (const char* port : {"--ctorigdstport", "--ctorigsrcport"}) {
      s += std::string("-A BRELMVPN_KILLSWITCH -m conntrack --ctstate RELATED --ctproto ") + proto + " " + port +
           " 53 -j DROP\n";
    }
  }
  return s;
}

// The IPv4 chain of an Enable with tunnel "tun9" and server 203.0.113.7 and the defaults, as
// the one restore commit carries it (nothing of ours installed before).
std::string fullV4Script(const std::string& jumpRemovals = "") {
  std::string s = "iptables-restore --noflush\n*filter\n:BRELMVPN_KILLSWITCH - [0:0]\n";
  s += "-A BRELMVPN_KILLSWITCH -o lo -j RETURN\n";
  for (const char* dns : {"1.1.1.1", "8.8.8.8", "1.0.0.1", "8.8.4.4"}) {
    for (const char* proto : {"udp", "tcp"}) {
      s += std::string("-A BRELMVPN_KILLSWITCH -d ") + dns + " -o tun9 -p " + proto + " --dport 53 -j RETURN\n";
    }
  }
  s += tunnelAndLookupRules(true);
  s += "-A BRELMVPN_KILLSWITCH -d 203.0.113.7 -j RETURN\n"
       "-A BRELMVPN_KILLSWITCH -d 192.168.0.0/16 -j RETURN\n"
       "-A BRELMVPN_KILLSWITCH -d 10.0.0.0/8 -j RETURN\n"
       "-A BRELMVPN_KILLSWITCH -d 172.16.0.0/12 -j RETURN\n"
       "-A BRELMVPN_KILLSWITCH -j DROP\n";
  s += jumpRemovals;
  return s + "-I OUTPUT 1 -j BRELMVPN_KILLSWITCH\n-I FORWARD 1 -j BRELMVPN_KILLSWITCH\nCOMMIT\n";
}

// The IPv6 chain with `middle` between the lookup drops and the LAN; the LAN as allowLan has it.
std::string v6Script(const std::string& middle = "", const std::string& lan = "-A BRELMVPN_KILLSWITCH -d fe80::/10 -j RETURN\n"
                                                                           "-A BRELMVPN_KILLSWITCH -d ff02::/16 -j RETURN\n") {
  return "ip6tables-restore --noflush\n*filter\n:BRELMVPN_KILLSWITCH - [0:0]\n-A BRELMVPN_KILLSWITCH -o lo -j RETURN\n" +
         tunnelAndLookupRules(false) + middle + lan +
         "-A BRELMVPN_KILLSWITCH -j DROP\n-I OUTPUT 1 -j BRELMVPN_KILLSWITCH\n-I FORWARD 1 -j BRELMVPN_KILLSWITCH\nCOMMIT\n";
}

// The restore script that a call carried, from the shims' input log.
std::string scriptOf(const std::string& inputs, const std::string& call) {
  const auto at = inputs.find(call + "\n");
  if (at == std::string::npos) return {};
  const auto end = inputs.find("COMMIT\n", at);
  return end == std::string::npos ? inputs.substr(at) : inputs.substr(at, end + 7 - at);
}

// Recording iptables/ip6tables shims with their restore programs; a failing call prints
// "iptables: boom." by default.
class KillSwitchShims : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* program : {"iptables", "ip6tables", "iptables-restore", "ip6tables-restore"}) m_shims.add(program);
    m_dir = m_shims.dir();
    fs::create_directory(m_dir / "state");
  }

  void failOn(const Lines& lines, const std::string& message = "iptables: boom.") { m_shims.failOn(lines, message); }
  Lines calls() { return m_shims.calls(); }
  std::string inputs() { return m_shims.inputs(); }
  bool logged(const std::string& text) const { return m_log.contains(text); }
  KillSwitchOptions options() const {
    KillSwitchOptions kept;
    kept.stateDir = (m_dir / "state").string();
    return kept;
  }
  fs::path stateFile() const { return m_dir / "state/killswitch.json"; }

  brelmvpn::testing::RecordingShims m_shims;
  fs::path m_dir;
  brelmvpn::testing::LogCapture m_log;
};

TEST_F(KillSwitchShims, EnableReplacesBothChainsInOneCommitEach) {
  core::CommandRunner runner(m_dir.string());
  KillSwitch ks(runner, options());
  ASSERT_TRUE(ks.Enable("tun9", "203.0.113.7"));
  EXPECT_EQ(calls(), kEnableCalls);
  const std::string in = inputs();
  EXPECT_EQ(scriptOf(in, "iptables-restore --noflush"), fullV4Script());
  EXPECT_EQ(scriptOf(in, "ip6tables-restore --noflush"), v6Script());
  EXPECT_TRUE(ks.IsEnabled());
  EXPECT_EQ(ks.GetStatus().dump(),
            R"({"enabled":true,"allow_lan":true,"allow_dns":true,"tunnel_interface":"tun9",)"
            R"("server_ip":"203.0.113.7","allowed_ips":[]})");
  EXPECT_TRUE(logged("[killswitch] enabling kill switch (tunnel=tun9, server=203.0.113.7)"));
  EXPECT_TRUE(logged("[killswitch] kill switch enabled successfully"));
  EXPECT_TRUE(fs::exists(stateFile()));
}

// Jumps that stand (left by a killed run, or ours) go in the same commit that puts the new one
// at the top, so there is never a moment without a chain or with two jumps.
TEST_F(KillSwitchShims, ALeftoverChainIsReplacedInTheSameCommitAsItsJumps) {
  m_shims.respond("iptables -S", kInstalled + "-A OUTPUT -j BRELMVPN_KILLSWITCH\n");
  core::CommandRunner runner(m_dir.string());
  KillSwitch ks(runner);
  ASSERT_TRUE(ks.Enable("tun9", "203.0.113.7"));
  EXPECT_EQ(scriptOf(inputs(), "iptables-restore --noflush"),
            fullV4Script("-D OUTPUT -j BRELMVPN_KILLSWITCH\n-D OUTPUT -j BRELMVPN_KILLSWITCH\n"
                         "-D FORWARD -j BRELMVPN_KILLSWITCH\n"));
  EXPECT_TRUE(logged("[killswitch] iptables chain already exists, flushing and rebuilding"));
}

TEST_F(KillSwitchShims, ARefusedEnableChangesNoRuleAndKeepsTheStateItFound) {
  struct Row {
    std::string iface, server, failing, error;
  };
  const std::vector<Row> rows{
      {"tun9", "vpn.example.com", "", "invalid server IP address: vpn.example.com"},
      {"", "203.0.113.7", "", "tunnel interface name must not be empty"},
      {"tun9", "203.0.113.7", kAdmin,
       "kill switch requires root privileges: iptables access check failed (are you root?): iptables: boom.: exit status 1"},
  };
  for (const bool wasOn : {false, true}) {
    for (const auto& row : rows) {
      SCOPED_TRACE(row.error + (wasOn ? " (switch on)" : " (switch off)"));
      failOn({});
      core::CommandRunner runner(m_dir.string());
      KillSwitch ks(runner);
      if (wasOn) {
        ASSERT_TRUE(ks.Enable("tun9", "203.0.113.9"));
      }
      (void)calls();
      failOn(row.failing.empty() ? Lines{} : Lines{row.failing});
      auto enabled = ks.Enable(row.iface, row.server);
      ASSERT_FALSE(enabled);
      EXPECT_EQ(enabled.error().message(), row.error);
      EXPECT_EQ(calls(), Lines{kAdmin});
      EXPECT_EQ(ks.IsEnabled(), wasOn);
      if (wasOn) {
        EXPECT_EQ(ks.GetStatus()["server_ip"], "203.0.113.9");
      }
    }
  }
}

TEST_F(KillSwitchShims, AFailedCommitLeavesTheRulesAndTheStateAsTheyWere) {
  core::CommandRunner runner(m_dir.string());
  KillSwitch ks(runner);
  failOn({"iptables-restore --noflush"});
  auto first = ks.Enable("tun9", "203.0.113.7");
  ASSERT_FALSE(first);
  EXPECT_EQ(first.error().message(), "install rules of chain BRELMVPN_KILLSWITCH: iptables-restore --noflush: "
                                     "iptables: boom.: exit status 1");
  EXPECT_EQ(calls(), (Lines{kAdmin, "iptables -S", "iptables-restore --noflush"}));
  EXPECT_FALSE(ks.IsEnabled());

  failOn({});
  ASSERT_TRUE(ks.Enable("tun9", "203.0.113.7"));
  failOn({"iptables-restore --noflush"});
  ASSERT_FALSE(ks.Enable("tun9", "203.0.113.8"));
  EXPECT_TRUE(ks.IsEnabled());
  EXPECT_EQ(ks.GetStatus()["server_ip"], "203.0.113.7");
}

// Before the first connect there is no server: everything but the local exceptions is blocked.
TEST_F(KillSwitchShims, WithoutAServerNothingButTheLocalExceptionsPasses) {
  core::CommandRunner runner(m_dir.string());
  KillSwitch ks(runner);
  ks.SetAllowLAN(false);
  ASSERT_TRUE(ks.Enable("tun9", ""));
  const std::string in = inputs();
  const std::string v4 = scriptOf(in, "iptables-restore --noflush");
  EXPECT_THAT(v4, HasSubstr("-A BRELMVPN_KILLSWITCH -o tun9 -j RETURN\n"));
  EXPECT_THAT(v4, Not(HasSubstr("-d 203.")));
  EXPECT_THAT(v4, Not(HasSubstr("/16 -j RETURN")));
  EXPECT_THAT(v4, HasSubstr("--ctorigsrcport 53 -j DROP\n-A BRELMVPN_KILLSWITCH -j DROP\n"));
  EXPECT_EQ(scriptOf(in, "ip6tables-restore --noflush"), v6Script("", ""));
  EXPECT_TRUE(logged("[killswitch] enabling kill switch (tunnel=tun9, server=none known yet)"));
  EXPECT_EQ(ks.GetStatus().dump(),
            R"({"enabled":true,"allow_lan":false,"allow_dns":true,"tunnel_interface":"tun9",)"
            R"("server_ip":"","allowed_ips":[]})");
}

// The tunnel's resolvers would otherwise be reached through the gateway under the LAN
// exception; listed addresses get their own family's chain.
TEST_F(KillSwitchShims, ResolversAreDroppedAndListedAddressesPassInTheirFamily) {
  core::CommandRunner runner(m_dir.string());
  KillSwitch ks(runner);
  ks.SetTunnelResolvers({"10.8.0.1", "fd00:8::1", "resolver.example"});
  ks.SetAllowedIPs({"2001:db8::9", "198.51.100.4", "not an address"});
  ASSERT_TRUE(ks.Enable("tun9", "2001:db8::1"));
  const std::string in = inputs();
  const std::string v4 = scriptOf(in, "iptables-restore --noflush");
  EXPECT_THAT(v4, HasSubstr("--ctorigsrcport 53 -j DROP\n-A BRELMVPN_KILLSWITCH -d 10.8.0.1 -j DROP\n"
                            "-A BRELMVPN_KILLSWITCH -d 198.51.100.4 -j RETURN\n-A BRELMVPN_KILLSWITCH -d 192.168.0.0/16"));
  EXPECT_THAT(v4, Not(HasSubstr("2001:db8")));
  EXPECT_EQ(scriptOf(in, "ip6tables-restore --noflush"),
            v6Script("-A BRELMVPN_KILLSWITCH -d fd00:8::1 -j DROP\n-A BRELMVPN_KILLSWITCH -d 2001:db8::1 -j RETURN\n"
                     "-A BRELMVPN_KILLSWITCH -d 2001:db8::9 -j RETURN\n"));
  EXPECT_TRUE(logged("ignoring allowed IP that is not an address: not an address"));
  EXPECT_TRUE(logged("ignoring tunnel resolver that is not an address: resolver.example"));
  EXPECT_EQ(ks.GetStatus()["allowed_ips"], nlohmann::ordered_json::array({"198.51.100.4", "2001:db8::9"}));
}

// The machine's links, never the tunnel's: DHCP goes to the broadcast address or to a server
// on a link's own IPv4 network, and with allowLan the IPv6 LAN is the link-local range, link
// multicast and the links' own IPv6 networks; without allowLan neither LAN passes.
TEST_F(KillSwitchShims, DhcpAndTheIPv6LanFollowTheMachinesOwnLinks) {
  KillSwitchOptions withLinks;
  withLinks.linkPrefixes = [] {
    return std::vector<netutil::LinkPrefix>{{"eth0", "192.168.1.0/24", true},
                                            {"tun9", "10.8.0.0/24", true},
                                            {"eth0", "2001:db8:1::/64", false},
                                            {"tun9", "fd00:8::/64", false},
                                            {"wlan0", "10.1.0.0/16", true}};
  };
  const std::string dhcp =
      "-A BRELMVPN_KILLSWITCH -d 192.168.1.0/24 -o eth0 -p udp --sport 68 --dport 67 -j RETURN\n"
      "-A BRELMVPN_KILLSWITCH -d 10.1.0.0/16 -o wlan0 -p udp --sport 68 --dport 67 -j RETURN\n";
  for (const bool allowLAN : {true, false}) {
    SCOPED_TRACE(allowLAN ? "allowLan true" : "allowLan false");
    core::CommandRunner runner(m_dir.string());
    KillSwitch ks(runner, withLinks);
    ks.SetAllowLAN(allowLAN);
    (void)inputs();
    ASSERT_TRUE(ks.Enable("tun9", "203.0.113.7"));
    const std::string in = inputs();
    EXPECT_THAT(scriptOf(in, "iptables-restore --noflush"), HasSubstr(tunnelAndLookupRules(true, dhcp)));
    EXPECT_EQ(scriptOf(in, "ip6tables-restore --noflush"),
              v6Script("", allowLAN ? "-A BRELMVPN_KILLSWITCH -d fe80::/10 -j RETURN\n"
                                      "-A BRELMVPN_KILLSWITCH -d ff02::/16 -j RETURN\n"
                                      "-A BRELMVPN_KILLSWITCH -d 2001:db8:1::/64 -j RETURN\n"
                                    : ""));
  }
}

TEST_F(KillSwitchShims, WithoutIp6tablesTheIPv4SwitchStillCountsAsOn) {
  m_shims.remove("ip6tables");
  core::CommandRunner runner(m_dir.string());
  KillSwitch ks(runner);
  ASSERT_TRUE(ks.Enable("tun9", "203.0.113.7"));
  EXPECT_EQ(calls(), (Lines{kAdmin, "iptables -S", "iptables-restore --noflush"}));
  EXPECT_TRUE(logged("[killswitch] warning: failed to install ip6tables rules (IPv6 leak protection unavailable): "
                     "read firewall rules: ip6tables -S: exec: \"ip6tables\": executable file not found in $PATH"));
  EXPECT_TRUE(ks.IsEnabled());
  EXPECT_TRUE(ks.Disable());
}

TEST_F(KillSwitchShims, DisableRemovesWhatStandsAndReportsAFailedCommit) {
  core::CommandRunner runner(m_dir.string());
  KillSwitch ks(runner, options());
  // Nothing there: nothing to commit, which is no error.
  ASSERT_TRUE(ks.Disable());
  EXPECT_EQ(calls(), (Lines{"iptables -S", "ip6tables -S"}));
  EXPECT_TRUE(logged("[killswitch] already disabled, performing cleanup anyway"));

  ASSERT_TRUE(ks.Enable("tun9", "203.0.113.7"));
  (void)calls();
  (void)inputs();
  m_shims.respond("iptables -S", kInstalled);
  failOn({"iptables-restore --noflush"});
  auto disabled = ks.Disable();
  ASSERT_FALSE(disabled);
  EXPECT_EQ(disabled.error().message(),
            "disable kill switch: iptables-restore --noflush: iptables: boom.: exit status 1");
  EXPECT_TRUE(ks.IsEnabled());
  EXPECT_EQ(ks.GetStatus()["server_ip"], "203.0.113.7");
  EXPECT_TRUE(fs::exists(stateFile()));

  failOn({});
  (void)calls();
  (void)inputs();
  m_shims.respond("ip6tables -S", kInstalled);
  ASSERT_TRUE(ks.Disable());
  EXPECT_EQ(calls(), kDisableCalls);
  const std::string removal =
      "*filter\n-D OUTPUT -j BRELMVPN_KILLSWITCH\n-D FORWARD -j BRELMVPN_KILLSWITCH\n"
      "-F BRELMVPN_KILLSWITCH\n-X BRELMVPN_KILLSWITCH\nCOMMIT\n";
  const std::string in = inputs();
  EXPECT_EQ(scriptOf(in, "iptables-restore --noflush"), "iptables-restore --noflush\n" + removal);
  EXPECT_EQ(scriptOf(in, "ip6tables-restore --noflush"), "ip6tables-restore --noflush\n" + removal);
  EXPECT_EQ(ks.GetStatus().dump(), R"({"enabled":false,"allow_lan":true,"allow_dns":true,"allowed_ips":[]})");
  EXPECT_FALSE(fs::exists(stateFile()));
}

// The filter tables as the kernel would have them: which exist, and which "off" took away.
class FakeFilterTables final : public FilterTables {
 public:
  explicit FakeFilterTables(std::set<Family> present) : m_present(std::move(present)) {}
  core::Result<bool> exists(Family family) override { return m_present.count(family) > 0; }
  core::Result<bool> removeIfEmpty(Family family) override {
    removed.push_back(family);
    m_present.erase(family);
    return true;
  }
  // What iptables-restore does with the first rule of a family.
  void createdBy(Family family) { m_present.insert(family); }

  std::vector<Family> removed;

 private:
  std::set<Family> m_present;
};

// Off takes away a family's filter table only when the switch-on found none: in the same run,
// and from the kept settings in another (the package's removal, -uninstall).
TEST_F(KillSwitchShims, OffTakesAwayOnlyTheFilterTablesTheRulesBrought) {
  for (const bool sameRun : {true, false}) {
    SCOPED_TRACE(sameRun ? "the same run" : "another run");
    auto tables = std::make_shared<FakeFilterTables>(std::set<Family>{Family::ipv4});
    KillSwitchOptions withTables = options();
    withTables.filterTables = tables;
    core::CommandRunner runner(m_dir.string());
    KillSwitch ks(runner, withTables);
    ASSERT_TRUE(ks.Enable("tun9", "203.0.113.7"));
    tables->createdBy(Family::ipv6);
    // Switched on again while on: the table is the rules' own still.
    ASSERT_TRUE(ks.Enable("tun9", "203.0.113.8"));
    if (sameRun) {
      ASSERT_TRUE(ks.Disable());
    } else {
      KillSwitch later(runner, withTables);
      ASSERT_TRUE(later.Disable());
    }
    EXPECT_EQ(tables->removed, std::vector<Family>{Family::ipv6});
    // A second off finds nothing of its own to take away.
    KillSwitch again(runner, withTables);
    ASSERT_TRUE(again.Disable());
    EXPECT_EQ(tables->removed, std::vector<Family>{Family::ipv6});
  }
}

// A run killed with the switch on left its chain: the next run reports the switch on with the
// kept settings and brings the rules up to date in place.
TEST_F(KillSwitchShims, ARestartTakesOverTheRulesItFinds) {
  {
    core::CommandRunner runner(m_dir.string());
    KillSwitch crashed(runner, options());
    crashed.SetAllowLAN(false);
    crashed.SetTunnelResolvers({"10.8.0.1"});
    ASSERT_TRUE(crashed.Enable("tun9", "203.0.113.7"));
  }
  (void)calls();
  (void)inputs();
  m_shims.respond("iptables -S", kInstalled);
  core::CommandRunner runner(m_dir.string());
  KillSwitch restarted(runner, options());
  restarted.AdoptLeftoverRules("brelmvpn0");
  EXPECT_TRUE(restarted.IsEnabled());
  EXPECT_EQ(restarted.GetStatus().dump(),
            R"({"enabled":true,"allow_lan":false,"allow_dns":true,"tunnel_interface":"tun9",)"
            R"("server_ip":"203.0.113.7","allowed_ips":[]})");
  EXPECT_EQ(calls(), (Lines{"iptables -S", "iptables -S", "iptables-restore --noflush", "ip6tables -S",
                            "ip6tables-restore --noflush"}));
  const std::string v4 = scriptOf(inputs(), "iptables-restore --noflush");
  EXPECT_THAT(v4, HasSubstr("-A BRELMVPN_KILLSWITCH -d 10.8.0.1 -j DROP\n-A BRELMVPN_KILLSWITCH -d 203.0.113.7"));
  EXPECT_THAT(v4, HasSubstr("-D OUTPUT -j BRELMVPN_KILLSWITCH\n-D FORWARD -j BRELMVPN_KILLSWITCH\n"
                            "-I OUTPUT 1 -j BRELMVPN_KILLSWITCH\n"));
  EXPECT_TRUE(logged("[killswitch] rules of an earlier run found: the kill switch stays on (tunnel=tun9, "
                     "server=203.0.113.7)"));

  // Without kept settings the rules still count: on, for the default device and no server.
  fs::remove(stateFile());
  KillSwitch unknown(runner, options());
  unknown.AdoptLeftoverRules("brelmvpn0");
  EXPECT_EQ(unknown.GetStatus()["tunnel_interface"], "brelmvpn0");
  EXPECT_EQ(unknown.GetStatus()["server_ip"], "");
}

TEST_F(KillSwitchShims, ARestartWithoutOurRulesStaysOffAndForgetsStaleSettings) {
  std::ofstream(stateFile()) << R"({"tunnel_interface":"tun9","server_ip":"203.0.113.7"})";
  m_shims.respond("iptables -S", "-P INPUT ACCEPT\n-P FORWARD ACCEPT\n-P OUTPUT ACCEPT\n-N BRELMVPN_KILLSWITCH\n");
  core::CommandRunner runner(m_dir.string());
  KillSwitch ks(runner, options());
  ks.AdoptLeftoverRules("brelmvpn0");
  EXPECT_FALSE(ks.IsEnabled());
  EXPECT_EQ(calls(), Lines{"iptables -S"});
  EXPECT_FALSE(fs::exists(stateFile()));
}

}  // namespace BRELM_TEST_FILE
}  // namespace brelmvpn::firewall
