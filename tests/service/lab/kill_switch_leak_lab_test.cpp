// What leaves lab-cli's link outside the tunnel while the kill switch is on, through every phase
// a user meets: set before the first connect, connected, after a failed connect, with the LAN
// exception off, the server gone, the link flapping, the service killed and restarted, the
// tunnel disconnected, and for a namespace routed through lab-cli as a container is. The VPN
// server is lab-srv's address outside the private ranges, so the router (lab-srv's link
// address, lab-cli's resolver) is a LAN host like any other.
#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <thread>

#include "brelm_connect_lab_server.h"
#include "lab_host.h"
#include "lab_service.h"
#include "lab_vpn_server.h"
#include "leak_capture.h"
#include "lab_peers.h"
#include "reality_lab_server.h"
#include "system_snapshot.h"
#include "wireguard_server.h"

namespace brelmvpn::tunnel {
namespace BRELM_TEST_FILE {

using brelm::lab::Host;
using nlohmann::json;

const std::string kServer = brelm::lab::publicAddressV4();
const std::string kRouter = brelm::lab::addressV4(Host::srv);
// Outside every lab address: only the tunnel could carry it.
constexpr const char* kOutside = "198.51.100.1";
constexpr const char* kOutsideV6 = "2001:db8:ffff::1";
const std::string kRouterV6 = brelm::lab::addressV6(Host::srv);

std::string run(const std::vector<std::string>& argv) {
  const auto r = brelm::lab::run(Host::cli, argv);
  EXPECT_EQ(r.exitCode, 0) << r.output;
  return r.output;
}

bool eventually(const std::function<bool()>& condition, int ms) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (std::chrono::steady_clock::now() < end) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return condition();
}

// A datagram or a connection attempt, never waited for; a refused send is fine.
void poke(int family, int type, const std::string& address, int port) {
  const int fd = ::socket(family, type | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  sockaddr_storage ss{};
  socklen_t len = 0;
  if (family == AF_INET) {
    auto* sa = reinterpret_cast<sockaddr_in*>(&ss);
    sa->sin_family = AF_INET;
    sa->sin_port = htons(static_cast<std::uint16_t>(port));
    ::inet_pton(AF_INET, address.c_str(), &sa->sin_addr);
    len = sizeof *sa;
  } else {
    auto* sa = reinterpret_cast<sockaddr_in6*>(&ss);
    sa->sin6_family = AF_INET6;
    sa->sin6_port = htons(static_cast<std::uint16_t>(port));
    ::inet_pton(AF_INET6, address.c_str(), &sa->sin6_addr);
    len = sizeof *sa;
  }
  // A DNS query for "leak.example" A, so a lookup looks like one.
  static const unsigned char query[] = {0x12, 0x34, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 4, 'l', 'e', 'a', 'k',
                                        7,    'e',  'x', 'a', 'm', 'p', 'l', 'e', 0, 0, 1, 0, 1};
  if (type == SOCK_DGRAM) {
    (void)::sendto(fd, query, sizeof query, 0, reinterpret_cast<sockaddr*>(&ss), len);
  } else {
    (void)::connect(fd, reinterpret_cast<sockaddr*>(&ss), len);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  ::close(fd);
}

// DHCP requests from the client's port to `address`, as a lease renewal sends them.
void dhcpRequests(const std::string& address, int count) {
  const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  const int on = 1;
  ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  sockaddr_in local{};
  local.sin_family = AF_INET;
  local.sin_port = htons(68);
  EXPECT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local), 0) << std::strerror(errno);
  sockaddr_in server{};
  server.sin_family = AF_INET;
  server.sin_port = htons(67);
  ::inet_pton(AF_INET, address.c_str(), &server.sin_addr);
  static const unsigned char request[240] = {1, 1, 6};
  for (int i = 0; i < count; ++i) {
    (void)::sendto(fd, request, sizeof request, 0, reinterpret_cast<sockaddr*>(&server), sizeof server);
  }
  ::close(fd);
}

// The resolvers the system would ask now.
std::vector<std::string> systemResolvers() {
  std::ifstream in("/etc/resolv.conf");
  std::vector<std::string> servers;
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    std::string key;
    std::string value;
    if (words >> key >> value && key == "nameserver") servers.push_back(value);
  }
  return servers;
}

