/*
 * Runs the service binary as a child process on the "lab-cli" host and checks what a run leaves
 * behind when it is stopped or killed. Each test gives the service a temporary directory for its
 * test root and socket, waits for the socket file, exchanges JSON lines with it and ends it with a
 * signal. Two of the tests also compare system snapshots taken before, between and after the runs.
 * Those snapshots are of a host the tests share, so a test that ends without restoring it changes
 * the starting point of the next.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <thread>

#include "child_process.h"
#include "system_snapshot.h"
#include "unix_client.h"

namespace brelmvpn::service {
namespace BRELM_TEST_FILE {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using brelm::lab::Host;
using brelm::lab::SystemSnapshot;

// Polls every 10 ms for up to 1000 rounds, about ten seconds, since the child creates its files at
// a moment the test cannot know. A timeout gives false, so the caller's assertion can print the
// child's output.
bool waitForFile(const fs::path& p) {
  for (int i = 0; i < 1000; ++i) {
    if (fs::exists(p)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

TEST(ServiceInLab, DebugRunServesAndSighupLeavesNoSocketAndNoPidFile) {
  // mkdtemp writes the final name over the X characters, so this must be a writable array and not
  // a pointer to a literal.
  char tmpl[] = "/tmp/brelmvpn-lab-XXXXXX";
  ASSERT_TRUE(::mkdtemp(tmpl));
  const fs::path dir = tmpl;
  const fs::path socket = dir / "sock/brelmvpn.sock";
  const fs::path pidFile = dir / "root/var/run/brelmvpn/brelmvpn.pid";

  // BRELMVPN_TEST_ROOT puts the service's system paths under the temporary directory, which is why
  // the pid file is expected below root/var/run.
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

  // The client stays connected while the signal is sent, so closedByPeer can show that shutdown
  // ends open connections.
  testing::UnixClient client(socket.string());
  ASSERT_TRUE(client.send(R"({"id":"1","type":"request","method":"ping"})"));
  auto reply = client.readLine();
  ASSERT_TRUE(reply);
  EXPECT_EQ(nlohmann::json::parse(*reply)["payload"], (nlohmann::json{{"pong", true}}));

  service.signal(SIGHUP);
  // Zero means the signal was handled. The files are checked only after this wait, because they
  // are removed while the service shuts down.
  EXPECT_EQ(service.wait(), 0);
  EXPECT_TRUE(client.closedByPeer());
  EXPECT_FALSE(fs::exists(socket));
  EXPECT_FALSE(fs::exists(pidFile));
  EXPECT_THAT(service.output(), ::testing::Not(HasSubstr("Cannot open network namespace")));

  const std::string log = service.output();
  // The first ": " ends the log prefix. If it stands at offset 30, the message must begin at 32.
  // If neither text is found, npos is compared with npos + 2, which differs, so an empty log fails
  // too.
  EXPECT_EQ(log.find("Running in debug mode"), log.find(": ") + 2) << "the first line: " << log;
  EXPECT_THAT(log, HasSubstr("main.cpp:"));
  EXPECT_THAT(log, HasSubstr("Received signal Hangup, shutting down"));
  EXPECT_THAT(log, HasSubstr("Service stopped"));
  fs::remove_all(dir);
}

// Same polling as waitForFile, for a child that announces its readiness by printing instead of by
// creating a file.
bool waitForOutput(const testing::ChildProcess& process, const std::string& text) {
  for (int i = 0; i < 1000; ++i) {
    if (process.output().find(text) != std::string::npos) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

// A new directory for one run's test root and socket.
fs::path newRunDirectory() {
  char tmpl[] = "/tmp/brelmvpn-lab-XXXXXX";
  // EXPECT and not ASSERT, because gtest's fatal assertions return without a value and so do not
  // compile in a function that returns one.
  EXPECT_TRUE(::mkdtemp(tmpl));
  return tmpl;
}

TEST(ServiceInLab, AServiceKilledMidTunnelIsCleanedUpByTheNextStartWhichKeepsTheKillSwitchOn) {
  const auto before = SystemSnapshot::take(Host::cli);
  const fs::path dir = newRunDirectory();
  const fs::path stateDir = dir / "root/var/lib/brelmvpn";
  fs::create_directories(stateDir);

  {
    testing::ChildProcess holder({LAB_RUN, "lab-cli", TUNNEL_HOLDER, stateDir.string()}, {});
    ASSERT_TRUE(holder.started());
    // Killing the holder before it reports ready could leave nothing to clean up, and the test
    // would prove little.
    ASSERT_TRUE(waitForOutput(holder, "ready")) << holder.output();
    // SIGKILL cannot be caught, so no cleanup code of the holder runs. Its exit status is then 128
    // + 9 = 137.
    holder.signal(SIGKILL);
    EXPECT_EQ(holder.wait(), 128 + SIGKILL);
  }
  const auto crashed = SystemSnapshot::take(Host::cli);
  EXPECT_EQ(crashed.links, before.links);  // the device went with its descriptor
  // These differences prove that the crash left something behind. Without them the later
  // comparisons with the first snapshot could pass though nothing was cleaned up.
  EXPECT_NE(crashed.resolvConf, before.resolvConf);
  EXPECT_NE(crashed.iptables, before.iptables);
  EXPECT_NE(crashed.routesV4, before.routesV4);
  EXPECT_NE(crashed.routesV6, before.routesV6);

  const fs::path socket = dir / "sock/brelmvpn.sock";
  // The service gets the same test root, so it finds the state that the holder kept in
  // root/var/lib/brelmvpn.
  testing::ChildProcess service({LAB_RUN, "lab-cli", SERVICE_BINARY, "-debug", "-socket", socket.string()},
                                {{"BRELMVPN_TEST_ROOT", (dir / "root").string()}});
  ASSERT_TRUE(service.started());
  ASSERT_TRUE(waitForFile(socket)) << service.output();
  // The kill switch fails closed: its chains outlive the crash, and the new run takes them over.
  auto restarted = SystemSnapshot::take(Host::cli);
  EXPECT_EQ(restarted.iptables, crashed.iptables);
  EXPECT_EQ(restarted.ip6tables, crashed.ip6tables);
  // The firewall fields were compared with the crashed state just above and are expected to differ
  // from the first snapshot. Overwriting them lets one comparison cover the remaining fields, such
  // as routes and resolv.conf.
  restarted.iptables = before.iptables;
  restarted.ip6tables = before.ip6tables;
  restarted.links = before.links;  // the running service holds its idle device
  EXPECT_EQ(restarted, before) << service.output();
  {
    testing::UnixClient client(socket.string());
    ASSERT_TRUE(client.send(R"({"id":"0","type":"request","method":"getKillSwitchStatus"})"));
    auto status = client.readLine();
    ASSERT_TRUE(status);
    const auto adopted = nlohmann::json::parse(*status)["payload"];
    // The default of false makes a missing key fail the check like a switch that is off.
    EXPECT_EQ(adopted.value("enabled", false), true) << *status;
    EXPECT_EQ(adopted.value("server_ip", ""), "10.250.0.1") << *status;
    // The switch must go off before SIGTERM: a stop with it on keeps the rules, and the final
    // comparison with the first snapshot would fail.
    ASSERT_TRUE(client.send(R"({"id":"1","type":"request","method":"setKillSwitch","payload":{"enabled":false}})"));
    auto reply = client.readLine();
    ASSERT_TRUE(reply);
    EXPECT_EQ(nlohmann::json::parse(*reply)["payload"], (nlohmann::json{{"success", true}})) << *reply;
  }
  service.signal(SIGTERM);
  EXPECT_EQ(service.wait(), 0);
  EXPECT_EQ(SystemSnapshot::take(Host::cli), before) << service.output();
  const std::string log = service.output();
  EXPECT_THAT(log, HasSubstr("Restored original /etc/resolv.conf left by an earlier run"));
  EXPECT_THAT(log, HasSubstr("Removed route left by an earlier run: ip route del 10.250.0.1/32 via 10.250.0.1"));
  EXPECT_FALSE(fs::exists(stateDir / "resolv.conf.saved"));
  EXPECT_FALSE(fs::exists(stateDir / "routes.saved"));
  EXPECT_FALSE(fs::exists(stateDir / "killswitch.json"));
  EXPECT_THAT(log, HasSubstr("[killswitch] rules of an earlier run found: the kill switch stays on"));
  fs::remove_all(dir);
}

// A stop (a restart, an upgrade) with the switch on keeps its rules and settings for the next
// start, which takes them over; -kill-switch-off, which the package's removal runs, takes both away.
TEST(ServiceInLab, AStopWithTheKillSwitchOnKeepsItsRulesUntilTheyAreSwitchedOff) {
  const auto before = SystemSnapshot::take(Host::cli);
  const std::string rulesetBefore = brelm::lab::fullRuleset(Host::cli);
  const fs::path dir = newRunDirectory();
  const fs::path socket = dir / "sock/brelmvpn.sock";
  const std::map<std::string, std::string> env{{"BRELMVPN_TEST_ROOT", (dir / "root").string()}};
  const fs::path stateFile = dir / "root/var/lib/brelmvpn/killswitch.json";
  // The first run switches the kill switch on. The second only asks for it, so its "enabled" can
  // come only from what the first run left.
  for (const char* request : {R"({"id":"1","type":"request","method":"setKillSwitch","payload":{"enabled":true}})",
                              R"({"id":"2","type":"request","method":"isKillSwitchEnabled"})"}) {
    SCOPED_TRACE(request);
    testing::ChildProcess service({LAB_RUN, "lab-cli", SERVICE_BINARY, "-debug", "-socket", socket.string()}, env);
    ASSERT_TRUE(service.started());
    // Both rounds use one socket path, so a file left by the first would end this wait before the
    // second service listens.
    ASSERT_TRUE(waitForFile(socket)) << service.output();
    {
      testing::UnixClient client(socket.string());
      ASSERT_TRUE(client.send(request));
      auto reply = client.readLine();
      ASSERT_TRUE(reply);
      const auto payload = nlohmann::json::parse(*reply)["payload"];
      // The two requests answer with different keys, "success" and "enabled". A missing key reads
      // as false, so one check serves both.
      EXPECT_TRUE(payload.value("success", false) || payload.value("enabled", false)) << *reply;
    }
    service.signal(SIGTERM);
    EXPECT_EQ(service.wait(), 0);
    const auto stopped = SystemSnapshot::take(Host::cli);
    EXPECT_NE(stopped.iptables, before.iptables) << service.output();
    EXPECT_NE(stopped.ip6tables, before.ip6tables);
    EXPECT_TRUE(fs::exists(stateFile));
    EXPECT_THAT(service.output(), HasSubstr("the kill switch stays on while the service is stopped"));
  }
  // Runs with no service alive and with the same test root, so it works from the rules and the
  // state file that the stopped runs left.
  const auto [status, output] = testing::ChildProcess::run({LAB_RUN, "lab-cli", SERVICE_BINARY, "-kill-switch-off"}, env);
  EXPECT_EQ(status, 0) << output;
  EXPECT_EQ(SystemSnapshot::take(Host::cli), before) << output;
  EXPECT_EQ(brelm::lab::fullRuleset(Host::cli), rulesetBefore);
  EXPECT_FALSE(fs::exists(stateFile));
  fs::remove_all(dir);
}

}  // namespace BRELM_TEST_FILE
}  // namespace brelmvpn::service
