#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <utility>

namespace brelmvless {

// Bytes of one packet. Growing within the capacity leaves the new bytes as they are: the
// reader reads segments of 64 KiB into such a buffer, and clearing it first would cost as
// much as a copy.
class PacketBuffer {
 public:
  PacketBuffer() = default;
  explicit PacketBuffer(std::size_t capacity)
      : m_data(new std::uint8_t[capacity]), m_size(capacity), m_capacity(capacity) {}
  PacketBuffer(PacketBuffer&& other) noexcept { *this = std::move(other); }
  PacketBuffer& operator=(PacketBuffer&& other) noexcept {
    m_data = std::move(other.m_data);
    m_size = std::exchange(other.m_size, 0);
    m_capacity = std::exchange(other.m_capacity, 0);
    return *this;
  }

  std::uint8_t* data() { return m_data.get(); }
  const std::uint8_t* data() const { return m_data.get(); }
  std::size_t size() const { return m_size; }
  std::size_t capacity() const { return m_capacity; }
  // `size` is at most the capacity.
  void resize(std::size_t size) { m_size = size <= m_capacity ? size : m_capacity; }
  std::span<std::uint8_t> bytes() { return {m_data.get(), m_size}; }
  std::span<const std::uint8_t> bytes() const { return {m_data.get(), m_size}; }

 private:
  std::unique_ptr<std::uint8_t[]> m_data;
  std::size_t m_size = 0;
  std::size_t m_capacity = 0;
};

}  // namespace brelmvless
