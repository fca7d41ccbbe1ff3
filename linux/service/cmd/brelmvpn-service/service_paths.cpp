/*
 * Defines the compiled-in version string and creates the path set, whose root stays empty outside
 * test builds.
 */
#include "service_paths.h"

#include <cstdlib>

namespace brelmvpn::service {

const char* const kVersion = BRELMVPN_VERSION;

ServicePaths ServicePaths::fromEnvironment() {
  ServicePaths paths;
#ifdef BRELM_TEST_HOOKS
  if (const char* root = std::getenv("BRELMVPN_TEST_ROOT")) paths.m_root = root;
#endif
  return paths;
}

}  // namespace brelmvpn::service
