// Each protocol connected through the installed service, under its hardened unit, as a member
// of the group brelmvpn asks for it. Run by install_test.sh inside lab-cli, where the booted
// container shares the network; BRELM_INSTALL_SOCKET names a relay to the service's socket that
// runs as that member inside the container (the service sees who connects only from within its
// own process namespace). The peers run in lab-srv as in the service's lab tests.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "brelm_connect_lab_server.h"
#include "ipc_reply.h"
#include "lab_host.h"
#include "lab_vpn_server.h"
#include "ssh_fronts.h"
#include "ssh_server.h"
#include "unix_client.h"
#include "vless/lab_peers.h"
#include "wireguard_server.h"

namespace {

using brelm::lab::Host;
using nlohmann::json;

constexpr const char* kSshPassword = "lab-access-token";

// The peers of one protocol, up for as long as the object lives.
struct Peers {
  virtual ~Peers() = default;
  // The connect request's payload for these peers.
  virtual json payload() const = 0;
};

// wireguard-go with the control plane, which registers the service's new key.
struct WireGuardPeers : Peers {
  brelmvpn::testing::WireGuardServer wireGuard;
  brelmvpn::testing::LabVpnServer vpnServer;
  json payload() const override {
    return {{"protocol", "wireguard"},
            {"serverAddress", brelm::lab::addressV4(Host::srv)},
            {"httpsPort", brelmvpn::testing::LabVpnServer::kHttpsPort},
            {"certSpkiSha256", vpnServer.pin()},
            {"accessToken", vpnServer.signIn()},
            {"dns", {"10.8.0.1"}},
            {"mtu", 1380}};
  }
};

// The BrelmConnect server through its HTTPS upgrade tunnel.
struct BrelmConnectPeers : Peers {
  brelmvpn::testing::BrelmConnectLabServer server;
  json payload() const override {
    using Server = brelmvpn::testing::BrelmConnectLabServer;
    return {{"protocol", "brelmconnect"},
            {"serverAddress", brelm::lab::addressV4(Host::srv)},
            {"httpsPort", Server::kHttpsPort},
            {"cstpPort", Server::kCstpPort},
            {"accessToken", "lab-token"},
            {"password", Server::kCookie},
            {"certSpkiSha256", server.pin()},
            {"allocatedIP", "10.9.0.2/24"},
            {"dns", {Server::kTunnelAddress}}};
  }
};

// OpenSSH's sshd, reached after the control plane's registration.
struct SshPeers : Peers {
  brelmvpn::testing::SshServer sshd{SSH_TUNNEL_PEER, kSshPassword, 2222};
  brelmvpn::testing::SshFronts fronts{DEVSERVER_BINARY, sshd, "ssh"};
  json payload() const override {
    return {{"protocol", "ssh"},
            {"serverAddress", brelm::lab::addressV4(Host::srv)},
            {"httpsPort", 8443},
            {"accessToken", kSshPassword},
            {"certSpkiSha256", fronts.pin()},
            {"sshTransport", "ssh"}};
  }
};

// v2ray's plain-TCP VLESS inbound, nginx behind it.
struct VlessPeers : Peers {
  brelmvless::testing::LabPeers peers;
  json payload() const override {
    using Lab = brelmvless::testing::LabPeers;
    return {{"protocol", "vless"},
            {"transport", "plain_tcp"},
            {"serverAddress", Lab::kServer},
            {"uuid", Lab::kUuid},
            {"dns", {Lab::kTarget}}};
  }
};

struct Protocol {
  const char* name;
  std::function<std::unique_ptr<Peers>()> peers;
  const char* target;  // an address of the far side, reached through the tunnel
  // What shows that the tunnel carries traffic to `target` (run in lab-cli).
  std::vector<std::string> probe;
};

// A failure names the protocol, not the parameter's bytes.
void PrintTo(const Protocol& protocol, std::ostream* out) { *out << protocol.name; }

std::vector<std::string> ping(const char* address) { return {"ping", "-c", "3", "-i", "0.2", "-W", "3", address}; }

// VLESS carries TCP and UDP, not ICMP: a page of nginx's.
std::vector<std::string> fetch(const char* address) {
  return {"curl", "-sf", "--max-time", "10", "-o", "/dev/null", std::string("http://") + address + ":8080/hello.txt"};
}

class ProtocolUnderUnit : public ::testing::TestWithParam<Protocol> {};

TEST_P(ProtocolUnderUnit, AMemberConnectsThroughTheInstalledServiceAndDisconnects) {
  const char* socket = std::getenv("BRELM_INSTALL_SOCKET");
  ASSERT_NE(socket, nullptr) << "BRELM_INSTALL_SOCKET names the relay to the installed service";
  const Protocol& protocol = GetParam();
  const std::unique_ptr<Peers> peers = protocol.peers();
  brelmvpn::testing::UnixClient client(socket);
  ASSERT_TRUE(client.connected()) << "no relay at " << socket;

  const json connect = {{"id", "1"}, {"type", "request"}, {"method", "connect"}, {"payload", peers->payload()}};
  ASSERT_TRUE(client.send(connect.dump() + "\n"));
  const json reply = brelmvpn::testing::replyTo(client, "1");
  ASSERT_EQ(reply.value("payload", json::object()).value("state", ""), "connected") << reply.dump();

  const auto route = brelm::lab::run(Host::cli, {"ip", "route", "get", protocol.target});
  EXPECT_NE(route.output.find("dev brelmvpn0"), std::string::npos) << route.output;
  const auto probe = brelm::lab::run(Host::cli, protocol.probe);
  EXPECT_EQ(probe.exitCode, 0) << probe.output;

  ASSERT_TRUE(client.send(R"({"id":"2","type":"request","method":"disconnect"})"
                          "\n"));
  EXPECT_FALSE(brelmvpn::testing::replyTo(client, "2").is_null());
  ASSERT_TRUE(client.send(R"({"id":"3","type":"request","method":"getStatus"})"
                          "\n"));
  EXPECT_EQ(brelmvpn::testing::replyTo(client, "3").value("payload", json::object()).value("state", ""), "disconnected");
  const auto after = brelm::lab::run(Host::cli, {"ip", "route", "get", protocol.target});
  EXPECT_EQ(after.output.find("dev brelmvpn0"), std::string::npos) << after.output;
}

std::vector<Protocol> protocols() {
  return {
      {"WireGuard", [] { return std::make_unique<WireGuardPeers>(); }, "10.8.0.1", ping("10.8.0.1")},
      {"BrelmConnect", [] { return std::make_unique<BrelmConnectPeers>(); },
       brelmvpn::testing::BrelmConnectLabServer::kTunnelAddress,
       ping(brelmvpn::testing::BrelmConnectLabServer::kTunnelAddress)},
      {"Ssh", [] { return std::make_unique<SshPeers>(); }, "10.12.0.1", ping("10.12.0.1")},
      {"Vless", [] { return std::make_unique<VlessPeers>(); }, brelmvless::testing::LabPeers::kTarget,
       fetch(brelmvless::testing::LabPeers::kTarget)},
  };
}

INSTANTIATE_TEST_SUITE_P(Protocols, ProtocolUnderUnit, ::testing::ValuesIn(protocols()),
                         [](const ::testing::TestParamInfo<Protocol>& p) { return std::string(p.param.name); });

}  // namespace
