#pragma once

#include <boost/asio/awaitable.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl/stream.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core/flat_buffer.hpp>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <thread>
#include <vector>

#include "browsertls/tls_stream.h"
#include "internal/mimicry/profile.h"
#include "internal/tunnel/fragment_conn.h"
#include "internal/tunnel/https_tunnel.h"
#include "internal/tunnel/receive_queue.h"
#include "internal/tunnel/send_queue.h"
#include "internal/tunnel/websocket_conn.h"

namespace brelmvpn::tunnel {

// Carries another protocol's packets inside one TLS connection that looks like HTTPS: one
// HTTP/1.1 upgrade request, then 2-byte big-endian length frames both ways. Its own thread
// runs the connection; two queues of 1000 packets hand packets to and from its users.
class HttpsTunnelHandler final : public HttpsTunnel {
 public:
  static constexpr std::size_t kQueueCapacity = 1000;
  static constexpr std::size_t kReaderSize = 4096;
  // One write carries the frames queued by then up to about this much: a TLS write per burst,
  // not per packet.
  static constexpr std::size_t kWriteBatch = 65536;
  static constexpr std::size_t kMaxErrorBody = 1024;

  struct Timeouts {
    std::chrono::milliseconds dial{30000};
    std::chrono::milliseconds handshake{30000};
    std::chrono::milliseconds upgrade{30000};  // the request and the answer's header
    std::chrono::milliseconds readIdle{600000};
    std::chrono::milliseconds write{30000};
    std::chrono::milliseconds keepAlive{15000};
  };

  HttpsTunnelHandler();
  explicit HttpsTunnelHandler(Timeouts timeouts);
  ~HttpsTunnelHandler() override;
  HttpsTunnelHandler(const HttpsTunnelHandler&) = delete;
  HttpsTunnelHandler& operator=(const HttpsTunnelHandler&) = delete;

  // Opens the transport, performs the upgrade and starts the two pumps. Once per handler.
  core::Result<void> Connect(const HttpsTunnelConfig& config) override;
  core::Result<void> SendPacket(Packet packet) override;
  core::Result<Packet> ReceivePacketCancellable(std::stop_token cancel) override;
  TrafficCounts GetStatistics() const override;
  // Replaces the token of the stored settings; an established tunnel is not touched.
  void UpdateToken(const std::string& token) override;
  std::string RemoteAddress() const override;
  // Called once, from the connection's thread, when the connection ends without Stop.
  void SetOnDisconnect(LossCallback callback) override;
  void Stop() override;

  // The upgrade request as written: request line, Host, User-Agent, Content-Length, then the
  // other headers in byte order of their canonical names.
  static core::Result<std::string> buildUpgradeRequest(const HttpsTunnelConfig& config,
                                                       const std::map<std::string, std::string>& profileHeaders);
  // "x-vpn-type" -> "X-Vpn-Type".
  static std::string canonicalHeaderName(const std::string& name);

 private:
  using DirectStream = browsertls::TlsStream<FragmentConn>;
  using CdnStream = boost::asio::ssl::stream<WebSocketConn>;

  boost::asio::awaitable<core::Result<void>> openTransport();
  boost::asio::awaitable<core::Result<void>> openDirect(const std::string& sni);
  boost::asio::awaitable<core::Result<void>> openCdn(const mimicry::TLSConfig& tls);
  template <class Stream>
  boost::asio::awaitable<core::Result<void>> upgrade(Stream& stream);
  template <class Stream>
  boost::asio::awaitable<boost::system::error_code> readExact(Stream& stream, std::uint8_t* out, std::size_t n);
  template <class Stream>
  boost::asio::awaitable<void> readLoop(Stream& stream);
  template <class Stream>
  boost::asio::awaitable<void> writeLoop(Stream& stream);
  boost::asio::awaitable<void> watchdog();
  void startPumps();
  // On the connection's thread: closes whatever transport is open, ending blocked reads.
  void closeTransport();
  // A pump ended; when it was not Stop, the whole tunnel goes down with it.
  void pumpEnded();
  bool stopped() const { return m_stopped.load(); }
  bool down() const { return stopped() || m_transportDown.load(); }

  Timeouts m_timeouts;
  boost::asio::io_context m_io{1};
  boost::asio::executor_work_guard<boost::asio::io_context::executor_type> m_work;

  // Transport: exactly one of them after a successful Connect. `m_dialing` is the TCP socket
  // while it is being opened.
  std::unique_ptr<boost::asio::ip::tcp::socket> m_dialing;
  std::unique_ptr<DirectStream> m_direct;
  std::unique_ptr<CdnStream> m_cdn;
  boost::beast::flat_buffer m_reader{kReaderSize};
  std::string m_remoteAddress;

  HttpsTunnelConfig m_config;
  const mimicry::Profile* m_mimicry = nullptr;
  SendQueue m_sendQueue;
  ReceiveQueue m_received{kQueueCapacity};
  std::atomic<std::int64_t> m_bytesSent{0};
  std::atomic<std::int64_t> m_bytesReceived{0};
  mutable std::shared_mutex m_mu;  // the settings, `m_running`, `m_connected`, `m_onDisconnect`
  LossCallback m_onDisconnect;
  bool m_running = false;
  bool m_connected = false;
  bool m_hasConfig = false;
  std::atomic<bool> m_stopped{false};
  std::atomic<bool> m_transportDown{false};

  // Deadlines of the pumps, checked by the watchdog (steady clock, nanoseconds; 0 = none).
  std::atomic<std::int64_t> m_readSince{0};
  std::atomic<std::int64_t> m_writeSince{0};
  boost::asio::steady_timer m_watchdog{m_io};

  std::mutex m_tasksMu;
  std::condition_variable m_tasksCv;
  int m_tasks = 0;

  std::thread m_thread;  // last: it runs m_io over everything above
};

}  // namespace brelmvpn::tunnel