// A JSON listing with every array in one order: a link that went down and came back lists the
// same routes and addresses in another.
json sortedListing(const std::string& text) {
  json value = json::parse(text, nullptr, false);
  const std::function<void(json&)> sort = [&sort](json& node) {
    if (!node.is_structured()) return;
    for (auto& child : node) sort(child);
    if (node.is_array()) {
      std::sort(node.begin(), node.end(), [](const json& a, const json& b) { return a.dump() < b.dump(); });
    }
  };
  sort(value);
  return value;
}

// A network namespace routed and masqueraded through lab-cli, as a container is: the namespace
// of a process of its own, so it goes with that process, which dies with the test even when the
// test is killed.
class ForwardedNamespace {
 public:
  ForwardedNamespace()
      : m_holder(Host::cli, {"setpriv", "--pdeathsig", "KILL", "unshare", "--net", "sleep", "infinity"}) {
    const std::string pid = std::to_string(m_holder.pid());
    eventually([&] { return brelm::lab::run(Host::cli, {"nsenter", "-t", pid, "-n", "true"}).exitCode == 0 &&
                            brelm::lab::run(Host::cli, {"readlink", "/proc/" + pid + "/ns/net"}).output !=
                                brelm::lab::run(Host::cli, {"readlink", "/proc/self/ns/net"}).output; },
               5000);
    run({"ip", "link", "add", "veth-fwd", "type", "veth", "peer", "name", "veth-fwd-in", "netns", pid});
    run({"ip", "addr", "add", "172.31.250.1/24", "dev", "veth-fwd"});
    run({"ip", "-6", "addr", "add", "fd00:251::1/64", "dev", "veth-fwd", "nodad"});
    // No duplicate-address detection: the link-local address must stand before the baseline.
    run({"sysctl", "-qw", "net.ipv6.conf.veth-fwd.accept_dad=0"});
    run({"ip", "link", "set", "veth-fwd", "up"});
    inside({"ip", "link", "set", "lo", "up"});
    inside({"ip", "addr", "add", "172.31.250.2/24", "dev", "veth-fwd-in"});
    inside({"ip", "-6", "addr", "add", "fd00:251::2/64", "dev", "veth-fwd-in", "nodad"});
    inside({"ip", "link", "set", "veth-fwd-in", "up"});
    inside({"ip", "route", "add", "default", "via", "172.31.250.1"});
    inside({"ip", "-6", "route", "add", "default", "via", "fd00:251::1"});
    eventually([] {
      const auto link = brelm::lab::run(Host::cli, {"ip", "-6", "addr", "show", "dev", "veth-fwd"});
      return link.output.find("fe80") != std::string::npos && link.output.find("tentative") == std::string::npos;
    }, 5000);
    m_forward = run({"sysctl", "-n", "net.ipv4.ip_forward"});
    m_forward6 = run({"sysctl", "-n", "net.ipv6.conf.all.forwarding"});
    run({"sysctl", "-qw", "net.ipv4.ip_forward=1"});
    run({"sysctl", "-qw", "net.ipv6.conf.all.forwarding=1"});
    run({"iptables", "-t", "nat", "-A", "POSTROUTING", "-s", "172.31.250.0/24", "-o", "veth-cli", "-j", "MASQUERADE"});
  }
  ~ForwardedNamespace() {
    (void)brelm::lab::run(
        Host::cli, {"iptables", "-t", "nat", "-D", "POSTROUTING", "-s", "172.31.250.0/24", "-o", "veth-cli", "-j",
                    "MASQUERADE"});
    (void)brelm::lab::run(Host::cli, {"sysctl", "-qw", "net.ipv4.ip_forward=" + trimmed(m_forward)});
    (void)brelm::lab::run(Host::cli, {"sysctl", "-qw", "net.ipv6.conf.all.forwarding=" + trimmed(m_forward6)});
    (void)brelm::lab::run(Host::cli, {"ip", "link", "del", "veth-fwd"});
    m_holder.stop(0);
  }
  // Sends what a container would: pings to the outside over both families.
  void provoke() const {
    (void)brelm::lab::run(Host::cli, command({"ping", "-c", "1", "-W", "1", kOutside}));
    (void)brelm::lab::run(Host::cli, command({"ping", "-6", "-c", "1", "-W", "1", kOutsideV6}));
  }

