#include "internal/tunnel/fragment_config.h"

namespace brelmvpn::tunnel {

FragmentConfig FragmentConfigForMode(const std::string& mode) {
  if (mode == "light") return {true, "light", 50, 100, 500, 5, 15, false, 0};
  if (mode == "moderate") return {true, "moderate", 10, 50, 200, 10, 30, false, 0};
  if (mode == "aggressive") return {true, "aggressive", 1, 1, 50, 20, 50, false, 0};
  return {};
}

}  // namespace brelmvpn::tunnel
