#pragma once

#include <string>

namespace brelm::bench {

// iperf3 from lab-cli to `server`:`port` for 4 s (the first second left out), received Gbit/s;
// 0 when iperf3 failed (the reason goes to stderr).
double iperfGbps(const std::string& server, int port, int streams);
// Mean round trip of 20 pings from lab-cli, in milliseconds; 0 when ping failed.
double pingMs(const std::string& address);

}  // namespace brelm::bench