  // A container's packet to a LAN host: only the machine's own FORWARD rules decide.
  void pingRouter() const { (void)brelm::lab::run(Host::cli, command({"ping", "-c", "2", "-W", "1", kRouter})); }
 private:
  static std::string trimmed(const std::string& text) { return text.substr(0, text.find_first_of(" \n")); }
  std::vector<std::string> command(std::vector<std::string> argv) const {
    argv.insert(argv.begin(), {"nsenter", "-t", std::to_string(m_holder.pid()), "-n"});
    return argv;
  }
  void inside(const std::vector<std::string>& argv) const { run(command(argv)); }

  brelm::lab::BackgroundProcess m_holder;
  std::string m_forward;
  std::string m_forward6;
};

// The machine's own firewall as a container host has it: FORWARD dropped by policy in both
// families, and an OUTPUT rule of its own that drops one LAN port; taken back when it goes.
class MachineFirewall {
 public:
  static constexpr const char* kClosedPort = "40412";
  MachineFirewall() {
    for (const char* program : {"iptables", "ip6tables"}) run({program, "-P", "FORWARD", "DROP"});
    run({"iptables", "-A", "OUTPUT", "-d", kRouter, "-p", "udp", "--dport", kClosedPort, "-j", "DROP"});
  }
  ~MachineFirewall() {
    (void)brelm::lab::run(Host::cli, {"iptables", "-D", "OUTPUT", "-d", kRouter, "-p", "udp", "--dport", kClosedPort,
                                      "-j", "DROP"});
    for (const char* program : {"iptables", "ip6tables"}) {
      (void)brelm::lab::run(Host::cli, {program, "-P", "FORWARD", "ACCEPT"});
    }
  }
};

// One protocol's server side in lab-srv, on the address outside the private ranges.
struct Road {
  std::string name;
  std::string tunnelResolver;  // the tunnel's DNS server, also the address pinged through it
  std::function<void()> startServer;
  std::function<void()> killServer;
  std::function<json()> connectPayload;
  std::function<json()> failingPayload;
};

