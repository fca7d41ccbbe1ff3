#pragma once

#include <boost/asio/async_result.hpp>
#include <boost/asio/buffer.hpp>
#include <boost/asio/compose.hpp>
#include <boost/asio/coroutine.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/write.hpp>

#include <chrono>
#include <cstdint>
#include <mutex>
#include <span>
#include <string>
#include <vector>

#include "brelmvless/config.h"

namespace brelmvless {

// How the first writes on a connection are cut, taken from the record's TLSFragment* fields
// and RealitySNI with their defaults applied.
struct FragmentSettings {
  std::int64_t fragSize = 40;
  std::chrono::milliseconds delay{0};
  std::string sni;
  std::int64_t count = 1;

  static FragmentSettings fromConfig(const Config& config);
  // Cuts nothing: every write passes whole.
  static FragmentSettings none() {
    FragmentSettings s;
    s.count = 0;
    return s;
  }
};

// The positions where a write is cut: through the middle of the server name when it occurs
// (and is longer than one byte), and at every multiple of the piece size; ascending, each once,
// all inside the data.
std::vector<std::size_t> cutPoints(std::span<const std::uint8_t> data, const FragmentSettings& settings);

// An Asio stream over a TCP connection (Nagle off) that cuts its first writes into pieces with
// an optional pause between them, so the ClientHello and its server name do not leave in one
// segment. Bytes are only split, never re-framed. Reads pass through. The TLS client sits on it.
class TlsFragmentConn {
 public:
  using executor_type = boost::asio::ip::tcp::socket::executor_type;

  TlsFragmentConn(boost::asio::ip::tcp::socket socket, FragmentSettings settings)
      : m_socket(std::move(socket)), m_settings(std::move(settings)), m_remaining(m_settings.count),
        m_timer(m_socket.get_executor()) {}

  executor_type get_executor() noexcept { return m_socket.get_executor(); }
  boost::asio::ip::tcp::socket& socket() noexcept { return m_socket; }

  template <class MutableBuffers, class Token>
  auto async_read_some(const MutableBuffers& buffers, Token&& token) {
    return m_socket.async_read_some(buffers, std::forward<Token>(token));
  }

  // Completes with the bytes written in all; when a piece fails, with the pieces before it.
  // Once no write is left to cut, writes go to the socket as they are, uncopied.
  template <class ConstBuffers, class Token>
  auto async_write_some(const ConstBuffers& buffers, Token&& token) {
    if (!writesLeftToCut()) return m_socket.async_write_some(buffers, std::forward<Token>(token));
    return boost::asio::async_compose<Token, void(boost::system::error_code, std::size_t)>(
        WriteOp{this, flatten(buffers)}, token, m_socket);
  }

  void close() {
    boost::system::error_code ignored;
    m_timer.cancel();
    m_socket.close(ignored);
  }

 private:
  template <class ConstBuffers>
  static std::vector<std::uint8_t> flatten(const ConstBuffers& buffers) {
    std::vector<std::uint8_t> data(boost::asio::buffer_size(buffers));
    boost::asio::buffer_copy(boost::asio::buffer(data), buffers);
    return data;
  }

  // Uses up one of the writes to be cut; false when none is left.
  bool takeWriteToCut();
  bool writesLeftToCut();

  struct WriteOp {
    TlsFragmentConn* s;
    std::vector<std::uint8_t> data;
    std::vector<std::size_t> ends{};
    std::size_t piece = 0;
    std::size_t written = 0;
    boost::asio::coroutine coro{};

    template <class Self>
    void operator()(Self& self, boost::system::error_code ec = {}, std::size_t n = 0) {
      BOOST_ASIO_CORO_REENTER(coro) {
        if (s->takeWriteToCut() && data.size() >= 2) ends = cutPoints(data, s->m_settings);
        ends.push_back(data.size());
        for (piece = 0; piece < ends.size(); ++piece) {
          BOOST_ASIO_CORO_YIELD {
            const std::size_t from = piece == 0 ? 0 : ends[piece - 1];
            boost::asio::async_write(s->m_socket, boost::asio::buffer(data.data() + from, ends[piece] - from),
                                     std::move(self));
          }
          written += n;
          if (ec) break;
          if (piece + 1 < ends.size() && s->m_settings.delay.count() > 0) {
            s->m_timer.expires_after(s->m_settings.delay);
            BOOST_ASIO_CORO_YIELD s->m_timer.async_wait(std::move(self));
            if (ec) break;
          }
        }
        self.complete(ec, written);
      }
    }
  };

  boost::asio::ip::tcp::socket m_socket;
  FragmentSettings m_settings;
  std::mutex m_mu;
  std::int64_t m_remaining;  // writes still to be cut
  boost::asio::steady_timer m_timer;
};

}  // namespace brelmvless
