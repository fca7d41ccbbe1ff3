#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <optional>

namespace brelmx {

// The Wake-on-LAN magic packet: six 0xFF bytes and the target's hardware address sixteen times.
class WakeOnLan {
 public:
  using Mac = std::array<std::uint8_t, 6>;
  using Packet = std::array<std::uint8_t, 102>;

  // Six two-digit hexadecimal groups joined by ':' or '-' (one separator throughout).
  static std::optional<Mac> parseMac(const QString& text);
  static Packet packet(const Mac& mac);
  // Sends the packet to UDP port 9 of the IPv4 broadcast address; false with `why` on failure.
  static bool send(const Mac& mac, std::uint32_t broadcast, QString* why);
};

}  // namespace brelmx