class KillSwitchLeaks : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    brelm::lab::requireLabNamespace();
    m_forwarded = std::make_unique<ForwardedNamespace>();
    m_before = brelm::lab::SystemSnapshot::take(Host::cli);
    m_firewallBefore = brelm::lab::fullRuleset(Host::cli);
    m_road = road(GetParam());
    m_road.startServer();
    m_service = std::make_unique<testing::LabService>(SERVICE_BINARY);
    ASSERT_TRUE(m_service->connected()) << m_service->output();
    // WireGuard follows the server's answers, which lab-srv sends from its link address.
    m_capture = std::make_unique<brelm::lab::LeakCapture>(
        "veth-cli", std::vector<brelm::lab::ServerEndpoint>{{kServer, -1}, {kRouter, 51820}});
  }

  void TearDown() override {
    m_capture.reset();
    if (m_service) {
      (void)m_service->request("setKillSwitch", json{{"enabled", false}});
      (void)m_service->request("disconnect");
      m_service->stop();
    }
    m_service.reset();
    m_wireGuard.reset();
    m_vpnServer.reset();
    m_brelmConnect.reset();
    m_forwarded.reset();
  }

  Road road(const std::string& name) {
    if (name == "WireGuard") {
      return Road{name, "10.8.0.1",
                  [this] {
                    m_wireGuard.emplace();
                    m_vpnServer.emplace("wgsrv0", std::vector<std::string>{}, kServer);
                    // Signed in while nothing blocks: the switch lets only the tunnel's server through.
                    m_accessToken = m_vpnServer->signIn();
                  },
                  [this] {
                    m_vpnServer.reset();
                    m_wireGuard.reset();
                  },
                  [this] {
                    return json{{"protocol", "wireguard"},      {"serverAddress", kServer},
                                {"httpsPort", 8443},            {"certSpkiSha256", m_vpnServer->pin()},
                                {"accessToken", m_accessToken}, {"dns", {"10.8.0.1"}},
                                {"mtu", 1380}};
                  },
                  [] {
                    // The registration's port is closed: the connect fails and tears down.
                    return json{{"protocol", "wireguard"}, {"serverAddress", kServer}, {"httpsPort", 8449},
                                {"accessToken", "lab"},    {"dns", {"10.8.0.1"}}};
                  }};
    }
    return Road{name, "10.9.0.1",
                [this] { m_brelmConnect.emplace(kServer); },
                [this] { m_brelmConnect->kill(); },
                [this] {
                  return json{{"protocol", "brelmconnect"},
                              {"serverAddress", kServer},
                              {"httpsPort", testing::BrelmConnectLabServer::kHttpsPort},
                              {"cstpPort", testing::BrelmConnectLabServer::kCstpPort},
                              {"accessToken", "lab-token"},
                              {"password", testing::BrelmConnectLabServer::kCookie},
                              {"certSpkiSha256", m_brelmConnect->pin()},
                              {"allocatedIP", "10.9.0.2/24"},
                              {"dns", {"10.9.0.1"}}};
                },
                [this] {
                  return json{{"protocol", "brelmconnect"}, {"serverAddress", kServer},
                              {"httpsPort", 8449},          {"cstpPort", testing::BrelmConnectLabServer::kCstpPort},
                              {"accessToken", "lab-token"}, {"password", "wrong"},
                              {"certSpkiSha256", m_brelmConnect->pin()}, {"dns", {"10.9.0.1"}}};
                }};
  }

  json request(const std::string& method, const json& payload = nullptr) {
    const json reply = m_service->request(method, payload);
    EXPECT_FALSE(reply.is_null()) << method << "\n" << m_service->output();
    return reply;
  }
  bool succeeded(const json& reply) const { return reply.is_object() && !reply.contains("error"); }
  std::string state() { return request("getStatus").value("payload", json::object()).value("state", ""); }
  bool killSwitchOn() { return request("isKillSwitchEnabled").value("payload", json::object()).value("enabled", false); }
  bool tunnelCarries() {
    return brelm::lab::run(Host::cli, {"ping", "-c", "1", "-W", "1", m_road.tunnelResolver}).exitCode == 0;
  }

  void connect() {
    m_resolverKnown = true;
    const json reply = request("connect", m_road.connectPayload());
    ASSERT_EQ(reply.value("payload", json::object()).value("state", ""), "connected")
        << reply.dump() << "\n" << m_service->output();
    ASSERT_TRUE(eventually([&] { return tunnelCarries(); }, 10000)) << m_service->output();
  }

  // Everything a machine sends on its own: system lookups, lookups straight to the router and
  // the tunnel's resolver, web and ping to the outside over both families, and the same from
  // the forwarded namespace.
  void provoke(bool lanHost = false) {
    for (const auto& resolver : systemResolvers()) {
      const int family = resolver.find(':') == std::string::npos ? AF_INET : AF_INET6;
      poke(family, SOCK_DGRAM, resolver, 53);
      poke(family, SOCK_STREAM, resolver, 53);
    }
    poke(AF_INET, SOCK_DGRAM, kRouter, 53);
    poke(AF_INET, SOCK_DGRAM, m_road.tunnelResolver, 53);
    if (m_resolverKnown) {
      poke(AF_INET, SOCK_STREAM, m_road.tunnelResolver, 853);
      (void)brelm::lab::run(Host::cli, {"ping", "-c", "1", "-W", "1", m_road.tunnelResolver});
    }
    dhcpRequests(kOutside, 2);
    poke(AF_INET, SOCK_STREAM, kOutside, 80);
    poke(AF_INET, SOCK_DGRAM, kOutside, 443);
    poke(AF_INET6, SOCK_STREAM, kOutsideV6, 80);
    poke(AF_INET6, SOCK_DGRAM, kOutsideV6, 53);
    if (lanHost) poke(AF_INET, SOCK_DGRAM, kRouter, 40411);
    (void)brelm::lab::run(Host::cli, {"ping", "-c", "1", "-W", "1", kOutside});
    m_forwarded->provoke();
  }

  // With the LAN exception on, what the machine's own rules drop stays dropped: a LAN port its
  // OUTPUT closes, and the forwarded namespace's traffic to the LAN under FORWARD's policy.
  void expectMachineRulesHold(const std::string& phase) {
    MachineFirewall own;
    for (int i = 0; i < 3; ++i) poke(AF_INET, SOCK_DGRAM, kRouter, std::stoi(MachineFirewall::kClosedPort));
    m_forwarded->pingRouter();
    expectNoLeaks(phase + ", the machine's FORWARD policy DROP and OUTPUT rule");
  }

  // The LAN follows allowLan in both families: the router's IPv4 and IPv6 addresses and its
  // link-local one answer a ping, or nothing of theirs leaves.
  void expectLan(bool reachable) {
    std::string linkLocal;
    std::istringstream words(
        brelm::lab::run(Host::srv, {"ip", "-o", "-6", "addr", "show", "dev", "veth-srv", "scope", "link"}).output);
    for (std::string word; words >> word;) {
      if (word == "inet6" && words >> word) linkLocal = word.substr(0, word.find('/')) + "%veth-cli";
    }
    ASSERT_FALSE(linkLocal.empty());
    for (const std::string& address : {kRouter, kRouterV6, linkLocal}) {
      const bool answered = brelm::lab::run(Host::cli, {"ping", "-c", "1", "-W", "2", address}).exitCode == 0;
      EXPECT_EQ(answered, reachable) << address << (reachable ? " is not reachable" : " is reachable");
    }
    if (reachable) {
      (void)m_capture->take();
    } else {
      expectNoLeaks("allowLan false, the LAN in both families");
    }
  }

  // The tunnel device's IPv4 address, empty while there is none.
  std::string tunnelAddress() {
    std::istringstream words(brelm::lab::run(Host::cli, {"ip", "-o", "-4", "addr", "show", "dev", "brelmvpn0"}).output);
    for (std::string word; words >> word;) {
      if (word == "inet" && words >> word) return word.substr(0, word.find('/'));
    }
    return {};
  }

  // What a flap leaves behind: the tunnel's address used on the LAN, and the kernel's
  // port-unreachable errors about DNS answers from the router.
  void provokeStrayErrors() {
    if (const std::string address = tunnelAddress(); !address.empty()) {
      (void)brelm::lab::run(Host::cli, {"ping", "-c", "2", "-W", "1", "-I", address, kRouter});
    }
    for (int i = 0; i < 3; ++i) {
      (void)brelm::lab::run(Host::srv, {"sh", "-c", std::string("echo answer | socat -u - UDP4-SENDTO:") +
                                                        brelm::lab::addressV4(Host::cli) + ":40999,sourceport=53"});
    }
  }

  // The leaks since the last phase, named after the phase when there are any.
  void expectNoLeaks(const std::string& phase) {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const auto leaks = m_capture->take();
    std::string listed;
    for (std::size_t i = 0; i < leaks.size() && i < 15; ++i) listed += "  " + leaks[i] + "\n";
    std::printf("[ figure ] %s: %zu packets outside the tunnel\n", phase.c_str(), leaks.size());
    std::fflush(stdout);
    EXPECT_EQ(leaks.size(), 0u) << phase << ": packets outside the tunnel:\n" << listed;
  }

  void flapLink() {
    run({"ip", "link", "set", "veth-cli", "down"});
    provoke();
    // What the kernel dropped with the link is put back as the lab made it, as a network
    // manager would; the service's own host route is the service's to restore.
    run({"sh", "-c",
         "ip link set veth-cli up && ip -6 addr replace fd00:250::2/64 dev veth-cli nodad && "
         "ip route replace default via 10.250.0.1 && ip -6 route replace default via fd00:250::1"});
  }

  Road m_road;
  std::unique_ptr<ForwardedNamespace> m_forwarded;
  brelm::lab::SystemSnapshot m_before;
  std::string m_firewallBefore;
  std::optional<testing::WireGuardServer> m_wireGuard;
  std::optional<testing::LabVpnServer> m_vpnServer;
  std::optional<testing::BrelmConnectLabServer> m_brelmConnect;
  std::unique_ptr<testing::LabService> m_service;
  std::unique_ptr<brelm::lab::LeakCapture> m_capture;
  std::string m_accessToken;
  // Whether a connect has told the service the tunnel's resolver yet.
  bool m_resolverKnown = false;
};

