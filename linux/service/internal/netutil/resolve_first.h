#pragma once

#include <string>

#include "internal/core/result.h"

namespace brelmvpn::netutil {

// The first address of `host` as text (only IPv4 when `v4Only`), or the resolver's complaint
// ("no addresses" when it found none).
core::Result<std::string> ResolveFirst(const std::string& host, bool v4Only);

}  // namespace brelmvpn::netutil
