#pragma once

#include <functional>
#include <optional>
#include <string>

#include "lab_host.h"

namespace brelm::bench {

// iperf3's server in lab-srv on `port`. It serves one test at a time, and a relay that keeps a
// test's connections open after its client ended (the gRPC bridge does) leaves it "busy" for
// minutes, so a bench restarts it before the rows that must not inherit that.
class IperfServer {
 public:
  explicit IperfServer(int port);
  // Kills the server with whatever test it holds and starts a fresh one; returns once it listens.
  void restart();

 private:
  int m_port;
  std::optional<brelm::lab::BackgroundProcess> m_process;
};

// iperf3 from lab-cli to `server`:`port` for 4 s (the first second left out), received Gbit/s;
// 0 when iperf3 failed, which fails the bench with iperf3's reason (bench_outcome.h).
double iperfGbps(const std::string& server, int port, int streams);
// The same with the server sending (iperf3 -R): what lab-cli receives.
double iperfDownloadGbps(const std::string& server, int port, int streams);
// The upload from a sender on BBR (iperf3 -C bbr), whatever the lab's congestion control.
double iperfBbrGbps(const std::string& server, int port, int streams);
// The download from a sender on BBR (iperf3's server, told -C bbr by the client).
double iperfBbrDownloadGbps(const std::string& server, int port, int streams);
// Median round trip of 100 pings from lab-cli, in milliseconds (a mean of few moves with every
// descheduled hop on a loaded machine); 0 when most got no answer, which fails the bench.
double pingMs(const std::string& address);
// Mean round trip of 200 small messages over one TCP connection to an echo, in milliseconds;
// 0 when the echo failed. For tunnels that carry no ICMP. Runs in the caller's namespace.
double tcpEchoMs(const std::string& address, int port);
// A tunnel's or link's figures from lab-cli: iperf3 upload with 1 and 4 streams, download with 1
// stream, and ping.
struct LinkFigures {
  double gbps1 = 0;
  double gbps4 = 0;
  double downGbps1 = 0;
  double pingMs = 0;
};
LinkFigures measureLink(const std::string& address, int iperfPort);
// One line of figures, each with its ratio to `reference`; a figure or reference that did not
// measure fails the bench (bench_outcome.h).
void printAgainst(const char* name, const LinkFigures& f, const LinkFigures& reference);
// Runs one measurement; a failure (an exception) is reported with its name and the bench goes
// on with the next, the measurement's peers cleaned up as it unwinds; the failure is recorded
// for the bench's exit status (bench_outcome.h). False when it failed.
bool measured(const std::string& name, const std::function<void()>& measure);
// Resident memory of a process ("self" or a process id), in KiB.
long rssKiB(const std::string& process);

}  // namespace brelm::bench
