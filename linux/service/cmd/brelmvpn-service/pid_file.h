#pragma once

#include "internal/core/result.h"
#include "service_paths.h"

namespace brelmvpn::service {

// Creates the run directory and writes the process id, in decimal without a line feed.
core::Result<void> writePIDFile(const ServicePaths& paths);
void removePIDFile(const ServicePaths& paths);

}  // namespace brelmvpn::service
