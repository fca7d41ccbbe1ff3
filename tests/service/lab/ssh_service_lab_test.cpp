#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <csignal>
#include <filesystem>
#include <string>
#include <thread>

#include "child_process.h"
#include "ipc_reply.h"
#include "lab_host.h"
#include "ssh_fronts.h"
#include "ssh_server.h"
#include "system_snapshot.h"
#include "unix_client.h"

namespace brelmvpn::tunnel {
namespace BRELM_TEST_FILE {

using brelm::lab::Host;
using brelm::lab::SystemSnapshot;
namespace fs = std::filesystem;

constexpr const char* kToken = "lab-access-token";

struct ServiceCase {
  const char* name;
  const char* transport;
  const char* token;
  bool connects;
};

class SSHServiceLab : public ::testing::TestWithParam<ServiceCase> {};

// Registration at the devserver's control plane, login at sshd, the device and its routes, all
// from one connect request; afterwards, and after a failed start, the system is as it was.
TEST_P(SSHServiceLab, AConnectRequestEndsInAWorkingTunnelOrLeavesNothingBehind) {
  brelm::lab::requireLabNamespace();
  const SystemSnapshot before = SystemSnapshot::take(Host::cli);
  char tmpl[] = "/tmp/brelm-ssh-service-XXXXXX";
  const fs::path dir = ::mkdtemp(tmpl);
  const fs::path socket = dir / "brelmvpn.sock";
  {
    testing::SshServer sshd(SSH_TUNNEL_PEER, kToken, 2222);
    testing::SshFronts fronts(DEVSERVER_BINARY, sshd, "ssh");
    ASSERT_TRUE(fronts.ready());
    testing::ChildProcess service(
        {SERVICE_BINARY, "-debug", "-socket", socket.string()},
        {{"BRELMVPN_TEST_ROOT", (dir / "root").string()}, {"SSL_CERT_FILE", fronts.caFile()}});
    // The socket's file appears at bind, a moment before the service listens on it.
    auto connected = std::make_unique<testing::UnixClient>(socket.string());
    for (int i = 0; i < 500 && !connected->connected(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      connected = std::make_unique<testing::UnixClient>(socket.string());
    }
    testing::UnixClient& client = *connected;
    ASSERT_TRUE(client.connected()) << service.output();
    const nlohmann::json connect = {{"id", "1"},
                                    {"type", "request"},
                                    {"method", "connect"},
                                    {"payload",
                                     {{"protocol", "ssh"},
                                      {"serverAddress", brelm::lab::addressV4(Host::srv)},
                                      {"httpsPort", 8443},
                                      {"accessToken", GetParam().token},
                                      {"certSpkiSha256", fronts.pin()},
                                      {"sshTransport", GetParam().transport}}}};
    ASSERT_TRUE(client.send(connect.dump() + "\n"));
    const auto reply = testing::replyTo(client, "1");
    ASSERT_TRUE(reply.is_object()) << service.output();
    if (GetParam().connects) {
      ASSERT_EQ(reply["payload"].value("state", ""), "connected") << reply.dump() << "\n" << service.output();
      const auto ping =
          brelm::lab::run(Host::cli, {"ping", "-c", "3", "-i", "0.2", "-W", "2", "-I", "brelmvpn0", "10.12.0.1"});
      EXPECT_EQ(ping.exitCode, 0) << ping.output;
      ASSERT_TRUE(client.send(R"({"id":"2","type":"request","method":"disconnect"})"
                              "\n"));
      EXPECT_FALSE(testing::replyTo(client, "2").is_null());
    } else {
      EXPECT_EQ(reply.value("error", "").rfind("SSH start failed: SSH handshake failed: ", 0), 0u) << reply.dump();
    }
    service.signal(SIGTERM);
    EXPECT_EQ(service.wait(), 0) << service.output();
  }
  EXPECT_EQ(SystemSnapshot::take(Host::cli), before);
  fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Transports, SSHServiceLab,
                         ::testing::Values(ServiceCase{"Ssh", "ssh", kToken, true},
                                           ServiceCase{"Ossh", "ossh", kToken, true},
                                           ServiceCase{"OsshWs", "ossh_ws", kToken, true},
                                           ServiceCase{"WrongPassword", "ossh", "not-the-access-token", false}),
                         [](const auto& c) { return std::string(c.param.name); });

}  // namespace BRELM_TEST_FILE
}  // namespace brelmvpn::tunnel
