#pragma once

#include <chrono>
#include <string>

namespace brelmvpn::tunnel {

// A duration the way the logs and errors print one: "15s", "3m1s", "1h2m0s", "500ms".
std::string durationText(std::chrono::milliseconds d);

}  // namespace brelmvpn::tunnel
