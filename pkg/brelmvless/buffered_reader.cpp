#include "brelmvless/buffered_reader.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace brelmvless {

namespace asio = boost::asio;

void BufferedReader::compact() {
  if (m_start == 0) return;
  m_data.erase(m_data.begin(), m_data.begin() + static_cast<std::ptrdiff_t>(m_start));
  m_start = 0;
}

asio::awaitable<Status> BufferedReader::fill() {
  compact();
  const std::size_t had = m_data.size();
  m_data.resize(had + m_chunk);
  auto n = co_await m_inner.readSome(asio::buffer(m_data.data() + had, m_chunk));
  m_data.resize(had + (n ? n.value() : 0));
  if (!n) co_return n.error();
  if (n.value() == 0) co_return Error("unexpected EOF");
  co_return success();
}

asio::awaitable<Result<std::string>> BufferedReader::readUntil(std::string_view delimiter, std::size_t max,
                                                              const char* what) {
  std::size_t searched = 0;
  for (;;) {
    const std::string_view view(reinterpret_cast<const char*>(m_data.data()) + m_start, buffered());
    const auto end = view.find(delimiter, searched >= delimiter.size() ? searched - delimiter.size() + 1 : 0);
    if (end != std::string_view::npos && end + delimiter.size() <= max) {
      std::string text(view.substr(0, end + delimiter.size()));
      m_start += end + delimiter.size();
      co_return text;
    }
    if (view.size() >= max) co_return Error(std::string(what) + " longer than " + std::to_string(max) + " bytes");
    searched = view.size();
    auto more = co_await fill();
    if (!more) co_return more.error();
  }
}

asio::awaitable<Result<std::string>> BufferedReader::readHead(std::size_t max) {
  co_return co_await readUntil("\r\n\r\n", max, "head");
}

asio::awaitable<Result<std::string>> BufferedReader::readLine(std::size_t max) {
  co_return co_await readUntil("\n", max, "line");
}

asio::awaitable<Result<std::size_t>> BufferedReader::readSome(asio::mutable_buffer buffer) {
  if (buffered() == 0) co_return co_await m_inner.readSome(buffer);
  const std::size_t n = std::min(buffer.size(), buffered());
  std::memcpy(buffer.data(), m_data.data() + m_start, n);
  m_start += n;
  if (m_start == m_data.size()) {
    m_data.clear();
    m_start = 0;
  }
  co_return n;
}

asio::awaitable<Status> BufferedReader::readExact(asio::mutable_buffer buffer) {
  std::size_t got = 0;
  while (got < buffer.size()) {
    auto n = co_await readSome(buffer + got);
    if (!n) co_return n.error();
    if (n.value() == 0) co_return Error("unexpected EOF");
    got += n.value();
  }
  co_return success();
}

}  // namespace brelmvless
