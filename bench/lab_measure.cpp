#include "lab_measure.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstdlib>

#include "lab_host.h"

namespace brelm::bench {

using brelm::lab::Host;

double iperfGbps(const std::string& server, int port, int streams) {
  const auto r = brelm::lab::run(Host::cli, {"iperf3", "-c", server, "-p", std::to_string(port), "-t", "4", "-O", "1",
                                             "-P", std::to_string(streams), "-J"});
  const auto j = nlohmann::json::parse(r.output, nullptr, false);
  if (j.is_discarded() || !j.contains("end")) {
    std::fprintf(stderr, "iperf3 to %s failed: %s\n", server.c_str(), r.output.c_str());
    return 0;
  }
  if (std::getenv("BENCH_VERBOSE")) {
    std::printf("  %s retransmits %lld\n", server.c_str(), j["end"]["sum_sent"].value("retransmits", 0LL));
  }
  return j["end"]["sum_received"]["bits_per_second"].get<double>() / 1e9;
}

double pingMs(const std::string& address) {
  const auto r = brelm::lab::run(Host::cli, {"ping", "-q", "-c", "20", "-i", "0.05", "-W", "2", address});
  // "rtt min/avg/max/mdev = 0.041/0.052/0.080/0.010 ms"
  const auto eq = r.output.find(" = ");
  if (r.exitCode != 0 || eq == std::string::npos) return 0;
  const auto slash = r.output.find('/', eq);
  return slash == std::string::npos ? 0 : std::atof(r.output.c_str() + slash + 1);
}

}  // namespace brelm::bench
