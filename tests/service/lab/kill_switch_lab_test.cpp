#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "log_capture.h"
#include "internal/firewall/kill_switch.h"
#include "internal/tun/tun_adapter.h"
#include "lab_host.h"
#include "system_snapshot.h"

namespace brelmvpn::firewall {
namespace BRELM_TEST_FILE {

using brelm::lab::Host;

std::string labRun(const std::vector<std::string>& argv) {
  auto r = brelm::lab::run(Host::cli, argv);
  EXPECT_EQ(r.exitCode, 0) << r.output;
  return r.output;
}

// The chain's rules as "iptables -S" lists them, counters removed.
std::string chainRules(const char* program) { return labRun({program, "-S", KillSwitch::kChain}); }

int jumpsFrom(const char* program, const std::string& hook) {
  std::istringstream in(labRun({program, "-S", hook}));
  int jumps = 0;
  for (std::string line; std::getline(in, line);) jumps += line == "-A " + hook + " -j " + KillSwitch::kChain;
  return jumps;
}

// Exactly one jump at the top of both OUTPUT and FORWARD.
void expectOneJumpEach(const char* program) {
  for (const std::string hook : {"OUTPUT", "FORWARD"}) {
    EXPECT_EQ(jumpsFrom(program, hook), 1) << program << " " << hook;
    std::istringstream in(labRun({program, "-S", hook}));
    std::string policy;
    std::string first;
    std::getline(in, policy);
    std::getline(in, first);
    EXPECT_EQ(first, "-A " + hook + " -j " + KillSwitch::kChain) << program << " " << hook;
  }
}

// Packets counted by the rule of the chain that reads `rule` in "iptables -S".
long packetsOf(const char* program, const std::string& rule) {
  std::istringstream in(labRun({program, "-v", "-S", KillSwitch::kChain}));
  std::string all;
  for (std::string line; std::getline(in, line);) {
    all += line + "\n";
    // "-c <packets> <bytes>" stands somewhere inside the rule.
    const auto at = line.find(" -c ");
    if (at == std::string::npos) continue;
    std::istringstream counters(line.substr(at + 4));
    long packets = 0;
    long bytes = 0;
    counters >> packets >> bytes;
    std::string rest;
    std::getline(counters, rest);
    if (line.substr(0, at) + rest == rule) return packets;
  }
  ADD_FAILURE() << "no rule " << rule << " in\n" << all;
  return -1;
}

// Sends one UDP datagram; the errno of a refused send, 0 when it left.
int sendUdp(int family, const char* address) {
  const int fd = ::socket(family, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  sockaddr_storage ss{};
  socklen_t len = 0;
  if (family == AF_INET) {
    auto* sa = reinterpret_cast<sockaddr_in*>(&ss);
    sa->sin_family = AF_INET;
    sa->sin_port = htons(40411);
    ::inet_pton(AF_INET, address, &sa->sin_addr);
    len = sizeof *sa;
  } else {
    auto* sa = reinterpret_cast<sockaddr_in6*>(&ss);
    sa->sin6_family = AF_INET6;
    sa->sin6_port = htons(40411);
    ::inet_pton(AF_INET6, address, &sa->sin6_addr);
    len = sizeof *sa;
  }
  const int rc = static_cast<int>(::sendto(fd, "x", 1, 0, reinterpret_cast<sockaddr*>(&ss), len));
  const int err = rc < 0 ? errno : 0;
  ::close(fd);
  return err;
}

// What both families' chains hold from the tunnel's exceptions on: the tunnel's replies, the
// source check and, after `dhcp` (IPv4), the lookups dropped off the tunnel.
std::string tunnelRules(const std::string& dhcp) {
  return "-A BRELMVPN_KILLSWITCH -o brelmvpn0 -j RETURN\n"
         "-A BRELMVPN_KILLSWITCH -i brelmvpn0 -m conntrack --ctstate RELATED,ESTABLISHED -j RETURN\n"
         "-A BRELMVPN_KILLSWITCH -i brelmvpn0 -j DROP\n"
         "-A BRELMVPN_KILLSWITCH -m addrtype --src-type LOCAL -m addrtype ! --src-type LOCAL --limit-iface-out -j DROP\n" +
         dhcp +
         "-A BRELMVPN_KILLSWITCH -p udp -m udp --dport 53 -j DROP\n"
         "-A BRELMVPN_KILLSWITCH -p tcp -m tcp --dport 53 -j DROP\n"
         "-A BRELMVPN_KILLSWITCH -m conntrack --ctstate RELATED --ctproto 17 --ctorigdstport 53 -j DROP\n"
         "-A BRELMVPN_KILLSWITCH -m conntrack --ctstate RELATED --ctproto 17 --ctorigsrcport 53 -j DROP\n"
         "-A BRELMVPN_KILLSWITCH -m conntrack --ctstate RELATED --ctproto 6 --ctorigdstport 53 -j DROP\n"
         "-A BRELMVPN_KILLSWITCH -m conntrack --ctstate RELATED --ctproto 6 --ctorigsrcport 53 -j DROP\n";
}

const std::string kExpectedV4 =
    "-N BRELMVPN_KILLSWITCH\n"
    "-A BRELMVPN_KILLSWITCH -o lo -j RETURN\n"
    "-A BRELMVPN_KILLSWITCH -d 1.1.1.1/32 -o brelmvpn0 -p udp -m udp --dport 53 -j RETURN\n"
    "-A BRELMVPN_KILLSWITCH -d 1.1.1.1/32 -o brelmvpn0 -p tcp -m tcp --dport 53 -j RETURN\n"
    "-A BRELMVPN_KILLSWITCH -d 8.8.8.8/32 -o brelmvpn0 -p udp -m udp --dport 53 -j RETURN\n"
    "-A BRELMVPN_KILLSWITCH -d 8.8.8.8/32 -o brelmvpn0 -p tcp -m tcp --dport 53 -j RETURN\n"
    "-A BRELMVPN_KILLSWITCH -d 1.0.0.1/32 -o brelmvpn0 -p udp -m udp --dport 53 -j RETURN\n"
    "-A BRELMVPN_KILLSWITCH -d 1.0.0.1/32 -o brelmvpn0 -p tcp -m tcp --dport 53 -j RETURN\n"
    "-A BRELMVPN_KILLSWITCH -d 8.8.4.4/32 -o brelmvpn0 -p udp -m udp --dport 53 -j RETURN\n"
    "-A BRELMVPN_KILLSWITCH -d 8.8.4.4/32 -o brelmvpn0 -p tcp -m tcp --dport 53 -j RETURN\n" +
    tunnelRules("-A BRELMVPN_KILLSWITCH -d 255.255.255.255/32 -p udp -m udp --sport 68 --dport 67 -j RETURN\n") +
    "-A BRELMVPN_KILLSWITCH -d 10.250.0.1/32 -j RETURN\n"
    "-A BRELMVPN_KILLSWITCH -d 192.168.0.0/16 -j RETURN\n"
    "-A BRELMVPN_KILLSWITCH -d 10.0.0.0/8 -j RETURN\n"
    "-A BRELMVPN_KILLSWITCH -d 172.16.0.0/12 -j RETURN\n"
    "-A BRELMVPN_KILLSWITCH -j DROP\n";

const std::string kExpectedV6 = "-N BRELMVPN_KILLSWITCH\n-A BRELMVPN_KILLSWITCH -o lo -j RETURN\n" + tunnelRules("") +
                                "-A BRELMVPN_KILLSWITCH -d fe80::/10 -j RETURN\n"
                                "-A BRELMVPN_KILLSWITCH -d ff02::/16 -j RETURN\n"
                                "-A BRELMVPN_KILLSWITCH -j DROP\n";

class KillSwitchLab : public ::testing::Test {
 protected:
  void SetUp() override {
    brelm::lab::requireLabNamespace();
  }
  bool logged(const std::string& text) const { return m_log.contains(text); }
  core::CommandRunner m_runner;
  brelmvpn::testing::LogCapture m_log;
};

TEST_F(KillSwitchLab, RulesStandInOrderAndDisableRestoresTheSystem) {
  const auto before = brelm::lab::SystemSnapshot::take(Host::cli);
  KillSwitch ks(m_runner);
  // A clean namespace has nothing to remove, which is no failure.
  ASSERT_TRUE(ks.Disable());

  // A chain left by a killed service, with a stray rule and its jump.
  labRun({"iptables", "-N", KillSwitch::kChain});
  labRun({"iptables", "-A", KillSwitch::kChain, "-j", "ACCEPT"});
  labRun({"iptables", "-I", "OUTPUT", "1", "-j", KillSwitch::kChain});

  auto enabled = ks.Enable("brelmvpn0", brelm::lab::addressV4(Host::srv));
  ASSERT_TRUE(enabled) << enabled.error().message();
  EXPECT_TRUE(logged("[killswitch] iptables chain already exists, flushing and rebuilding"));
  EXPECT_EQ(chainRules("iptables"), kExpectedV4);
  EXPECT_EQ(chainRules("ip6tables"), kExpectedV6);
  expectOneJumpEach("iptables");

  auto again = ks.Enable("brelmvpn0", brelm::lab::addressV4(Host::srv));
  ASSERT_TRUE(again) << again.error().message();
  EXPECT_EQ(chainRules("iptables"), kExpectedV4);
  expectOneJumpEach("iptables");
  expectOneJumpEach("ip6tables");

  // A server outside the LAN ranges passes through its own exception; another lab address,
  // over IPv6, is dropped and counted.
  auto publicServer = ks.Enable("brelmvpn0", brelm::lab::publicAddressV4());
  ASSERT_TRUE(publicServer) << publicServer.error().message();
  const std::string serverRule = std::string("-A BRELMVPN_KILLSWITCH -d ") + brelm::lab::publicAddressV4() + "/32 -j RETURN";
  const long serverBefore = packetsOf("iptables", serverRule);
  const long lanBefore = packetsOf("iptables", "-A BRELMVPN_KILLSWITCH -d 10.0.0.0/8 -j RETURN");
  EXPECT_EQ(sendUdp(AF_INET, brelm::lab::publicAddressV4()), 0);
  EXPECT_EQ(packetsOf("iptables", serverRule), serverBefore + 1);
  EXPECT_EQ(packetsOf("iptables", "-A BRELMVPN_KILLSWITCH -d 10.0.0.0/8 -j RETURN"), lanBefore);
  const long droppedBefore = packetsOf("ip6tables", "-A BRELMVPN_KILLSWITCH -j DROP");
  EXPECT_EQ(sendUdp(AF_INET6, brelm::lab::addressV6(Host::srv)), EPERM);
  EXPECT_EQ(packetsOf("ip6tables", "-A BRELMVPN_KILLSWITCH -j DROP"), droppedBefore + 1);

  auto disabled = ks.Disable();
  ASSERT_TRUE(disabled) << disabled.error().message();
  EXPECT_EQ(brelm::lab::SystemSnapshot::take(Host::cli), before);
  EXPECT_EQ(sendUdp(AF_INET6, brelm::lab::addressV6(Host::srv)), 0);
}

// A refused Enable must never leave fewer rules than stood before it.
TEST_F(KillSwitchLab, ARefusedSecondEnableKeepsTheRulesThatStand) {
  const auto before = brelm::lab::SystemSnapshot::take(Host::cli);
  KillSwitch ks(m_runner);
  ASSERT_TRUE(ks.Enable("brelmvpn0", brelm::lab::addressV4(Host::srv)));
  const auto on = brelm::lab::SystemSnapshot::take(Host::cli);
  auto failed = ks.Enable("", brelm::lab::addressV4(Host::srv));
  ASSERT_FALSE(failed);
  EXPECT_EQ(failed.error().message(), "tunnel interface name must not be empty");
  EXPECT_TRUE(ks.IsEnabled());
  EXPECT_EQ(brelm::lab::SystemSnapshot::take(Host::cli), on);
  ASSERT_TRUE(ks.Disable());
  EXPECT_EQ(brelm::lab::SystemSnapshot::take(Host::cli), before);
}

TEST_F(KillSwitchLab, WhileOnOtherIPv4IsDroppedAndTheTunnelCarriesTraffic) {
  const auto before = brelm::lab::SystemSnapshot::take(Host::cli);
  char stateDir[] = "/tmp/brelmvpn-kslab-XXXXXX";
  ASSERT_TRUE(::mkdtemp(stateDir));
  tun::TUNOptions options;
  options.stateDir = stateDir;
  {
    auto tun = tun::NewTUNAdapter("", m_runner, options);
    ASSERT_TRUE(tun) << tun.error().message();
    ASSERT_TRUE((*tun)->StartSession());
    ASSERT_TRUE((*tun)->Up());
    ASSERT_TRUE((*tun)->SetIPAddress("10.99.0.2", 24));
    labRun({"ip", "route", "add", "198.51.100.0/24", "dev", "brelmvpn0"});

    KillSwitch ks(m_runner);
    ASSERT_TRUE(ks.Enable("brelmvpn0", brelm::lab::addressV4(Host::srv)));
    const std::string drop = "-A BRELMVPN_KILLSWITCH -j DROP";
    const std::string throughTunnel = "-A BRELMVPN_KILLSWITCH -o brelmvpn0 -j RETURN";

    // Neither the server, nor the LAN, nor the tunnel: the lab's gateway would carry it.
    const long dropped = packetsOf("iptables", drop);
    EXPECT_EQ(sendUdp(AF_INET, "203.0.113.5"), EPERM);
    EXPECT_EQ(packetsOf("iptables", drop), dropped + 1);

    // Into the tunnel: passes, is counted by its rule and arrives on the device.
    const long tunnelled = packetsOf("iptables", throughTunnel);
    EXPECT_EQ(sendUdp(AF_INET, "198.51.100.7"), 0);
    EXPECT_EQ(packetsOf("iptables", throughTunnel), tunnelled + 1);
    bool arrived = false;
    for (int i = 0; i < 20 && !arrived && (*tun)->WaitReadable(1000);) {
      auto packet = (*tun)->ReceivePacket();
      ASSERT_TRUE(packet);
      if (!*packet) continue;
      const auto& p = **packet;
      arrived = p.size() >= 20 && p[9] == IPPROTO_UDP && p[16] == 198 && p[17] == 51 && p[18] == 100 && p[19] == 7;
      ++i;
    }
    EXPECT_TRUE(arrived);
    EXPECT_EQ(sendUdp(AF_INET, brelm::lab::addressV4(Host::srv)), 0);  // the server
    EXPECT_EQ(packetsOf("iptables", drop), dropped + 1);

    ASSERT_TRUE(ks.Disable());
    (*tun)->Close();
  }
  std::filesystem::remove_all(stateDir);
  EXPECT_EQ(brelm::lab::SystemSnapshot::take(Host::cli), before);
}

// The kernel's filter tables as iptables-nft leaves them: a table that holds a chain, a rule or
// a policy of anyone's stays; an empty one goes.
TEST(FilterTablesLab, OnlyATableThatHoldsNothingIsDeleted) {
  brelm::lab::requireLabNamespace();
  const auto tables = NewNetlinkFilterTables();
  struct Row {
    Family family;
    const char* program;
    const char* address;
  };
  for (const auto& [family, program, address] :
       {Row{Family::ipv4, "iptables", "192.0.2.9"}, Row{Family::ipv6, "ip6tables", "2001:db8::9"}}) {
    SCOPED_TRACE(program);
    const std::string save = std::string(program) + "-nft-save";
    // Created by a chain of its own, as iptables-nft creates it.
    labRun({program, "-N", "FILTER_TABLES_PROBE"});
    ASSERT_EQ(tables->exists(family).value(), true);
    EXPECT_EQ(tables->removeIfEmpty(family).value(), false);
    labRun({program, "-X", "FILTER_TABLES_PROBE"});
    labRun({program, "-A", "OUTPUT", "-d", address, "-j", "DROP"});
    EXPECT_EQ(tables->removeIfEmpty(family).value(), false);
    labRun({program, "-D", "OUTPUT", "-d", address, "-j", "DROP"});
    labRun({program, "-P", "FORWARD", "DROP"});
    EXPECT_EQ(tables->removeIfEmpty(family).value(), false);
    EXPECT_NE(labRun({save}).find("*filter"), std::string::npos);
    labRun({program, "-P", "FORWARD", "ACCEPT"});
    EXPECT_EQ(tables->removeIfEmpty(family).value(), true);
    EXPECT_EQ(tables->exists(family).value(), false);
    EXPECT_EQ(labRun({save}).find("*filter"), std::string::npos);
    EXPECT_EQ(tables->removeIfEmpty(family).value(), true) << "no table is nothing to delete";
  }
}

}  // namespace BRELM_TEST_FILE
}  // namespace brelmvpn::firewall
