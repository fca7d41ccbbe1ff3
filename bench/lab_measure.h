#pragma once

#include <string>

namespace brelm::bench {

// iperf3 from lab-cli to `server`:`port` for 4 s (the first second left out), received Gbit/s;
// 0 when iperf3 failed (the reason goes to stderr).
double iperfGbps(const std::string& server, int port, int streams);
// Mean round trip of 20 pings from lab-cli, in milliseconds; 0 when ping failed.
double pingMs(const std::string& address);
// Mean round trip of 200 small messages over one TCP connection to an echo, in milliseconds;
// 0 when the echo failed. For tunnels that carry no ICMP. Runs in the caller's namespace.
double tcpEchoMs(const std::string& address, int port);
// Resident memory of a process ("self" or a process id), in KiB.
long rssKiB(const std::string& process);

}  // namespace brelm::bench
