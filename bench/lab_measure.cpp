#include "lab_measure.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>
#include <vector>

#include "bench_outcome.h"
#include "lab_host.h"

namespace brelm::bench {

using brelm::lab::Host;

namespace {

// What the calling namespace's kernel dropped or resent so far: each interface's dropped packets
// ("name rx/tx") and TCP's retransmitted segments, for BENCH_VERBOSE's line under each run.
std::map<std::string, long long> lossCounters() {
  std::map<std::string, long long> out;
  std::ifstream dev("/proc/self/net/dev");
  std::string line;
  for (int skip = 0; skip < 2 && std::getline(dev, line); ++skip) {
  }
  while (std::getline(dev, line)) {
    const auto colon = line.find(':');
    if (colon == std::string::npos) continue;
    std::string name = line.substr(0, colon);
    name.erase(0, name.find_first_not_of(' '));
    std::istringstream fields(line.substr(colon + 1));
    std::vector<long long> v(16);
    for (auto& x : v) fields >> x;
    out[name + " rx"] = v[3];
    out[name + " tx"] = v[11];
  }
  std::ifstream snmp("/proc/self/net/snmp");
  std::string names;
  while (std::getline(snmp, line)) {
    if (line.rfind("Tcp:", 0) != 0) continue;
    if (names.empty()) {
      names = line;
      continue;
    }
    std::istringstream keys(names), values(line);
    std::string key, value;
    while (keys >> key && values >> value) {
      if (key == "RetransSegs") out["tcp retrans"] = std::atoll(value.c_str());
    }
    break;
  }
  return out;
}

// How long the tunnel's own threads in this process (`tun-*`, `flow-lane-*`) waited runnable for
// a core, in nanoseconds, and how often they slept, for BENCH_VERBOSE: a thread of the tunnel's
// round trip that waits for a core delays every acknowledgement behind it.
struct ThreadWaits {
  long long runQueueNs = 0;
  long long sleeps = 0;
};

ThreadWaits tunnelThreadWaits() {
  ThreadWaits total;
  std::error_code ec;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", ec)) {
    std::string name;
    std::getline(std::ifstream(task.path() / "comm"), name);
    if (name.rfind("tun-", 0) != 0 && name.rfind("flow-lane-", 0) != 0) continue;
    long long running = 0, waiting = 0;
    if (std::ifstream(task.path() / "schedstat") >> running >> waiting) total.runQueueNs += waiting;
    std::ifstream status(task.path() / "status");
    std::string line;
    while (std::getline(status, line)) {
      if (line.rfind("voluntary_ctxt_switches:", 0) == 0) total.sleeps += std::atoll(line.c_str() + 24);
    }
  }
  return total;
}

std::string threadWaitDelta(const ThreadWaits& before, double seconds) {
  const ThreadWaits after = tunnelThreadWaits();
  const long long sleeps = after.sleeps - before.sleeps;
  if (sleeps <= 0) return "";
  const double waitedMs = static_cast<double>(after.runQueueNs - before.runQueueNs) / 1e6;
  char text[160];
  std::snprintf(text, sizeof text, "; tunnel threads waited for a core %.0f ms a second, %.0f us a wake-up",
                waitedMs / seconds, waitedMs * 1000 / static_cast<double>(sleeps));
  return text;
}

std::string lossDelta(const std::map<std::string, long long>& before) {
  std::string text;
  for (const auto& [key, value] : lossCounters()) {
    const auto was = before.find(key);
    const long long d = value - (was == before.end() ? 0 : was->second);
    if (d != 0) text += " " + key + " +" + std::to_string(d);
  }
  return text;
}

double iperfRun(const std::string& server, int port, int streams, const std::vector<std::string>& options = {}) {
  std::vector<std::string> command{"iperf3", "-c", server, "-p", std::to_string(port), "-t", "4", "-O", "1",
                                   "-P", std::to_string(streams), "-J"};
  command.insert(command.end(), options.begin(), options.end());
  const bool verbose = std::getenv("BENCH_VERBOSE") != nullptr;
  const auto lossBefore = verbose ? lossCounters() : std::map<std::string, long long>{};
  const auto waitsBefore = verbose ? tunnelThreadWaits() : ThreadWaits{};
  const auto began = std::chrono::steady_clock::now();
  const auto r = brelm::lab::run(Host::cli, command);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  const auto j = nlohmann::json::parse(r.output, nullptr, false);
  // A failed run (a busy server, a refused connection) still prints JSON, with "error" and an empty "end".
  static const auto received = "/end/sum_received/bits_per_second"_json_pointer;
  if (!j.is_object() || !j.contains(received) || !j.at(received).is_number()) {
    const std::string error = j.is_object() && j.contains("error") && j["error"].is_string() ? j["error"].get<std::string>()
                                                                                          : r.output;
    fail("iperf3 to " + server + ":" + std::to_string(port) + " failed: " + error);
    return 0;
  }
  static const auto retransmits = "/end/sum_sent/retransmits"_json_pointer;
  if (verbose) {
    const long long sent = j.contains(retransmits) && j.at(retransmits).is_number() ? j.at(retransmits).get<long long>() : -1;
    std::string named;
    for (const auto& o : options) named += " " + o;
    std::printf("  %s %d streams%s: iperf3 retransmits %lld; lab-cli%s%s\n", server.c_str(), streams, named.c_str(),
                sent, lossDelta(lossBefore).c_str(), threadWaitDelta(waitsBefore, seconds).c_str());
  }
  return j.at(received).get<double>() / 1e9;
}

}  // namespace

