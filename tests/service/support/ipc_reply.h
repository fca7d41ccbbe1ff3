#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "unix_client.h"

namespace brelmvpn::testing {

// The service's answer to request `id`, skipping the events broadcast meanwhile; null when
// none came within the cap (a slow tunnel start can take most of a minute under load).
inline nlohmann::json replyTo(UnixClient& client, const std::string& id) {
  for (int i = 0; i < 50; ++i) {
    auto line = client.readLine(60000);
    if (!line) break;
    auto message = nlohmann::json::parse(*line, nullptr, false);
    if (message.value("id", "") == id) return message;
  }
  return {};
}

}  // namespace brelmvpn::testing
