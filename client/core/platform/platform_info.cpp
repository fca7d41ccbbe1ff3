/*
 * Keeps a process-wide flag that initialize() raises and nothing here lowers again.
 */
#include "core/platform/platform_info.h"

namespace brelmx {

namespace {
bool g_initialized = false;
}

QCoro::Task<void> PlatformInfo::initialize() {
  g_initialized = true;
  co_return;
}

bool PlatformInfo::isInitialized() { return g_initialized; }

}  // namespace brelmx
