#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace brelmvless {

// Standard base64 with padding: WebSocket keys and accepts, the mimicry request's tokens.
std::string base64Encode(std::span<const std::uint8_t> data);

}  // namespace brelmvless
