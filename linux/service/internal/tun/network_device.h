#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "internal/core/result.h"

namespace brelmvpn::tun {

// What the descriptor carries in front of every packet; fixed when the device is opened.
enum class PacketFormat {
  plain,
  packetInformation,  // the 4-byte header (the WireGuard engine wants the descriptor that way)
  virtioNetHeader,    // the virtio-net header: the VLESS forwarder takes TCP in 64 KiB segments
};

// What the manager and the engines need of the tunnel device, its routes and DNS, so their
// tests can run against a recording fake instead of the system.
class NetworkDevice {
 public:
  virtual ~NetworkDevice() = default;

  virtual std::string Name() const = 0;
  // The raw descriptor, -1 when closed. Borrowed: only the device closes it.
  virtual int FD() = 0;
  virtual core::Result<void> StartSession() = 0;
  virtual void EndSession() = 0;
  // One packet, or none when nothing is waiting; never blocks.
  virtual core::Result<std::optional<std::vector<std::uint8_t>>> ReceivePacket() = 0;
  // Waits until a packet can be read, the session ends or the time-out passes (ms, -1 for
  // none); true when readable.
  virtual bool WaitReadable(int timeoutMs) = 0;
  virtual core::Result<void> SendPacket(const std::vector<std::uint8_t>& packet) = 0;

  virtual core::Result<void> Up() = 0;
  virtual core::Result<void> SetIPAddress(const std::string& address, int prefix) = 0;
  virtual core::Result<void> SetMTU(int mtu) = 0;
  virtual core::Result<void> SetDNS(const std::vector<std::string>& servers) = 0;
  virtual core::Result<void> RestoreDNS() = 0;
  virtual core::Result<void> SetDefaultRoute(const std::string& gateway) = 0;
  virtual void RestoreDefaultRoute() = 0;
  // The system's first IPv4 default gateway, looked up now.
  virtual core::Result<std::string> DefaultGateway() = 0;
  virtual core::Result<void> AddRoute(const std::string& destination, const std::string& gateway, int metric) = 0;
  // Undoes routes and DNS and deletes the device; safe to call twice.
  virtual void Close() = 0;
};

}  // namespace brelmvpn::tun
