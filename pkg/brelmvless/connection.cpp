#include "brelmvless/connection.h"

#include <cstring>

namespace brelmvless {

std::vector<std::uint8_t> lengthPrefixed(std::span<const std::uint8_t> message) {
  std::vector<std::uint8_t> framed(2 + message.size());
  framed[0] = static_cast<std::uint8_t>(message.size() >> 8);
  framed[1] = static_cast<std::uint8_t>(message.size());
  if (!message.empty()) std::memcpy(framed.data() + 2, message.data(), message.size());
  return framed;
}

boost::asio::awaitable<ReadFullResult> readFull(Connection& connection, boost::asio::mutable_buffer buffer) {
  ReadFullResult r;
  while (r.count < buffer.size()) {
    auto n = co_await connection.readSome(buffer + r.count);
    if (!n) {
      r.error = n.error().message();
      co_return r;
    }
    if (n.value() == 0) {
      r.error = "EOF";
      co_return r;
    }
    r.count += n.value();
  }
  co_return r;
}

}  // namespace brelmvless
