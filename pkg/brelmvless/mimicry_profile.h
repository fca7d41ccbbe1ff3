#pragma once

#include <string>
#include <utility>
#include <vector>

namespace brelmvless {

// A well-known service whose HTTPS upload the mimicry connection imitates.
struct MimicryProfile {
  std::string Name;
  std::string SNI;
  std::string Host;
  std::string Path;
  std::vector<std::pair<std::string, std::string>> Headers;
  std::string Fingerprint;  // read by no connection of this library
};

// The table entry for `name` (exact match), else the "https" entry.
const MimicryProfile& getMimicryProfile(const std::string& name);

// A number in [min, max) from the system's secure random source; `min` when max <= min.
int randomInt(int min, int max);

}  // namespace brelmvless
