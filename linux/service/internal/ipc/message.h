#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>

#include "brelmipc/service_protocol.h"
#include "internal/core/clock.h"
#include "internal/core/result.h"

namespace brelmvpn::ipc {

using Json = nlohmann::ordered_json;

// MessageType values.
inline constexpr std::string_view kTypeRequest = brelmipc::message::kRequest;
inline constexpr std::string_view kTypeResponse = brelmipc::message::kResponse;
inline constexpr std::string_view kTypeEvent = brelmipc::message::kEvent;

// One record for requests, replies and events on the socket.
struct Message {
  std::string ID;
  std::string Type;
  std::string Method;
  Json Payload;  // null when absent
  std::int64_t Timestamp = 0;
  std::string Error;

  Json toJson() const;
  // Strict read: case-insensitive keys with an exact match first, wrong types are errors.
  static core::Result<Message> fromJson(const Json& value);
};

Message NewResponse(const std::string& id, Json payload, const core::Clock& clock = core::SystemClock::instance());
Message NewErrorResponse(const std::string& id, const std::string& error,
                         const core::Clock& clock = core::SystemClock::instance());
Message NewEvent(const std::string& name, Json payload, const core::Clock& clock = core::SystemClock::instance());

}  // namespace brelmvpn::ipc
