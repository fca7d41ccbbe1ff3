#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace browsertls {

using Bytes = std::vector<uint8_t>;
using ByteView = std::span<const uint8_t>;

// Appends big-endian integers and length-prefixed blocks to a byte vector.
class ByteWriter {
 public:
  explicit ByteWriter(Bytes& out) : m_out(out) {}

  void u8(uint8_t v) { m_out.push_back(v); }
  void u16(uint16_t v) {
    m_out.push_back(static_cast<uint8_t>(v >> 8));
    m_out.push_back(static_cast<uint8_t>(v));
  }
  void u24(uint32_t v) {
    m_out.push_back(static_cast<uint8_t>(v >> 16));
    m_out.push_back(static_cast<uint8_t>(v >> 8));
    m_out.push_back(static_cast<uint8_t>(v));
  }
  void bytes(ByteView b) { m_out.insert(m_out.end(), b.begin(), b.end()); }
  void text(std::string_view s) { m_out.insert(m_out.end(), s.begin(), s.end()); }

  // Opens a length field of `width` bytes; close() fills it with the bytes written since.
  size_t open(int width) {
    size_t at = m_out.size();
    m_out.insert(m_out.end(), static_cast<size_t>(width), 0);
    return at;
  }
  void close(size_t at, int width) {
    size_t len = m_out.size() - at - static_cast<size_t>(width);
    for (int i = 0; i < width; ++i) {
      m_out[at + static_cast<size_t>(i)] = static_cast<uint8_t>(len >> (8 * (width - 1 - i)));
    }
  }

 private:
  Bytes& m_out;
};

// Reads big-endian fields; any read past the end sets a sticky failure and yields zeros.
class ByteReader {
 public:
  explicit ByteReader(ByteView in) : m_in(in) {}

  bool ok() const { return m_ok; }
  bool empty() const { return m_pos >= m_in.size(); }
  size_t remaining() const { return m_ok ? m_in.size() - m_pos : 0; }

  uint8_t u8() { return static_cast<uint8_t>(take(1)); }
  uint16_t u16() { return static_cast<uint16_t>(take(2)); }
  uint32_t u24() { return static_cast<uint32_t>(take(3)); }
  ByteView bytes(size_t n) {
    if (!m_ok || n > m_in.size() - m_pos) {
      m_ok = false;
      return {};
    }
    ByteView v = m_in.subspan(m_pos, n);
    m_pos += n;
    return v;
  }
  // A block prefixed by its length of `width` bytes.
  ByteReader block(int width) { return ByteReader(bytes(take(width))); }
  ByteView rest() { return bytes(remaining()); }
  void fail() { m_ok = false; }

 private:
  uint64_t take(int width) {
    uint64_t v = 0;
    ByteView b = bytes(static_cast<size_t>(width));
    for (uint8_t c : b) v = (v << 8) | c;
    return v;
  }

  ByteView m_in;
  size_t m_pos = 0;
  bool m_ok = true;
};

}  // namespace browsertls
