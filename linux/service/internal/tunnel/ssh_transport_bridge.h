#pragma once

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/local/stream_protocol.hpp>
#include <boost/asio/steady_timer.hpp>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "internal/core/result.h"
#include "internal/tunnel/ssh_config.h"

namespace brelmvpn::tunnel {

// The byte stream under libssh. libssh only speaks to a file descriptor: on plain TCP it gets the
// socket itself, so nothing stands between it and the wire; the obfuscated transports (obfuscated
// SSH over TCP or over a WebSocket) give it one end of a socket pair, and two relays on the
// bridge's own I/O thread move the bytes between the other end and the transport. Either side
// ending closes both, so a blocked libssh call fails instead of hanging.
class SshTransportBridge {
 public:
  struct Options {
    std::chrono::seconds dialTimeout{30};
  };

  // Dials the transport of `config` towards `port` (ignored by the WebSocket transports) and, with
  // a non-empty `osshKeyword`, sends the obfuscation preamble. Errors are the handler's texts:
  // "SSH transport dial failed: …" around the transport's, or "OSSH handshake failed: …".
  static core::Result<std::unique_ptr<SshTransportBridge>> dial(const SSHConfig& config, std::int64_t port,
                                                                const std::string& osshKeyword, Options options);
  // The WebSocket transports' URL: the CDN host when "ossh_cdn" has one, else the server on 443;
  // `CdnPath` or the transport's own path.
  struct WebSocketTarget {
    std::string url;
    bool viaCdn = false;
  };
  static WebSocketTarget webSocketTarget(const SSHConfig& config);
  static core::Result<std::unique_ptr<SshTransportBridge>> dial(const SSHConfig& config, std::int64_t port,
                                                                const std::string& osshKeyword) {
    return dial(config, port, osshKeyword, Options{});
  }
  ~SshTransportBridge();
  SshTransportBridge(const SshTransportBridge&) = delete;
  SshTransportBridge& operator=(const SshTransportBridge&) = delete;

  // libssh's end of the socket pair; the caller takes it over (libssh closes it).
  int releaseSshSocket();
  // The address the transport is connected to (the CDN host's address for "ossh_cdn").
  const std::string& remoteAddress() const { return m_remoteAddress; }
  // Closes everything unless `clearDeadline` comes first.
  void armDeadline(std::chrono::steady_clock::duration after);
  void clearDeadline();
  // Ends both relays and closes the transport; safe twice.
  void close();

 private:
  SshTransportBridge();
  template <class Stream>
  core::Result<void> relay(std::shared_ptr<Stream> stream, std::function<void()> closeStream);
  core::Result<void> handOver(boost::asio::ip::tcp::socket socket);

  boost::asio::io_context m_io;
  std::optional<boost::asio::executor_work_guard<boost::asio::io_context::executor_type>> m_work;
  boost::asio::local::stream_protocol::socket m_near{m_io};
  boost::asio::steady_timer m_deadline{m_io};
  std::function<void()> m_closeTransport;
  std::string m_remoteAddress;
  int m_sshSocket = -1;
  int m_ownSocket = -1;  // the plain TCP socket that libssh has a descriptor of
  std::atomic<bool> m_ioDone{false};
  std::thread m_thread;
};

}  // namespace brelmvpn::tunnel
