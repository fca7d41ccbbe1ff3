#include "brelmvless/vless_read_conn.h"

#include <array>
#include <cstdio>
#include <vector>

namespace brelmvless {

namespace asio = boost::asio;

namespace {

std::string hex(const std::uint8_t* data, std::size_t n) {
  std::string s;
  char two[3];
  for (std::size_t i = 0; i < n; ++i) {
    std::snprintf(two, sizeof two, "%02x", data[i]);
    s += two;
  }
  return s;
}

}  // namespace

asio::awaitable<Result<std::size_t>> VlessReadConn::readSome(asio::mutable_buffer buffer) {
  if (!m_headerStripped) {
    auto stripped = co_await stripHeader();
    if (!stripped) co_return stripped.error();
    m_headerStripped = true;
  }
  co_return co_await m_inner->readSome(buffer);
}

asio::awaitable<Status> VlessReadConn::stripHeader() {
  std::array<std::uint8_t, 2> head{};
  const auto got = co_await readFull(*m_inner, asio::buffer(head));
  if (!got.error.empty()) {
    co_return Error("read VLESS response header (got " + std::to_string(got.count) + " bytes, first=0x" +
                    hex(head.data(), got.count) + "): " + got.error);
  }
  if (head[0] != 0) {
    char text[96];
    std::snprintf(text, sizeof text, "unexpected VLESS response version: got 0x%02x (want 0x00), addonLen=0x%02x",
                  head[0], head[1]);
    co_return Error(text);
  }
  if (head[1] > 0) {
    std::vector<std::uint8_t> addons(head[1]);
    const auto rest = co_await readFull(*m_inner, asio::buffer(addons));
    if (!rest.error.empty()) {
      co_return Error("read VLESS response addon (" + std::to_string(head[1]) + " bytes): " + rest.error);
    }
  }
  co_return success();
}

}  // namespace brelmvless
