#pragma once

#include <boost/asio/buffer.hpp>

#include <cstdint>
#include <algorithm>
#include <cstring>
#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "brelmvless/connection.h"

namespace brelmvless::testing {

// A connection whose reads give scripted chunks (then the end of the stream, or a failure)
// and whose writes are kept.
class MemoryConnection final : public Connection {
 public:
  std::deque<std::vector<std::uint8_t>> reads;
  std::string readFailure;  // after the chunks: fail with this text instead of ending
  std::string writeFailure;
  std::vector<std::vector<std::uint8_t>> writes;
  int closes = 0;
  std::vector<std::uint8_t> buffered;  // what xtlsDrainBuffered hands out, once
  // Lets a test look at the connection after its owner dropped it.
  std::function<void(const MemoryConnection&)> onDestroy;

  // Scripts `stream` as reads of `step` bytes each.
  void cutIntoReads(const std::uint8_t* stream, std::size_t size, std::size_t step) {
    for (std::size_t at = 0; at < size; at += step) reads.emplace_back(stream + at, stream + std::min(size, at + step));
  }

  ~MemoryConnection() override {
    if (onDestroy) onDestroy(*this);
  }

  boost::asio::awaitable<Result<std::size_t>> readSome(boost::asio::mutable_buffer buffer) override {
    if (reads.empty()) {
      if (!readFailure.empty()) co_return Error(readFailure);
      co_return std::size_t{0};
    }
    auto& chunk = reads.front();
    const std::size_t n = std::min(chunk.size(), buffer.size());
    if (n > 0) std::memcpy(buffer.data(), chunk.data(), n);
    chunk.erase(chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(n));
    if (chunk.empty()) reads.pop_front();
    co_return n;
  }
  boost::asio::awaitable<Status> writeAll(boost::asio::const_buffer data) override {
    if (!writeFailure.empty()) co_return Error(writeFailure);
    const auto* p = static_cast<const std::uint8_t*>(data.data());
    writes.emplace_back(p, p + data.size());
    co_return success();
  }
  void close() override { ++closes; }
  std::vector<std::uint8_t> xtlsDrainBuffered() override { return std::exchange(buffered, {}); }
};

// Reads `connection` to its end or first failure with buffers of `chunk` bytes; the bytes it gave.
inline boost::asio::awaitable<std::size_t> readAllCounting(Connection& connection, std::size_t chunk) {
  std::size_t total = 0;
  std::vector<std::uint8_t> buffer(chunk);
  for (;;) {
    auto r = co_await connection.readSome(boost::asio::buffer(buffer));
    if (!r || r.value() == 0) co_return total;
    total += r.value();
  }
}

}  // namespace brelmvless::testing
