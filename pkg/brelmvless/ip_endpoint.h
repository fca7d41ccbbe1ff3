#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>

namespace brelmvless {

// An IPv4 or IPv6 address and port as they appear in packets (network byte order).
struct IpEndpoint {
  std::uint8_t version = 4;           // 4 or 6
  std::array<std::uint8_t, 16> addr{};  // IPv4 in the first 4 bytes
  std::uint16_t port = 0;

  std::size_t addrSize() const { return version == 4 ? 4 : 16; }
  bool operator==(const IpEndpoint&) const = default;

  // The address as text.
  std::string addressText() const;
  // "address:port", an IPv6 address in brackets: how a flow's destination is dialled.
  std::string text() const;
};

// One direction of a flow as the application sees it.
struct FlowKey {
  IpEndpoint source;
  IpEndpoint destination;
  bool operator==(const FlowKey&) const = default;
};

struct IpEndpointHash {
  std::size_t operator()(const IpEndpoint& e) const noexcept {
    std::uint64_t a = 0;
    std::uint64_t b = 0;
    std::memcpy(&a, e.addr.data(), 8);
    std::memcpy(&b, e.addr.data() + 8, 8);
    return std::hash<std::uint64_t>{}(a * 0x9E3779B97F4A7C15ull ^ b ^ (std::uint64_t{e.port} << 8 | e.version));
  }
};

struct FlowKeyHash {
  std::size_t operator()(const FlowKey& k) const noexcept {
    return IpEndpointHash{}(k.source) * 31 ^ IpEndpointHash{}(k.destination);
  }
};

}  // namespace brelmvless