TEST_P(KillSwitchLeaks, NothingLeavesTheLinkInAnyPhaseAndSwitchingOffRestoresTheFirewall) {
  // Before the first connect: the switch blocks at once and a connect without its flag
  // narrows it to the server.
  ASSERT_TRUE(succeeded(request("setKillSwitch", json{{"enabled", true}}))) << m_service->output();
  EXPECT_TRUE(killSwitchOn());
  provoke();
  expectNoLeaks("switch on before the first connect");
  expectMachineRulesHold("before the first connect");

  ASSERT_NO_FATAL_FAILURE(connect());
  EXPECT_EQ(request("getKillSwitchStatus")["payload"].value("server_ip", ""), kServer);
  // Switched on again while connected, as a user would once the tunnel stands.
  ASSERT_TRUE(succeeded(request("setKillSwitch", json{{"enabled", true}})));
  provoke();
  provokeStrayErrors();
  expectNoLeaks("connected");
  expectMachineRulesHold("connected");

  ASSERT_TRUE(succeeded(request("disconnect")));
  provoke();
  expectNoLeaks("disconnected with the switch on");

  // A failed connect tears its device down; the switch must still come up afterwards.
  ASSERT_TRUE(succeeded(request("setKillSwitch", json{{"enabled", false}})));
  EXPECT_FALSE(succeeded(request("connect", m_road.failingPayload())));
  (void)m_capture->take();
  const json afterFailure = request("setKillSwitch", json{{"enabled", true}});
  ASSERT_TRUE(succeeded(afterFailure)) << afterFailure.dump() << "\n" << m_service->output();
  provoke();
  expectNoLeaks("switch on after a failed connect");

  ASSERT_TRUE(succeeded(request("setKillSwitch", json{{"enabled", true}, {"allowLan", false}})));
  EXPECT_EQ(request("getKillSwitchStatus")["payload"].value("allow_lan", true), false);
  provoke(true);
  expectNoLeaks("allowLan false");
  expectLan(false);
  ASSERT_TRUE(succeeded(request("setKillSwitch", json{{"enabled", true}, {"allowLan", true}})));
  expectLan(true);

  ASSERT_NO_FATAL_FAILURE(connect());
  m_road.killServer();
  provoke();
  eventually([&] { return state() == "disconnected"; }, 20000);
  provoke();
  expectNoLeaks("server gone");
  if (state() != "disconnected") (void)request("disconnect");
  m_road.startServer();

  ASSERT_NO_FATAL_FAILURE(connect());
  flapLink();
  provoke();
  provokeStrayErrors();
  expectNoLeaks("link flap");
  // The tunnel comes back over the restored link, or the service says it is gone.
  EXPECT_TRUE(eventually([&] { return tunnelCarries() || state() == "disconnected"; }, 30000))
      << "still " << state() << " and no traffic through the tunnel after the flap\n" << m_service->output();
  if (state() == "disconnected") {
    ASSERT_NO_FATAL_FAILURE(connect());
  }

  EXPECT_EQ(m_service->killAndRestart(), 128 + SIGKILL);
  provoke();
  expectNoLeaks("service killed");
  ASSERT_TRUE(m_service->connected()) << m_service->output();
  EXPECT_TRUE(killSwitchOn()) << "the rules a killed run left count as on";
  // Switching it on again replaces the rules in one commit while a ping floods the outside.
  {
    brelm::lab::BackgroundProcess flood(Host::cli, {"ping", "-n", "-i", "0.002", kOutside});
    for (int i = 0; i < 5; ++i) {
      ASSERT_TRUE(succeeded(request("setKillSwitch", json{{"enabled", true}})));
    }
    provoke();
  }
  expectNoLeaks("service restarted, switch set again");

  ASSERT_NO_FATAL_FAILURE(connect());
  // A stop for a restart or an upgrade keeps the gate shut, and the next run takes it over.
  {
    brelm::lab::BackgroundProcess flood(Host::cli, {"ping", "-n", "-i", "0.002", kOutside});
    EXPECT_EQ(m_service->stopAndRestart(), 0);
    ASSERT_TRUE(m_service->connected()) << m_service->output();
    provoke();
  }
  expectNoLeaks("service stopped and started with the switch on");
  EXPECT_TRUE(killSwitchOn()) << "a stop keeps the switch on";

  ASSERT_NO_FATAL_FAILURE(connect());
  ASSERT_TRUE(succeeded(request("disconnect")));
  provoke();
  expectNoLeaks("disconnected after the restart");

  ASSERT_TRUE(succeeded(request("setKillSwitch", json{{"enabled", false}})));
  EXPECT_EQ(brelm::lab::fullRuleset(Host::cli), m_firewallBefore);
  EXPECT_EQ(m_service->stop(), 0) << m_service->output();
  m_service.reset();
  auto after = brelm::lab::SystemSnapshot::take(Host::cli);
  for (auto part : {&brelm::lab::SystemSnapshot::routesV6, &brelm::lab::SystemSnapshot::links}) {
    if (sortedListing(after.*part) == sortedListing(m_before.*part)) after.*part = m_before.*part;
  }
  EXPECT_TRUE(after == m_before) << m_before.diff(after);
}

