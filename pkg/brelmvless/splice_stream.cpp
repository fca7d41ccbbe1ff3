#include "brelmvless/splice_stream.h"

#include <fcntl.h>
#include <unistd.h>

#include <boost/asio/as_tuple.hpp>
#include <boost/asio/use_awaitable.hpp>

#include <cerrno>

namespace brelmvless {

namespace asio = boost::asio;
using asio::ip::tcp;

namespace {

// A pipe of 1 MiB where the system allows it (the kernel's default is 64 KiB): fewer calls
// per byte on a fast flow. Its pages are taken only while bytes are in it.
constexpr int kPipeSize = 1 << 20;

class Pipe {
 public:
  Pipe() {
    int fds[2];
    if (::pipe2(fds, O_NONBLOCK | O_CLOEXEC) != 0) return;
    m_out = fds[0];
    m_in = fds[1];
    (void)::fcntl(m_in, F_SETPIPE_SZ, kPipeSize);
    const int size = ::fcntl(m_in, F_GETPIPE_SZ);
    m_size = size > 0 ? static_cast<std::size_t>(size) : 65536;
  }
  ~Pipe() {
    if (m_in >= 0) ::close(m_in);
    if (m_out >= 0) ::close(m_out);
  }
  Pipe(const Pipe&) = delete;
  Pipe& operator=(const Pipe&) = delete;

  bool open() const { return m_in >= 0; }
  int in() const { return m_in; }
  int out() const { return m_out; }
  std::size_t size() const { return m_size; }

 private:
  int m_in = -1;
  int m_out = -1;
  std::size_t m_size = 0;
};

boost::system::error_code lastError() { return {errno, boost::system::system_category()}; }

}  // namespace

asio::awaitable<SpliceEnd> spliceStream(tcp::socket& from, tcp::socket& to,
                                        const std::function<void(std::size_t)>& moved) {
  Pipe pipe;
  if (!pipe.open()) co_return SpliceEnd{};
  // The sockets already serve asynchronous operations; their descriptors must not block a
  // splice either.
  boost::system::error_code ec;
  from.native_non_blocking(true, ec);
  if (ec) co_return SpliceEnd{SpliceEnd::Kind::readFailed, ec};
  to.native_non_blocking(true, ec);
  if (ec) co_return SpliceEnd{SpliceEnd::Kind::writeFailed, ec};
  constexpr unsigned kFlags = SPLICE_F_MOVE | SPLICE_F_NONBLOCK;
  for (;;) {
    // The pipe is empty here, so "would block" means the socket has nothing.
    const ssize_t got = ::splice(from.native_handle(), nullptr, pipe.in(), nullptr, pipe.size(), kFlags);
    if (got == 0) co_return SpliceEnd{SpliceEnd::Kind::endOfStream, {}};
    if (got < 0) {
      if (errno == EINTR) continue;
      if (errno != EAGAIN) co_return SpliceEnd{SpliceEnd::Kind::readFailed, lastError()};
      auto [waited] = co_await from.async_wait(tcp::socket::wait_read, asio::as_tuple(asio::use_awaitable));
      if (waited) co_return SpliceEnd{SpliceEnd::Kind::readFailed, waited};
      continue;
    }
    auto left = static_cast<std::size_t>(got);
    while (left > 0) {
      const ssize_t put = ::splice(pipe.out(), nullptr, to.native_handle(), nullptr, left, kFlags);
      if (put < 0) {
        if (errno == EINTR) continue;
        if (errno != EAGAIN) co_return SpliceEnd{SpliceEnd::Kind::writeFailed, lastError()};
        auto [waited] = co_await to.async_wait(tcp::socket::wait_write, asio::as_tuple(asio::use_awaitable));
        if (waited) co_return SpliceEnd{SpliceEnd::Kind::writeFailed, waited};
        continue;
      }
      left -= static_cast<std::size_t>(put);
    }
    moved(static_cast<std::size_t>(got));
  }
}

}  // namespace brelmvless
