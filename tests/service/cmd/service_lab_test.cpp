#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <thread>

#include "child_process.h"
#include "unix_client.h"

namespace brelmvpn::service {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

bool waitForFile(const fs::path& p) {
  for (int i = 0; i < 1000; ++i) {
    if (fs::exists(p)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

TEST(ServiceInLab, DebugRunServesAndSighupLeavesNoSocketAndNoPidFile) {
  char tmpl[] = "/tmp/brelmvpn-lab-XXXXXX";
  ASSERT_TRUE(::mkdtemp(tmpl));
  const fs::path dir = tmpl;
  const fs::path socket = dir / "sock/brelmvpn.sock";
  const fs::path pidFile = dir / "root/var/run/brelmvpn/brelmvpn.pid";

  testing::ChildProcess service({LAB_RUN, "lab-cli", SERVICE_BINARY, "-debug", "-socket", socket.string()},
                                {{"BRELMVPN_TEST_ROOT", (dir / "root").string()}});
  ASSERT_TRUE(service.started());
  ASSERT_TRUE(waitForFile(socket)) << service.output();
  ASSERT_TRUE(waitForFile(pidFile));
  {
    std::ifstream in(pidFile);
    std::string pid;
    in >> pid;
    EXPECT_FALSE(pid.empty());
  }

  testing::UnixClient client(socket.string());
  ASSERT_TRUE(client.send(R"({"id":"1","type":"request","method":"ping"})"));
  auto reply = client.readLine();
  ASSERT_TRUE(reply);
  EXPECT_EQ(nlohmann::json::parse(*reply)["payload"], (nlohmann::json{{"pong", true}}));

  service.signal(SIGHUP);
  EXPECT_EQ(service.wait(), 0);
  EXPECT_TRUE(client.closedByPeer());
  EXPECT_FALSE(fs::exists(socket));
  EXPECT_FALSE(fs::exists(pidFile));
  EXPECT_THAT(service.output(), ::testing::Not(HasSubstr("Cannot open network namespace")));

  const std::string log = service.output();
  EXPECT_EQ(log.find("Running in debug mode"), log.find(": ") + 2) << "the first line: " << log;
  EXPECT_THAT(log, HasSubstr("main.cpp:"));
  EXPECT_THAT(log, HasSubstr("Received signal Hangup, shutting down"));
  EXPECT_THAT(log, HasSubstr("Service stopped"));
  fs::remove_all(dir);
}

}  // namespace
}  // namespace brelmvpn::service
