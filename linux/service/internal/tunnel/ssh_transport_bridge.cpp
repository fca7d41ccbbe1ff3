#include "internal/tunnel/ssh_transport_bridge.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <boost/asio/as_tuple.hpp>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/connect.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/experimental/awaitable_operators.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/asio/write.hpp>

#include <cerrno>
#include <cstring>
#include <exception>
#include <future>
#include <vector>

#include "internal/core/logger.h"
#include "internal/core/text.h"
#include "internal/tunnel/obfuscated_ssh_stream.h"
#include "internal/tunnel/websocket_conn.h"

namespace brelmvpn::tunnel {
namespace {

namespace asio = boost::asio;
using asio::ip::tcp;
constexpr auto kAsTuple = asio::as_tuple(asio::use_awaitable);

// Runs `task` on the bridge's I/O thread and waits for its result on the calling thread.
template <class T>
T runOn(asio::any_io_executor ex, asio::awaitable<T> task) {
  std::promise<T> done;
  auto result = done.get_future();
  asio::co_spawn(
      ex,
      [&done, t = std::move(task)]() mutable -> asio::awaitable<void> {
        try {
          done.set_value(co_await std::move(t));
        } catch (...) {
          done.set_exception(std::current_exception());
        }
      },
      asio::detached);
  return result.get();
}

// Copies one direction until it ends; the caller closes both sides then.
template <class From, class To>
asio::awaitable<void> pump(From& from, To& to) {
  std::vector<std::uint8_t> buffer(65536);
  for (;;) {
    auto [ec, n] = co_await from.async_read_some(asio::buffer(buffer), kAsTuple);
    if (n > 0) {
      auto [wec, written] = co_await asio::async_write(to, asio::buffer(buffer.data(), n), kAsTuple);
      if (wec) co_return;
    }
    if (ec) co_return;
  }
}

asio::awaitable<core::Result<tcp::socket>> dialTcp(asio::any_io_executor ex, std::string host, std::int64_t port,
                                                   std::chrono::seconds timeout) {
  using namespace asio::experimental::awaitable_operators;
  const std::string shown = host.find(':') != std::string::npos ? "[" + host + "]" : host;
  BRELM_LOG("SSH: Dialing TCP %s:%lld", shown.c_str(), static_cast<long long>(port));
  tcp::resolver resolver(ex);
  tcp::socket socket(ex);
  asio::steady_timer deadline(ex, timeout);
  auto dial = [&]() -> asio::awaitable<boost::system::error_code> {
    auto [rec, found] = co_await resolver.async_resolve(host, std::to_string(port), kAsTuple);
    if (rec) co_return rec;
    auto [cec, at] = co_await asio::async_connect(socket, found, kAsTuple);
    co_return cec;
  };
  auto done = co_await (dial() || deadline.async_wait(asio::use_awaitable));
  if (done.index() == 1) co_return core::Error("TCP dial failed: dial tcp " + shown + ":" + std::to_string(port) + ": i/o timeout");
  if (auto ec = std::get<0>(done)) {
    co_return core::Error("TCP dial failed: dial tcp " + shown + ":" + std::to_string(port) + ": " + ec.message());
  }
  socket.set_option(tcp::no_delay(true));
  co_return std::move(socket);
}

void closeStream(tcp::socket& s) {
  boost::system::error_code ignored;
  s.close(ignored);
}
template <class Next>
void closeStream(ObfuscatedSshStream<Next>& s) {
  closeStream(s.next_layer());
}

std::string remoteOf(const tcp::socket& s) {
  boost::system::error_code ec;
  const auto at = s.remote_endpoint(ec);
  return ec ? std::string() : at.address().to_string();
}

// A WebSocket stream that the obfuscation wraps by reference.
struct ObfuscatedWebSocket {
  explicit ObfuscatedWebSocket(std::unique_ptr<WebSocketConn> conn) : ws(std::move(conn)), stream(*ws) {}
  std::unique_ptr<WebSocketConn> ws;
  ObfuscatedSshStream<WebSocketConn&> stream;
};

}  // namespace

SshTransportBridge::SshTransportBridge() = default;

SshTransportBridge::~SshTransportBridge() {
  close();
  if (m_sshSocket >= 0) ::close(m_sshSocket);
  if (m_ownSocket >= 0) ::close(m_ownSocket);
}

SshTransportBridge::WebSocketTarget SshTransportBridge::webSocketTarget(const SSHConfig& config) {
  std::string path = config.CdnPath;
  if (path.empty()) path = config.Transport == "ossh_cdn" ? "/api/v2/shell" : "/api/v2/terminal";
  if (config.Transport == "ossh_cdn" && !config.CdnHost.empty()) return {"wss://" + config.CdnHost + path, true};
  const std::string& host = config.ServerEndpoint;
  return {"wss://" + (host.find(':') != std::string::npos ? "[" + host + "]" : host) + ":443" + path, false};
}

core::Result<std::unique_ptr<SshTransportBridge>> SshTransportBridge::dial(const SSHConfig& config, std::int64_t port,
                                                                          const std::string& osshKeyword,
                                                                          Options options) {
  std::unique_ptr<SshTransportBridge> bridge(new SshTransportBridge());
  bridge->m_work.emplace(bridge->m_io.get_executor());
  bridge->m_thread = std::thread([b = bridge.get()] {
    b->m_io.run();
    b->m_ioDone = true;
  });
  auto ex = bridge->m_io.get_executor();

  // The obfuscation's two Argon2id runs take a while; they run here, off the I/O thread.
  std::optional<OsshCodec::Opening> opening;
  auto openObfuscation = [&]() -> core::Result<void> {
    if (osshKeyword.empty()) return {};
    BRELM_LOG("Wrapping connection with OSSH obfuscation...");
    auto opened = OsshCodec::open(osshKeyword);
    if (!opened) return opened.error().wrap("OSSH handshake failed");
    opening = std::move(*opened);
    return {};
  };
  auto sendPreamble = [&](auto& stream) -> core::Result<void> {
    auto sent = runOn(ex, stream.open(std::move(*opening), options.dialTimeout));
    if (!sent) return sent.error().wrap("OSSH handshake failed");
    BRELM_LOG("OSSH obfuscation layer established");
    return {};
  };

  if (config.Transport == "ossh_ws" || config.Transport == "ossh_cdn") {
    const auto [url, viaCdn] = webSocketTarget(config);
    const char* failure = viaCdn ? "CDN WebSocket dial failed" : "WebSocket dial failed";
    if (core::containsLineBreak(config.CdnPath) || core::containsLineBreak(config.CdnHost)) {
      return core::Error(std::string("SSH transport dial failed: ") + failure + ": CDN host or path contains a line break");
    }
    if (viaCdn) {
      BRELM_LOG("SSH: Connecting via CDN WebSocket: %s", url.c_str());
    } else {
      BRELM_LOG("SSH: Connecting via WebSocket: %s", url.c_str());
    }
    auto ws = runOn(ex, NewWebSocketConn(ex, url));
    if (!ws) return ws.error().wrap(failure).wrap("SSH transport dial failed");
    bridge->m_remoteAddress = (*ws)->RemoteAddr().address().to_string();
    if (!osshKeyword.empty()) {
      if (auto opened = openObfuscation(); !opened) {
        (*ws)->Close();
        return opened.error();
      }
      auto wrapped = std::make_shared<ObfuscatedWebSocket>(std::move(*ws));
      if (auto sent = sendPreamble(wrapped->stream); !sent) {
        wrapped->ws->Close();
        return sent.error();
      }
      if (auto relayed = bridge->relay(std::shared_ptr<ObfuscatedSshStream<WebSocketConn&>>(wrapped, &wrapped->stream),
                                       [wrapped] { wrapped->ws->Close(); });
          !relayed) {
        return relayed.error();
      }
    } else {
      std::shared_ptr<WebSocketConn> plain(std::move(*ws));
      if (auto relayed = bridge->relay(plain, [plain] { plain->Close(); }); !relayed) return relayed.error();
    }
    return bridge;
  }

  auto socket = runOn(ex, dialTcp(ex, config.ServerEndpoint, port, options.dialTimeout));
  if (!socket) return socket.error().wrap("SSH transport dial failed");
  bridge->m_remoteAddress = remoteOf(*socket);
  if (!osshKeyword.empty()) {
    if (auto opened = openObfuscation(); !opened) {
      closeStream(*socket);
      return opened.error();
    }
    auto stream = std::make_shared<ObfuscatedSshStream<tcp::socket>>(std::move(*socket));
    if (auto sent = sendPreamble(*stream); !sent) {
      closeStream(*stream);
      return sent.error();
    }
    if (auto relayed = bridge->relay(stream, [stream] { closeStream(*stream); }); !relayed) return relayed.error();
  } else if (auto handed = bridge->handOver(std::move(*socket)); !handed) {
    return handed.error();
  }
  return bridge;
}

core::Result<void> SshTransportBridge::handOver(tcp::socket socket) {
  // libssh gets a second descriptor of the socket and closes it when it is done; the bridge's
  // own stays open until the bridge goes, so a shutdown never reaches a reused number.
  m_ownSocket = socket.release();
  m_sshSocket = ::fcntl(m_ownSocket, F_DUPFD_CLOEXEC, 0);
  // Blocking, as the socket pair's end was: the dial left it non-blocking for asio.
  const int flags = m_sshSocket < 0 ? -1 : ::fcntl(m_sshSocket, F_GETFL);
  if (flags < 0 || ::fcntl(m_sshSocket, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    return core::Error(std::string("SSH transport dial failed: descriptor for the SSH client: ") + std::strerror(errno));
  }
  // A shutdown fails libssh's blocked reads and writes as a closed relay did.
  m_closeTransport = [fd = m_ownSocket] { ::shutdown(fd, SHUT_RDWR); };
  return {};
}

template <class Stream>
core::Result<void> SshTransportBridge::relay(std::shared_ptr<Stream> stream, std::function<void()> closeTransport) {
  int pair[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0) {
    const int error = errno;
    closeTransport();
    return core::Error(std::string("SSH transport dial failed: socket pair for the SSH client: ") + std::strerror(error));
  }
  m_sshSocket = pair[0];
  m_near.assign(asio::local::stream_protocol(), pair[1]);
  m_closeTransport = std::move(closeTransport);
  asio::co_spawn(
      m_io,
      [this, stream]() -> asio::awaitable<void> {
        using namespace asio::experimental::awaitable_operators;
        co_await (pump(*stream, m_near) || pump(m_near, *stream));
        boost::system::error_code ignored;
        m_near.close(ignored);
        if (m_closeTransport) m_closeTransport();
      },
      asio::detached);
  return {};
}

int SshTransportBridge::releaseSshSocket() {
  const int fd = m_sshSocket;
  m_sshSocket = -1;
  return fd;
}

void SshTransportBridge::armDeadline(std::chrono::steady_clock::duration after) {
  asio::post(m_io, [this, after] {
    m_deadline.expires_after(after);
    m_deadline.async_wait([this](boost::system::error_code ec) {
      if (ec) return;
      BRELM_LOG("SSH: connect deadline passed, closing the transport");
      boost::system::error_code ignored;
      m_near.close(ignored);
      if (m_closeTransport) m_closeTransport();
    });
  });
}

void SshTransportBridge::clearDeadline() {
  asio::post(m_io, [this] { m_deadline.cancel(); });
}

void SshTransportBridge::close() {
  if (!m_thread.joinable()) return;
  asio::post(m_io, [this] {
    m_deadline.cancel();
    boost::system::error_code ignored;
    m_near.close(ignored);
    if (m_closeTransport) m_closeTransport();
  });
  // The relays see their sockets closed and end; then nothing keeps the I/O thread.
  m_work.reset();
  // A relay that does not see its closed socket must not hold Stop up for long.
  for (int i = 0; i < 200 && !m_ioDone; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  if (!m_ioDone) {
    BRELM_LOG("SSH: transport relays did not end within 2s, stopping them");
    m_io.stop();
  }
  m_thread.join();
}

}  // namespace brelmvpn::tunnel
