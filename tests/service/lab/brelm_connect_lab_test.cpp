#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <csignal>
#include <filesystem>
#include <thread>

#include "brelm_connect_lab_server.h"
#include "child_process.h"
#include "ipc_reply.h"
#include "lab_host.h"
#include "system_snapshot.h"
#include "unix_client.h"

namespace brelmvpn::tunnel {
namespace BRELM_TEST_FILE {

using brelm::lab::Host;
using brelm::lab::SystemSnapshot;
namespace fs = std::filesystem;

using testing::BrelmConnectLabServer;
constexpr const char* kCookie = BrelmConnectLabServer::kCookie;

bool waitFor(const std::function<bool()>& ready) {
  for (int i = 0; i < 500; ++i) {
    if (ready()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

struct Mode {
  const char* name;
  int httpsPort;         // a closed port makes the HTTPS tunnel fail and the service fall back
  const char* password;  // the webvpn cookie
  bool connects;
  const char* logLine;  // what the service's log shows of the mode
};

class BrelmConnectServiceLab : public ::testing::TestWithParam<Mode> {};

TEST_P(BrelmConnectServiceLab, AConnectRequestEndsInAPingableTunnelAndEveryTeardownPutsTheSystemBack) {
  const Mode mode = GetParam();
  brelm::lab::requireLabNamespace();
  const SystemSnapshot before = SystemSnapshot::take(Host::cli);
  BrelmConnectLabServer server;
  ASSERT_FALSE(server.pin().empty());
  char tmpl[] = "/tmp/brelm-bc-service-XXXXXX";
  const fs::path dir = ::mkdtemp(tmpl);
  const fs::path socket = dir / "brelmvpn.sock";
  {
    testing::ChildProcess service({SERVICE_BINARY, "-debug", "-socket", socket.string()},
                                  {{"BRELMVPN_TEST_ROOT", (dir / "root").string()}});
    waitFor([&] { return fs::exists(socket); });
    testing::UnixClient client(socket.string());
    ASSERT_TRUE(client.connected()) << service.output();
    const nlohmann::json connect = {{"id", "1"},
                                    {"type", "request"},
                                    {"method", "connect"},
                                    {"payload",
                                     {{"protocol", "brelmconnect"},
                                      {"serverAddress", brelm::lab::addressV4(Host::srv)},
                                      {"httpsPort", mode.httpsPort},
                                      {"cstpPort", 8446},
                                      {"accessToken", "lab-token"},
                                      {"password", mode.password},
                                      {"certSpkiSha256", server.pin()},
                                      {"allocatedIP", "10.9.0.2/24"},
                                      {"dns", {"10.9.0.1"}}}}};
    ASSERT_TRUE(client.send(connect.dump() + "\n"));
    const auto reply = testing::replyTo(client, "1");
    if (mode.connects) {
      EXPECT_EQ(reply.value("payload", nlohmann::json::object()).value("state", ""), "connected")
          << reply.dump() << "\n"
          << service.output();
      const auto ping = brelm::lab::run(Host::cli, {"ping", "-c", "3", "-i", "0.2", "-W", "3", "10.9.0.1"});
      EXPECT_EQ(ping.exitCode, 0) << ping.output << "\n" << service.output();
      ASSERT_TRUE(client.send(R"({"id":"2","type":"request","method":"disconnect"})"
                              "\n"));
      EXPECT_FALSE(testing::replyTo(client, "2").is_null());
    } else {
      ASSERT_FALSE(reply.is_null()) << service.output();
      // A refused connect answers with an error and may carry no payload at all.
      const auto payload = reply.value("payload", nlohmann::json::object());
      EXPECT_FALSE(payload.is_object() && payload.value("state", "") == "connected") << reply.dump();
    }
    EXPECT_EQ(SystemSnapshot::take(Host::cli), before);
    service.signal(SIGTERM);
    EXPECT_EQ(service.wait(), 0);
    EXPECT_NE(service.output().find(mode.logLine), std::string::npos) << service.output();
  }
  EXPECT_EQ(SystemSnapshot::take(Host::cli), before);
  fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, BrelmConnectServiceLab,
    ::testing::Values(Mode{"HttpsTunnel", 8443, kCookie, true,
                           "BrelmConnect handler started (HTTPS tunnel, raw IP forwarding)"},
                      Mode{"FallbackToCSTP", 8449, kCookie, true, "BrelmConnect handler started (direct CSTP mode)"},
                      Mode{"CSTPWrongCookie", 8449, "wrong", false, "CSTP handshake failed with status 401"}),
    [](const ::testing::TestParamInfo<Mode>& p) { return std::string(p.param.name); });

}  // namespace BRELM_TEST_FILE
}  // namespace brelmvpn::tunnel
