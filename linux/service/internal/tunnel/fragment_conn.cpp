#include "internal/tunnel/fragment_conn.h"

#include <openssl/rand.h>

#include <algorithm>
#include <utility>

#include "internal/core/logger.h"

namespace brelmvpn::tunnel {

std::int64_t randomIntRange(std::int64_t min, std::int64_t max) {
  if (min >= max) return min;
  const auto span = static_cast<std::uint64_t>(max) - static_cast<std::uint64_t>(min) + 1;
  // Rejection keeps the draw uniform; a span of 2^64 wraps to 0 and takes any value.
  const std::uint64_t limit = span == 0 ? 0 : UINT64_MAX - UINT64_MAX % span;
  for (;;) {
    std::uint64_t r = 0;
    if (RAND_bytes(reinterpret_cast<unsigned char*>(&r), sizeof r) != 1) return min;
    if (span == 0) return static_cast<std::int64_t>(static_cast<std::uint64_t>(min) + r);
    if (r < limit) return static_cast<std::int64_t>(static_cast<std::uint64_t>(min) + r % span);
  }
}

FragmentConn::FragmentConn(boost::asio::ip::tcp::socket socket, const FragmentConfig& config)
    : m_socket(std::move(socket)), m_config(config), m_pause(m_socket.get_executor()) {
  boost::system::error_code ignored;
  m_socket.set_option(boost::asio::ip::tcp::no_delay(true), ignored);
}

FragmentConn::Mode FragmentConn::takeMode(std::size_t size) {
  const bool first = std::exchange(m_firstWrite, false);
  if (!m_config.Enabled) return Mode::pass;
  if (first) return Mode::fragment;
  if (m_config.TcpSplitEnabled && m_config.TcpSegmentSize > 0 &&
      static_cast<std::uint64_t>(m_config.TcpSegmentSize) < size) {
    return Mode::split;
  }
  return Mode::pass;
}

std::size_t FragmentConn::pieceSize(Mode mode, std::size_t chunk, std::size_t left) const {
  std::int64_t size = 0;
  if (mode == Mode::split) {
    size = m_config.TcpSegmentSize;
  } else if (chunk == 0 && m_config.FirstChunkSize > 0) {
    size = m_config.FirstChunkSize;
  } else {
    size = randomIntRange(m_config.MinChunkSize, m_config.MaxChunkSize);
  }
  size = std::min<std::int64_t>(size, static_cast<std::int64_t>(left));
  return size <= 0 ? 1 : static_cast<std::size_t>(size);
}

std::chrono::milliseconds FragmentConn::pauseAfterPiece() const {
  if (m_config.MinDelayMs <= 0) return std::chrono::milliseconds(0);
  return std::chrono::milliseconds(randomIntRange(m_config.MinDelayMs, m_config.MaxDelayMs));
}

void FragmentConn::logSplitting(std::size_t size) const {
  BRELM_LOG("FragmentConn: Splitting %zu-byte ClientHello (mode: %s, first chunk: %lld bytes)", size,
            m_config.Mode.c_str(), static_cast<long long>(m_config.FirstChunkSize));
}

void FragmentConn::logSent(std::size_t chunks) const {
  BRELM_LOG("FragmentConn: ClientHello sent in %zu chunks", chunks);
}

}  // namespace brelmvpn::tunnel
