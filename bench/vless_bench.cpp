// The VLESS tunnel against the plain lab link in the same run: iperf3 throughput with 1 and 4
// streams, TCP flows set up per second (connect, one HTTP request, close), and the memory of
// 1,000 open flows. Needs the lab: run as
//   scripts/lab/setup && scripts/lab/in-ns lab-cli build/dev/bench/bench_vless; scripts/lab/cleanup
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "brelmvless/client.h"
#include "brelmvless/log.h"
#include "lab_host.h"
#include "lab_measure.h"
#include "lab_peers.h"

namespace {

using brelm::lab::Host;
using brelmvless::testing::LabPeers;
using Clock = std::chrono::steady_clock;
using brelm::bench::iperfGbps;

int connectTo(const char* address, int port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in sa{};
  sa.sin_family = AF_INET;
  sa.sin_port = htons(static_cast<std::uint16_t>(port));
  ::inet_pton(AF_INET, address, &sa.sin_addr);
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&sa), sizeof sa) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// Sequential flows, each: connect, GET a small file, read the answer, close. The client
// closes first: v2ray holds a connection whose far end closed for up to a second (its
// uplink-only time-out) before it closes it too.
double flowsPerSecond(const char* address, int count) {
  const std::string get = "GET /hello.txt HTTP/1.1\r\nHost: x\r\n\r\n";
  const std::string body = "hello through the tunnel\n";
  const auto began = Clock::now();
  for (int i = 0; i < count; ++i) {
    const int fd = connectTo(address, 8080);
    if (fd < 0) return 0;
    (void)::write(fd, get.data(), get.size());
    std::string answer;
    char buffer[4096];
    ssize_t n = 0;
    while (answer.find(body) == std::string::npos && (n = ::read(fd, buffer, sizeof buffer)) > 0) {
      answer.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
  }
  return count / std::chrono::duration<double>(Clock::now() - began).count();
}

long rssKiB() {
  std::ifstream status("/proc/self/status");
  std::string key;
  long value = 0;
  while (status >> key) {
    if (key == "VmRSS:") {
      status >> value;
      return value;
    }
    status.ignore(1 << 20, '\n');
  }
  return 0;
}

}  // namespace

int main() {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  LabPeers peers;
  brelmvless::testing::LabTun tun;
  brelm::lab::BackgroundProcess tunnelIperf(Host::srv, {"iperf3", "-s", "-B", LabPeers::kTarget, "-p", "5201", "--logfile", "/dev/null"});
  brelm::lab::BackgroundProcess plainIperf(Host::srv, {"iperf3", "-s", "-B", LabPeers::kServer, "-p", "5202", "--logfile", "/dev/null"});
  std::this_thread::sleep_for(std::chrono::milliseconds(300));

  brelmvless::Config config;
  config.ServerAddress = LabPeers::kServer;
  config.ServerPort = LabPeers::kServerPort;
  config.UUID = LabPeers::kUuid;
  config.TunFD = tun.fd();
  config.TunMTU = 1420;
  brelmvless::setLogSink([](std::string_view) {});
  auto client = brelmvless::NewClient(config);
  if (auto r = client->Start(); !r) {
    std::fprintf(stderr, "start: %s\n", r.error().message().c_str());
    return 1;
  }

  for (int streams : {1, 4}) {
    const double plain = iperfGbps(LabPeers::kServer, 5202, streams);
    const double tunnel = iperfGbps(LabPeers::kTarget, 5201, streams);
    std::printf("iperf3 %d stream(s): tunnel %.2f Gbit/s, plain link %.2f Gbit/s, ratio %.2f\n", streams, tunnel,
                plain, plain > 0 ? tunnel / plain : 0);
  }

  const double plainFlows = flowsPerSecond(LabPeers::kServer, 300);
  const double tunnelFlows = flowsPerSecond(LabPeers::kTarget, 300);
  std::printf("flows set up: tunnel %.0f/s, plain link %.0f/s, ratio %.2f\n", tunnelFlows, plainFlows,
              plainFlows > 0 ? tunnelFlows / plainFlows : 0);

  const long before = rssKiB();
  const auto flowsBefore = client->stats().tcpFlows;
  std::vector<int> open;
  for (int i = 0; i < 1000; ++i) {
    const int fd = connectTo(LabPeers::kTarget, 8080);
    if (fd >= 0) open.push_back(fd);
  }
  const auto flowsWanted = flowsBefore + static_cast<std::int64_t>(open.size());
  for (int i = 0; i < 250 && client->stats().tcpFlows < flowsWanted; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  const long after = rssKiB();
  std::printf("1,000 open flows: %zu connected, resident memory +%ld KiB (%.1f KiB per flow)\n", open.size(),
              after - before, static_cast<double>(after - before) / 1000.0);
  const auto stopping = Clock::now();
  (void)client->Stop();
  std::printf("Stop with %zu open flows: %.0f ms\n", open.size(),
              std::chrono::duration<double, std::milli>(Clock::now() - stopping).count());
  for (int fd : open) ::close(fd);
  return 0;
}