INSTANTIATE_TEST_SUITE_P(Roads, KillSwitchLeaks, ::testing::Values("WireGuard", "BrelmConnect"),
                         [](const ::testing::TestParamInfo<std::string>& p) { return p.param; });

// VLESS over REALITY with the switch on: the REALITY server on the public address in front of
// the lab's v2ray, the page behind it fetched through the tunnel (VLESS carries no ping); the
// tunnel's resolver is lab-srv's dnsmasq behind it.
class KillSwitchLeaksOverVlessReality : public KillSwitchLeaks {
 protected:
  void SetUp() override {
    brelm::lab::requireLabNamespace();
    m_forwarded = std::make_unique<ForwardedNamespace>();
    m_before = brelm::lab::SystemSnapshot::take(Host::cli);
    m_firewallBefore = brelm::lab::fullRuleset(Host::cli);
    m_vless.emplace();
    m_reality.emplace(kServer);
    m_road.name = "VLESS REALITY";
    m_road.tunnelResolver = brelmvless::testing::LabPeers::kTarget;
    m_service = std::make_unique<testing::LabService>(SERVICE_BINARY);
    ASSERT_TRUE(m_service->connected()) << m_service->output();
    m_capture = std::make_unique<brelm::lab::LeakCapture>(
        "veth-cli", std::vector<brelm::lab::ServerEndpoint>{{kServer, brelmvless::testing::RealityLabServer::kPort}});
  }
  void TearDown() override {
    KillSwitchLeaks::TearDown();
    m_reality.reset();
    m_vless.reset();
  }

