#include "internal/firewall/kill_switch.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "log_capture.h"
#include "recording_shims.h"

namespace brelmvpn::firewall {
namespace BRELM_TEST_FILE {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// The IPv4 rules of a full Enable with tunnel "tun9" and server 203.0.113.7, in call order.
Lines enableV4(const std::string& server = "203.0.113.7") {
  Lines lines{"iptables -N BRELMVPN_KILLSWITCH", "iptables -A BRELMVPN_KILLSWITCH -j DROP",
              "iptables -I BRELMVPN_KILLSWITCH 1 -o lo -j ACCEPT"};
  if (server.find(':') == std::string::npos) lines.push_back("iptables -I BRELMVPN_KILLSWITCH 1 -d " + server + " -j ACCEPT");
  lines.push_back("iptables -I BRELMVPN_KILLSWITCH 1 -o tun9 -j ACCEPT");
  for (const char* range : {"192.168.0.0/16", "10.0.0.0/8", "172.16.0.0/12"}) {
    lines.push_back(std::string("iptables -I BRELMVPN_KILLSWITCH 1 -d ") + range + " -j ACCEPT");
  }
  for (const char* dns : {"1.1.1.1", "8.8.8.8", "1.0.0.1", "8.8.4.4"}) {
    for (const char* proto : {"udp", "tcp"}) {
      lines.push_back(std::string("iptables -I BRELMVPN_KILLSWITCH 1 -o tun9 -d ") + dns + " -p " + proto +
                      " --dport 53 -j ACCEPT");
    }
  }
  lines.push_back("iptables -I BRELMVPN_KILLSWITCH 1 -p udp --sport 68 --dport 67 -j ACCEPT");
  lines.push_back("iptables -I OUTPUT 1 -j BRELMVPN_KILLSWITCH");
  return lines;
}

Lines enableV6(const Lines& exceptions = {}) {
  Lines lines{"ip6tables -N BRELMVPN_KILLSWITCH", "ip6tables -A BRELMVPN_KILLSWITCH -j DROP",
              "ip6tables -I BRELMVPN_KILLSWITCH 1 -o lo -j ACCEPT"};
  for (const auto& address : exceptions) lines.push_back("ip6tables -I BRELMVPN_KILLSWITCH 1 -d " + address + " -j ACCEPT");
  lines.push_back("ip6tables -I OUTPUT 1 -j BRELMVPN_KILLSWITCH");
  return lines;
}

const Lines kCleanup{"iptables -D OUTPUT -j BRELMVPN_KILLSWITCH", "iptables -F BRELMVPN_KILLSWITCH",
                     "iptables -X BRELMVPN_KILLSWITCH", "ip6tables -D OUTPUT -j BRELMVPN_KILLSWITCH",
                     "ip6tables -F BRELMVPN_KILLSWITCH", "ip6tables -X BRELMVPN_KILLSWITCH"};
const std::string kAdmin = "iptables -L -n --line-numbers";

Lines concat(std::initializer_list<Lines> parts) {
  Lines all;
  for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// Recording iptables/ip6tables shims; a failing call prints "iptables: boom." by default.
class KillSwitchShims : public ::testing::Test {
 protected:
  void SetUp() override {
    m_shims.add("iptables");
    m_shims.add("ip6tables");
    m_dir = m_shims.dir();
  }

  void failOn(const Lines& lines, const std::string& message = "iptables: boom.") { m_shims.failOn(lines, message); }
  Lines calls() { return m_shims.calls(); }
  bool logged(const std::string& text) const { return m_log.contains(text); }

  brelmvpn::testing::RecordingShims m_shims;
  fs::path m_dir;
  brelmvpn::testing::LogCapture m_log;
};

TEST_F(KillSwitchShims, EnableBuildsBothChainsInOrder) {
  core::CommandRunner runner(m_dir.string());
  KillSwitch ks(runner);
  ASSERT_TRUE(ks.Enable("tun9", "203.0.113.7"));
  EXPECT_EQ(calls(), concat({{kAdmin}, enableV4(), enableV6()}));
  EXPECT_TRUE(ks.IsEnabled());
  EXPECT_EQ(ks.GetStatus().dump(),
            R"({"enabled":true,"allow_lan":true,"allow_dns":true,"tunnel_interface":"tun9",)"
            R"("server_ip":"203.0.113.7","allowed_ips":[]})");
  EXPECT_TRUE(logged("[killswitch] enabling kill switch (tunnel=tun9, server=203.0.113.7)"));
  EXPECT_TRUE(logged("[killswitch] kill switch enabled successfully"));
}

struct FailRow {
  std::string failing;
  std::string error;
  std::size_t callsBeforeCleanup;  // commands of the IPv4 build run up to the failing one
};

TEST_F(KillSwitchShims, AFailingCoreRuleRemovesEverythingAndNamesTheStep) {
  const std::string cause = "iptables: boom.: exit status 1";
  const std::vector<FailRow> rows{
      {"iptables -A BRELMVPN_KILLSWITCH -j DROP", "add drop rule: iptables -A BRELMVPN_KILLSWITCH -j DROP: " + cause, 2},
      {"iptables -I BRELMVPN_KILLSWITCH 1 -o lo -j ACCEPT",
       "allow localhost: iptables -I BRELMVPN_KILLSWITCH 1 -o lo -j ACCEPT: " + cause, 3},
      {"iptables -I BRELMVPN_KILLSWITCH 1 -d 203.0.113.7 -j ACCEPT",
       "allow server IP 203.0.113.7: iptables -I BRELMVPN_KILLSWITCH 1 -d 203.0.113.7 -j ACCEPT: " + cause, 4},
      {"iptables -I BRELMVPN_KILLSWITCH 1 -o tun9 -j ACCEPT",
       "allow tunnel interface tun9: iptables -I BRELMVPN_KILLSWITCH 1 -o tun9 -j ACCEPT: " + cause, 5},
      {"iptables -I OUTPUT 1 -j BRELMVPN_KILLSWITCH",
       "insert jump to BRELMVPN_KILLSWITCH: iptables -I OUTPUT 1 -j BRELMVPN_KILLSWITCH: " + cause, enableV4().size()},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.failing);
    failOn({row.failing});
    core::CommandRunner runner(m_dir.string());
    KillSwitch ks(runner);
    auto enabled = ks.Enable("tun9", "203.0.113.7");
    ASSERT_FALSE(enabled);
    EXPECT_EQ(enabled.error().message(), row.error);
    const Lines built = enableV4();
    EXPECT_EQ(calls(), concat({{kAdmin}, Lines(built.begin(), built.begin() + static_cast<long>(row.callsBeforeCleanup)),
                               kCleanup}));
    EXPECT_FALSE(ks.IsEnabled());
  }
}

TEST_F(KillSwitchShims, EarlyFailuresReturnBeforeAnyRuleChanges) {
  struct Row {
    std::string iface, server, failing, error;
  };
  const std::vector<Row> rows{
      {"tun9", "vpn.example.com", "", "invalid server IP address: vpn.example.com"},
      {"", "203.0.113.7", "", "tunnel interface name must not be empty"},
      {"tun9", "", "", "server IP must not be empty"},
      {"tun9", "203.0.113.7", kAdmin,
       "kill switch requires root privileges: iptables access check failed (are you root?): iptables: boom.: exit status 1"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.error);
    failOn(row.failing.empty() ? Lines{} : Lines{row.failing});
    core::CommandRunner runner(m_dir.string());
    KillSwitch ks(runner);
    auto enabled = ks.Enable(row.iface, row.server);
    ASSERT_FALSE(enabled);
    EXPECT_EQ(enabled.error().message(), row.error);
    EXPECT_EQ(calls(), Lines{kAdmin});
  }
}

TEST_F(KillSwitchShims, ALeftoverChainIsFlushedAndRebuilt) {
  // The shim fails every "-N" the same way, so the rebuild's second "-N" fails too; the
  // first round shows the rebuild path, the error shows the wrapping.
  failOn({"iptables -N BRELMVPN_KILLSWITCH"}, "iptables: Chain already exists.");
  core::CommandRunner runner(m_dir.string());
  KillSwitch ks(runner);
  auto enabled = ks.Enable("tun9", "203.0.113.7");
  ASSERT_FALSE(enabled);
  EXPECT_EQ(enabled.error().message(),
            "create chain after cleanup: iptables -N BRELMVPN_KILLSWITCH: iptables: Chain already exists.: exit status 1");
  EXPECT_EQ(calls(), (Lines{kAdmin, "iptables -N BRELMVPN_KILLSWITCH", "iptables -D OUTPUT -j BRELMVPN_KILLSWITCH",
                            "iptables -F BRELMVPN_KILLSWITCH", "iptables -X BRELMVPN_KILLSWITCH",
                            "iptables -N BRELMVPN_KILLSWITCH"}));
  EXPECT_TRUE(logged("[killswitch] chain already exists, flushing and rebuilding"));

  failOn({"iptables -N BRELMVPN_KILLSWITCH"}, "iptables: Permission denied.");
  auto other = ks.Enable("tun9", "203.0.113.7");
  ASSERT_FALSE(other);
  EXPECT_EQ(other.error().message(), "create chain BRELMVPN_KILLSWITCH: iptables -N BRELMVPN_KILLSWITCH: "
                                     "iptables: Permission denied.: exit status 1");
  EXPECT_EQ(calls(), (Lines{kAdmin, "iptables -N BRELMVPN_KILLSWITCH"}));
}

TEST_F(KillSwitchShims, BestEffortExceptionsAreLoggedAndTheRestGoesOn) {
  failOn({"iptables -I BRELMVPN_KILLSWITCH 1 -d 10.0.0.0/8 -j ACCEPT",
          "iptables -I BRELMVPN_KILLSWITCH 1 -o tun9 -d 8.8.8.8 -p tcp --dport 53 -j ACCEPT",
          "ip6tables -N BRELMVPN_KILLSWITCH"});
  core::CommandRunner runner(m_dir.string());
  KillSwitch ks(runner);
  ASSERT_TRUE(ks.Enable("tun9", "203.0.113.7"));
  EXPECT_EQ(calls(), concat({{kAdmin}, enableV4(), {"ip6tables -N BRELMVPN_KILLSWITCH"}}));
  EXPECT_TRUE(logged("[killswitch] warning: failed to allow LAN subnet 10.0.0.0/8: iptables -I"));
  EXPECT_TRUE(logged("[killswitch] warning: failed to allow DNS server 8.8.8.8 (tcp): iptables -I"));
  EXPECT_TRUE(logged("[killswitch] warning: failed to create ip6tables chain (IPv6 leak protection unavailable)"));
  EXPECT_TRUE(ks.IsEnabled());
}

TEST_F(KillSwitchShims, WithoutIp6tablesTheIPv4SwitchStillCountsAsOn) {
  m_shims.remove("ip6tables");
  core::CommandRunner runner(m_dir.string());
  KillSwitch ks(runner);
  ASSERT_TRUE(ks.Enable("tun9", "203.0.113.7"));
  EXPECT_EQ(calls(), concat({{kAdmin}, enableV4()}));
  EXPECT_TRUE(logged("[killswitch] warning: failed to create ip6tables chain (IPv6 leak protection unavailable): "
                     "ip6tables -N BRELMVPN_KILLSWITCH: exec: \"ip6tables\": executable file not found in $PATH"));
  EXPECT_TRUE(ks.Disable());
}

// A rebuild is fenced by a plain DROP at the head of OUTPUT from before the old chains go until
// the new ones (or none) stand, so nothing leaks in between.
const Lines kGuard{"iptables -I OUTPUT 1 -j DROP", "ip6tables -I OUTPUT 1 -j DROP"};
const Lines kUnguard{"iptables -D OUTPUT -j DROP", "ip6tables -D OUTPUT -j DROP"};

TEST_F(KillSwitchShims, EnableTwiceRebuildsBehindADropAndAFailedSecondEnableLeavesItOff) {
  core::CommandRunner runner(m_dir.string());
  KillSwitch ks(runner);
  ASSERT_TRUE(ks.Enable("tun9", "203.0.113.7"));
  calls();
  ASSERT_TRUE(ks.Enable("tun9", "203.0.113.7"));
  EXPECT_EQ(calls(), concat({kGuard, kCleanup, {kAdmin}, enableV4(), enableV6(), kUnguard}));
  EXPECT_TRUE(logged("[killswitch] already enabled, disabling first before re-enabling"));

  auto failed = ks.Enable("", "203.0.113.7");
  ASSERT_FALSE(failed);
  EXPECT_EQ(calls(), concat({kGuard, kCleanup, {kAdmin}, kUnguard}));
  EXPECT_FALSE(ks.IsEnabled());
  EXPECT_FALSE(ks.GetStatus().contains("tunnel_interface"));
}

TEST_F(KillSwitchShims, AnIPv6ServerAndListedAddressesGetTheirFamilysChain) {
  core::CommandRunner runner(m_dir.string());
  KillSwitch ks(runner);
  ks.SetAllowedIPs({"2001:db8::9", "not an address"});
  ASSERT_TRUE(ks.Enable("tun9", "2001:db8::1"));
  EXPECT_EQ(calls(), concat({{kAdmin}, enableV4("2001:db8::1"), enableV6({"2001:db8::1", "2001:db8::9"})}));
  EXPECT_TRUE(logged("ignoring allowed IP that is not an address: not an address"));
  EXPECT_EQ(ks.GetStatus()["allowed_ips"], nlohmann::ordered_json::array({"2001:db8::9"}));
}

TEST_F(KillSwitchShims, DisableCleansUpAndReportsOnlyAFailedChainDeletion) {
  core::CommandRunner runner(m_dir.string());
  KillSwitch ks(runner);
  // Nothing there: every "may not exist" step fails, which is no error.
  failOn({"iptables -D OUTPUT -j BRELMVPN_KILLSWITCH", "iptables -F BRELMVPN_KILLSWITCH",
          "ip6tables -D OUTPUT -j BRELMVPN_KILLSWITCH", "ip6tables -F BRELMVPN_KILLSWITCH"});
  ASSERT_TRUE(ks.Disable());
  EXPECT_EQ(calls(), (Lines{"iptables -D OUTPUT -j BRELMVPN_KILLSWITCH", "iptables -F BRELMVPN_KILLSWITCH",
                            "ip6tables -D OUTPUT -j BRELMVPN_KILLSWITCH", "ip6tables -F BRELMVPN_KILLSWITCH"}));
  EXPECT_TRUE(logged("[killswitch] already disabled, performing cleanup anyway"));

  failOn({});
  ASSERT_TRUE(ks.Enable("tun9", "203.0.113.7"));
  failOn({"iptables -X BRELMVPN_KILLSWITCH"});
  auto disabled = ks.Disable();
  ASSERT_FALSE(disabled);
  EXPECT_EQ(disabled.error().message(),
            "disable kill switch: iptables -X BRELMVPN_KILLSWITCH: iptables: boom.: exit status 1");
  EXPECT_TRUE(ks.IsEnabled());
  EXPECT_EQ(ks.GetStatus()["server_ip"], "203.0.113.7");

  failOn({});
  ASSERT_TRUE(ks.Disable());
  EXPECT_EQ(ks.GetStatus().dump(), R"({"enabled":false,"allow_lan":true,"allow_dns":true,"allowed_ips":[]})");
}

}  // namespace BRELM_TEST_FILE
}  // namespace brelmvpn::firewall
