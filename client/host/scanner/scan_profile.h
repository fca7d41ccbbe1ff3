#pragma once

#include <QString>
#include <chrono>
#include <cstdint>
#include <vector>

namespace brelmx {

enum class ScanDepth { quick, normal, deep };

// How one scan probes: the ports tried on every live host, the few tried on every address to
// find the hosts that do not answer echo requests, the time each probe may take, how many
// probes may be open at once, the time after which the whole scan gives up, and the wait for
// the hosts' names.
struct ScanProfile {
  std::vector<std::uint16_t> ports;
  std::vector<std::uint16_t> discoveryPorts;
  std::chrono::milliseconds probeTimeout{800};
  int concurrency = 128;
  std::chrono::milliseconds deadline{std::chrono::minutes(3)};
  // How long the reverse look-ups of the found hosts may take together.
  std::chrono::milliseconds nameTimeout{2000};

  static ScanProfile forDepth(ScanDepth depth);
  // The depth named by the channel's word ("quick", "normal", "deep"); false for another word.
  static bool parseDepth(const QString& word, ScanDepth* depth);
  // The usual service on a port, empty when it has none known.
  static QString serviceName(std::uint16_t port);
};

}  // namespace brelmx