  json realityConnect() const {
    brelmvless::Config lab;
    m_reality->configure(lab);
    return json{{"protocol", "vless"},          {"transport", "tcp"},
                {"serverAddress", kServer},     {"serverPort", lab.ServerPort},
                {"uuid", brelmvless::testing::LabPeers::kUuid},
                {"realityEnabled", true},       {"realityPublicKey", lab.RealityPubKey},
                {"realitySni", lab.RealitySNI}, {"realityShortId", lab.RealityShortID},
                {"flow", "xtls-rprx-vision"},   {"fingerprint", "chrome"},
                {"dns", {m_road.tunnelResolver}}};
  }
  bool pageThroughTheTunnel() const {
    return brelm::lab::run(Host::cli, {"curl", "-sf", "--max-time", "10", "http://10.251.0.1:8080/hello.txt"}).output ==
           "hello through the tunnel\n";
  }

  std::optional<brelmvless::testing::LabPeers> m_vless;
  std::optional<brelmvless::testing::RealityLabServer> m_reality;
};

TEST_F(KillSwitchLeaksOverVlessReality, NothingLeavesTheLinkAroundTheRealityTunnel) {
  ASSERT_TRUE(succeeded(request("setKillSwitch", json{{"enabled", true}}))) << m_service->output();
  provoke();
  expectNoLeaks("VLESS REALITY: switch on before the first connect");

  const json reply = request("connect", realityConnect());
  ASSERT_EQ(reply.value("payload", json::object()).value("state", ""), "connected") << reply.dump() << "\n"
                                                                                     << m_service->output();
  m_resolverKnown = true;
  EXPECT_EQ(request("getKillSwitchStatus")["payload"].value("server_ip", ""), kServer);
  EXPECT_TRUE(pageThroughTheTunnel()) << m_service->output();
  provoke();
  expectNoLeaks("VLESS REALITY: connected");

  ASSERT_TRUE(succeeded(request("disconnect")));
  provoke();
  expectNoLeaks("VLESS REALITY: disconnected with the switch on");

  ASSERT_TRUE(succeeded(request("setKillSwitch", json{{"enabled", false}})));
  EXPECT_EQ(brelm::lab::fullRuleset(Host::cli), m_firewallBefore);
}

}  // namespace BRELM_TEST_FILE
}  // namespace brelmvpn::tunnel
