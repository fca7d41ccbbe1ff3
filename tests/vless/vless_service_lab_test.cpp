#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <memory>
#include <thread>

#include "child_process.h"
#include "lab_host.h"
#include "lab_peers.h"
#include "system_snapshot.h"
#include "unix_client.h"

namespace brelmvless {
namespace BRELM_TEST_FILE {

namespace fs = std::filesystem;
using brelm::lab::Host;
using testing::LabPeers;

bool waitForFile(const fs::path& p) {
  for (int i = 0; i < 1000; ++i) {
    if (fs::exists(p)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

// Sends one request and gives the payload (or error) of its response, skipping events.
nlohmann::json request(brelmvpn::testing::UnixClient& client, const std::string& id, const std::string& method,
                       const nlohmann::json& payload = nullptr) {
  nlohmann::json message{{"id", id}, {"type", "request"}, {"method", method}};
  if (!payload.is_null()) message["payload"] = payload;
  EXPECT_TRUE(client.send(message.dump() + "\n"));
  while (auto line = client.readLine(30000)) {
    const auto reply = nlohmann::json::parse(*line, nullptr, false);
    if (reply.value("id", "") == id) return reply;
  }
  return nlohmann::json{{"error", "no reply"}};
}

nlohmann::json vlessConnect(const std::string& transport) {
  return {{"protocol", "vless"},         {"transport", transport}, {"serverAddress", LabPeers::kServer},
          {"serverPort", LabPeers::kServerPort}, {"uuid", LabPeers::kUuid}};
}

// IPv6 to lab-srv's address behind the tunnel; without the tunnel lab-cli reaches it directly.
brelm::lab::CommandResult fetchOverIpv6() {
  return brelm::lab::run(Host::cli, {"curl", "-sS", "-g", "--max-time", "10",
                                     std::string("http://[") + LabPeers::kTarget6 + "]:8080/hello.txt"});
}

TEST(VlessServiceLab, APlainTcpConnectCarriesTrafficAndDisconnectLeavesTheSystemAsItWas) {
  LabPeers peers;
  ASSERT_EQ(fetchOverIpv6().output, "hello through the tunnel\n");
  const auto before = brelm::lab::SystemSnapshot::take(Host::cli);
  char tmpl[] = "/tmp/brelmvless-service-XXXXXX";
  ASSERT_TRUE(::mkdtemp(tmpl));
  const fs::path dir = tmpl;
  const fs::path socket = dir / "sock/brelmvpn.sock";
  brelmvpn::testing::ChildProcess service({LAB_RUN, "lab-cli", SERVICE_BINARY, "-debug", "-socket", socket.string()},
                                          {{"BRELMVPN_TEST_ROOT", (dir / "root").string()}});
  ASSERT_TRUE(waitForFile(socket)) << service.output();
  // The socket's file appears at bind, a moment before the service listens on it.
  auto client = std::make_unique<brelmvpn::testing::UnixClient>(socket.string());
  for (int i = 0; i < 500 && !client->connected(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    client = std::make_unique<brelmvpn::testing::UnixClient>(socket.string());
  }
  ASSERT_TRUE(client->connected()) << service.output();

  const auto refused = request(*client, "1", "connect", vlessConnect("grpc"));
  EXPECT_EQ(refused.value("error", ""),
            "VLESS transport \"grpc\" is not supported by the Linux desktop service (only Plain TCP VLESS is available) "
            "— choose Plain TCP VLESS, WireGuard, or Auto");
  EXPECT_NE(brelm::lab::run(Host::cli, {"ip", "link", "show", "brelmvpn0"}).exitCode, 0) << "no device was made";

  const auto connected = request(*client, "2", "connect", vlessConnect("plain_tcp"));
  ASSERT_EQ(connected.value("payload", nlohmann::json::object()).value("state", ""), "connected") << connected.dump() << service.output();
  const auto page = brelm::lab::run(Host::cli, {"curl", "-sf", "--max-time", "10", "http://10.251.0.1:8080/hello.txt"});
  EXPECT_EQ(page.output, "hello through the tunnel\n");
  const auto answer = brelm::lab::run(Host::cli, {"dig", "+short", "+tries=1", "+time=3", "@10.251.0.1", "vless.lab.test"});
  EXPECT_EQ(answer.output, "10.251.0.9\n");
  // The tunnel carries IPv4 only; IPv6 hits the blackhole routes at once instead of going around it.
  const auto began = std::chrono::steady_clock::now();
  const auto ipv6 = fetchOverIpv6();
  EXPECT_NE(ipv6.exitCode, 0) << ipv6.output;
  EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(3)) << ipv6.output;

  const auto disconnected = request(*client, "3", "disconnect");
  EXPECT_EQ(disconnected.value("payload", nlohmann::json::object()).value("success", false), true) << disconnected.dump();
  EXPECT_EQ(brelm::lab::SystemSnapshot::take(Host::cli), before);
  EXPECT_EQ(fetchOverIpv6().output, "hello through the tunnel\n");

  service.signal(SIGTERM);
  EXPECT_EQ(service.wait(), 0) << service.output();
  std::error_code ignored;
  fs::remove_all(dir, ignored);
}

}  // namespace BRELM_TEST_FILE
}  // namespace brelmvless