IperfServer::IperfServer(int port) : m_port(port) { restart(); }

void IperfServer::restart() {
  m_process.reset();
  m_process.emplace(Host::srv, std::vector<std::string>{"iperf3", "-s", "-p", std::to_string(m_port), "--logfile",
                                                        "/dev/null"});
  // A client that came before the server listened was refused.
  const std::string filter = "sport = :" + std::to_string(m_port);
  for (int i = 0; i < 100 && m_process->running(); ++i) {
    const auto r = brelm::lab::run(Host::srv, {"ss", "-Hltn", filter});
    if (r.exitCode == 0 && !r.output.empty()) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  std::fprintf(stderr, "iperf3's server in lab-srv is not listening on port %d (%s)\n", m_port,
               m_process->running() ? "not yet after 5 s" : "it exited: the port may be taken");
}

double iperfGbps(const std::string& server, int port, int streams) { return iperfRun(server, port, streams); }

double iperfDownloadGbps(const std::string& server, int port, int streams) {
  return iperfRun(server, port, streams, {"-R"});
}

double iperfBbrGbps(const std::string& server, int port, int streams) {
  return iperfRun(server, port, streams, {"-C", "bbr"});
}

double iperfBbrDownloadGbps(const std::string& server, int port, int streams) {
  return iperfRun(server, port, streams, {"-R", "-C", "bbr"});
}

double pingMs(const std::string& address) {
  constexpr int kPings = 100;
  const auto r = brelm::lab::run(Host::cli, {"ping", "-c", std::to_string(kPings), "-i", "0.02", "-W", "2", address});
  // "64 bytes from 10.8.0.1: icmp_seq=1 ttl=64 time=0.052 ms"
  std::vector<double> times;
  for (std::size_t at = r.output.find("time="); at != std::string::npos; at = r.output.find("time=", at + 5)) {
    times.push_back(std::atof(r.output.c_str() + at + 5));
  }
  if (times.size() < kPings / 2) {
    fail("ping " + address + ": " + std::to_string(times.size()) + " of " + std::to_string(kPings) + " answered");
    return 0;
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

double tcpEchoMs(const std::string& address, int port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in sa{};
  sa.sin_family = AF_INET;
  sa.sin_port = htons(static_cast<std::uint16_t>(port));
  ::inet_pton(AF_INET, address.c_str(), &sa.sin_addr);
  const int on = 1;
  ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  const timeval limit{5, 0};
  ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&sa), sizeof sa) != 0) {
    ::close(fd);
    return 0;
  }
  constexpr int kRounds = 200;
  const char message[32] = "round trip";
  std::chrono::steady_clock::duration total{};
  for (int i = 0; i < kRounds; ++i) {
    const auto sent = std::chrono::steady_clock::now();
    bool echoed = ::write(fd, message, sizeof message) == static_cast<ssize_t>(sizeof message);
    std::size_t got = 0;
    char buffer[sizeof message];
    while (echoed && got < sizeof message) {
      const ssize_t n = ::read(fd, buffer + got, sizeof message - got);
      echoed = n > 0;
      if (echoed) got += static_cast<std::size_t>(n);
    }
    if (!echoed) {
      ::close(fd);
      return 0;
    }
    total += std::chrono::steady_clock::now() - sent;
  }
  ::close(fd);
  return std::chrono::duration<double, std::milli>(total).count() / kRounds;
}

long rssKiB(const std::string& process) {
  std::ifstream status("/proc/" + process + "/status");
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

bool measured(const std::string& name, const std::function<void()>& measure) {
  try {
    measure();
    return true;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s failed: %s\n", name.c_str(), e.what());
    fail(name + ": " + e.what());
    return false;
  }
}

LinkFigures measureLink(const std::string& address, int iperfPort) {
  return {iperfGbps(address, iperfPort, 1), iperfGbps(address, iperfPort, 4), iperfDownloadGbps(address, iperfPort, 1),
          pingMs(address)};
}

void printAgainst(const char* name, const LinkFigures& f, const LinkFigures& reference) {
  const std::string row = name;
  std::printf("%s: upload 1 stream %.2f Gbit/s (ratio %.2f), 4 streams %.2f Gbit/s (ratio %.2f), download 1 stream "
              "%.2f Gbit/s (ratio %.2f), ping %.3f ms (ratio %.2f)\n",
              name, f.gbps1, ratio(f.gbps1, reference.gbps1, row + ", upload 1 stream"), f.gbps4,
              ratio(f.gbps4, reference.gbps4, row + ", 4 streams"), f.downGbps1,
              ratio(f.downGbps1, reference.downGbps1, row + ", download 1 stream"), f.pingMs,
              ratio(f.pingMs, reference.pingMs, row + ", ping"));
}

}  // namespace brelm::bench
