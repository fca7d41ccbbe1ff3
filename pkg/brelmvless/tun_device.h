#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "brelmvless/result.h"

namespace brelmvless {

// The packet device as the client and the stack see it: one read gives one packet, one write
// sends one packet. Reads and writes may run at the same time on different tasks.
class TunDevice {
 public:
  virtual ~TunDevice() = default;
  // Waits for a packet; a count of 0 means the device is closed.
  virtual Result<std::size_t> Read(std::span<std::uint8_t> buffer) = 0;
  // A count of 0 means the device is closed.
  virtual Result<std::size_t> Write(std::span<const std::uint8_t> packet) = 0;
  // Wakes a waiting Read or Write; every later call gives a count of 0. Always succeeds.
  virtual void Close() = 0;
  virtual std::int64_t mtu() const = 0;
  // Bytes of the virtio-net header in front of every packet read and written; 0 for none.
  virtual std::size_t offloadHeaderSize() const { return 0; }
  virtual std::string name() const = 0;
};

}  // namespace brelmvless
