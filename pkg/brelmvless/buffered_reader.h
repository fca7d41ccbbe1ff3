#pragma once

#include <boost/asio/awaitable.hpp>
#include <boost/asio/buffer.hpp>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "brelmvless/connection.h"
#include "brelmvless/result.h"

namespace brelmvless {

// Reads a connection through a buffer, so that a head can be read line by line and the bytes
// that came behind it in the same read are handed on first.
class BufferedReader {
 public:
  explicit BufferedReader(Connection& inner, std::size_t chunk = 4096) : m_inner(inner), m_chunk(chunk) {}

  // Everything up to and including the first empty line (CR LF CR LF). Fails with
  // "head longer than <max> bytes" past `max`, "unexpected EOF" when the stream ends first.
  boost::asio::awaitable<Result<std::string>> readHead(std::size_t max);
  // One line up to and including its LF; fails past `max` bytes.
  boost::asio::awaitable<Result<std::string>> readLine(std::size_t max);
  // Buffered bytes first, else one read of the connection; 0 only at the end of the stream.
  boost::asio::awaitable<Result<std::size_t>> readSome(boost::asio::mutable_buffer buffer);
  // Fills `buffer` or fails ("unexpected EOF" when the stream ends first).
  boost::asio::awaitable<Status> readExact(boost::asio::mutable_buffer buffer);

  std::size_t buffered() const { return m_data.size() - m_start; }
  // What is buffered and not yet read, as text (for error messages).
  std::string bufferedText() const {
    return std::string(reinterpret_cast<const char*>(m_data.data()) + m_start, buffered());
  }

 private:
  // Everything up to and including the first `delimiter`, at most `max` bytes.
  boost::asio::awaitable<Result<std::string>> readUntil(std::string_view delimiter, std::size_t max, const char* what);
  // One more read of the connection into the buffer; false with `error` set on failure or end.
  boost::asio::awaitable<Status> fill();
  void compact();

  Connection& m_inner;
  std::size_t m_chunk;
  std::vector<std::uint8_t> m_data;
  std::size_t m_start = 0;
};

}  // namespace brelmvless
