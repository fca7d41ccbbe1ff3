/*
 * Exercises the lab's support code against the two live namespaces: a datagram sent between them,
 * the client's route and resolver, snapshots around a change and its undo, and the namespace
 * guard. The namespaces outlive a test, so tests that alter routes or firewall chains take the
 * change back and compare snapshots to confirm it. Bodies handed to runInside run in a forked
 * child and report through their exit code.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "lab_host.h"
#include "system_snapshot.h"

namespace brelm::lab {
namespace BRELM_TEST_FILE {

constexpr uint16_t kPort = 40404;

// The bind normally succeeds only where the address is local, so this belongs inside the namespace
// that owns it; failure comes back as -1.
int bindUdp(const char* address) {
  const int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  sockaddr_in sa{};
  sa.sin_family = AF_INET;
  sa.sin_port = htons(kPort);
  inet_pton(AF_INET, address, &sa.sin_addr);
  if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa) != 0) return -1;
  return fd;
}

TEST(LabNetwork, UdpDatagramCrossesFromClientToServer) {
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const std::string payload = "lab datagram";

  // The server host binds, signals readiness, and waits for the datagram.
  pid_t server = fork();
  ASSERT_GE(server, 0);
  if (server == 0) {
    close(ready[0]);
    const int status = runInside(Host::srv, [&] {
      const int fd = bindUdp(addressV4(Host::srv));
      if (fd < 0) return 10;
      (void)!write(ready[1], "r", 1);
      pollfd p{fd, POLLIN, 0};
      if (poll(&p, 1, 5000) != 1) return 11;
      char buffer[128] = {};
      sockaddr_in from{};
      socklen_t fromLen = sizeof from;
      const ssize_t n = recvfrom(fd, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from), &fromLen);
      char fromText[INET_ADDRSTRLEN] = {};
      inet_ntop(AF_INET, &from.sin_addr, fromText, sizeof fromText);
      if (n != static_cast<ssize_t>(payload.size()) || std::memcmp(buffer, payload.data(), payload.size()) != 0) return 12;
      return std::strcmp(fromText, addressV4(Host::cli)) == 0 ? 0 : 13;
    });
    _exit(status);
  }
  // With the parent's copy of the write end closed, a server that exits before binding gives the
  // read below an end of file, so it returns 0 instead of blocking forever.
  close(ready[1]);
  char signal = 0;
  ASSERT_EQ(read(ready[0], &signal, 1), 1) << "server did not bind in lab-srv";
  close(ready[0]);

  const int sent = runInside(Host::cli, [&] {
    const int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(kPort);
    inet_pton(AF_INET, addressV4(Host::srv), &to.sin_addr);
    const ssize_t n = sendto(fd, payload.data(), payload.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
    return n == static_cast<ssize_t>(payload.size()) ? 0 : 1;
  });
  EXPECT_EQ(sent, 0);

  int status = 0;
  // The body's code passes through two processes: a timeout returns 11 in runInside's child,
  // runInside hands 11 back, and the server process exits with it.
  waitpid(server, &status, 0);
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "server exit codes: 10 bind, 11 timeout, 12 payload, 13 sender address";
}

TEST(LabNetwork, ClientRoutesThroughServerAndHasItsOwnResolver) {
  CommandResult route = run(Host::cli, {"ip", "route", "get", "192.0.2.1"});
  ASSERT_EQ(route.exitCode, 0) << route.output;
  EXPECT_NE(route.output.find(std::string("via ") + addressV4(Host::srv)), std::string::npos) << route.output;

  // run uses ip netns exec, which mounts the namespace's own files over /etc; runInside joins only
  // the network namespace and would show the machine's resolv.conf.
  CommandResult resolv = run(Host::cli, {"cat", "/etc/resolv.conf"});
  EXPECT_EQ(resolv.output, std::string("nameserver ") + addressV4(Host::srv) + "\n");
  CommandResult hosts = run(Host::cli, {"getent", "ahostsv4", "srv.lab.test"});
  EXPECT_NE(hosts.output.find(addressV4(Host::srv)), std::string::npos) << hosts.output;
}

TEST(LabNetwork, SnapshotSeesARouteChangeAndItsUndo) {
  const SystemSnapshot before = SystemSnapshot::take(Host::cli);
  ASSERT_EQ(run(Host::cli, {"ip", "route", "add", "198.51.100.0/24", "via", addressV4(Host::srv)}).exitCode, 0);
  const SystemSnapshot changed = SystemSnapshot::take(Host::cli);
  EXPECT_NE(before, changed);
  EXPECT_NE(before.diff(changed).find("routes v4 changed"), std::string::npos);
  EXPECT_EQ(before.diff(changed).find("iptables"), std::string::npos);

  ASSERT_EQ(run(Host::cli, {"ip", "route", "del", "198.51.100.0/24"}).exitCode, 0);
  const SystemSnapshot after = SystemSnapshot::take(Host::cli);
  EXPECT_EQ(before, after) << before.diff(after);
}

TEST(LabNetwork, FirewallStateIsPartOfTheSnapshot) {
  const SystemSnapshot before = SystemSnapshot::take(Host::cli);
  ASSERT_EQ(run(Host::cli, {"iptables", "-N", "LAB_PROBE"}).exitCode, 0);
  const SystemSnapshot changed = SystemSnapshot::take(Host::cli);
  // Removed before the expectations are evaluated; if the removal failed, the last comparison
  // would show the chain still there.
  run(Host::cli, {"iptables", "-X", "LAB_PROBE"});
  EXPECT_NE(before.diff(changed).find("iptables changed"), std::string::npos);
  EXPECT_EQ(before, SystemSnapshot::take(Host::cli));
}

TEST(LabGuard, OnlyTheLabNamespacesAreAccepted) {
  EXPECT_FALSE(inLabNamespace());
  EXPECT_EQ(runInside(Host::cli, [] { return inLabNamespace() ? 0 : 1; }), 0);
  // An abort in the child would come back as 128 + 6 = 134, not 0.
  EXPECT_EQ(runInside(Host::srv, [] { requireLabNamespace(); return 0; }), 0);
  EXPECT_DEATH(requireLabNamespace(), "refusing to change routes");
}

}  // namespace BRELM_TEST_FILE
}  // namespace brelm::lab
