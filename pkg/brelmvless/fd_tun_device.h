#pragma once

#include <sys/types.h>

#include <functional>
#include <memory>
#include <mutex>

#include "brelmvless/tun_device.h"

namespace brelmvless {

// A TUN device over a descriptor the service opened (TUN mode, no packet-information header,
// non-blocking). A descriptor opened with IFF_VNET_HDR gets the TCP offloads turned on and
// carries the virtio-net header with every packet. The descriptor stays the service's: the device never closes it.
// Waits are event-driven: poll on the descriptor together with an event descriptor of our own, which Close signals.
class FdTunDevice final : public TunDevice {
 public:
  FdTunDevice(int fd, std::int64_t mtu, int wakeFd, std::size_t offloadHeaderSize = 0);
  ~FdTunDevice() override;
  FdTunDevice(const FdTunDevice&) = delete;
  FdTunDevice& operator=(const FdTunDevice&) = delete;

  Result<std::size_t> Read(std::span<std::uint8_t> buffer) override;
  Result<std::size_t> Write(std::span<const std::uint8_t> packet) override;
  void Close() override;
  std::int64_t mtu() const override { return m_mtu; }
  std::size_t offloadHeaderSize() const override { return m_offloadHeaderSize; }
  std::string name() const override;

  int fd() const { return m_fd; }
  // The kernel's name of the interface behind the descriptor (TUNGETIFF).
  Result<std::string> interfaceName() const;

 private:
  bool closed() const;
  // Waits until the descriptor is ready for `events` or the device closes; false when closed.
  Result<bool> waitReady(short events);
  // One read or write, retried until it goes through, the device closes or it fails.
  Result<std::size_t> transfer(const std::function<ssize_t()>& once, short events);

  const int m_fd;
  const std::int64_t m_mtu;
  const int m_wakeFd;
  const std::size_t m_offloadHeaderSize;
  mutable std::mutex m_mu;
  bool m_closed = false;
};

// None when the descriptor is 0 or less. The check that it is an open TUN descriptor without
// packet-information headers fails with the reason, as does a virtio-net header descriptor
// whose offloads cannot be set.
Result<std::unique_ptr<FdTunDevice>> newTUNFromFD(std::int64_t fd, std::int64_t mtu);

}  // namespace brelmvless
