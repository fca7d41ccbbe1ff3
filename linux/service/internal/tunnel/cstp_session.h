#pragma once

#include <boost/asio/awaitable.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl/stream.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core/flat_buffer.hpp>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "internal/core/result.h"
#include "internal/tunnel/brelm_connect_config.h"
#include "internal/tunnel/cstp_frame_parser.h"
#include "internal/tunnel/cstp_handshake.h"
#include "internal/tunnel/fragment_conn.h"
#include "internal/tunnel/send_queue.h"

namespace brelmvpn::tunnel {

// One direct CSTP connection: standard TLS to the server's CSTP port, the CONNECT handshake,
// then frames both ways. Its own thread runs the connection; the receive loop, the frame writer
// (the only writer, so frames never interleave) and the keepalive loop are coroutines on it.
class CSTPSession {
 public:
  static constexpr std::size_t kReaderSize = 4096;
  static constexpr std::size_t kMaxErrorBody = 1024;
  static constexpr std::size_t kQueueCapacity = 1000;
  // One read takes up to this much; one write carries the frames queued by then up to about
  // this much, so a bulk flow costs one TLS write (and deadline) per batch, not per packet.
  static constexpr std::size_t kReadChunk = 65536;
  static constexpr std::size_t kWriteBatch = 65536;

  struct Timeouts {
    std::chrono::milliseconds dial{30000};
    std::chrono::milliseconds handshake{30000};  // TLS handshake through the CONNECT answer
    std::chrono::milliseconds readIdle{600000};
    std::chrono::milliseconds dataWrite{30000};
    std::chrono::milliseconds controlWrite{10000};
  };
  using Deliver = std::function<void(std::vector<std::uint8_t> packet)>;
  using Lost = std::function<void(const core::Error& cause)>;

  CSTPSession();
  explicit CSTPSession(Timeouts timeouts);
  ~CSTPSession();
  CSTPSession(const CSTPSession&) = delete;
  CSTPSession& operator=(const CSTPSession&) = delete;

  // Connects and performs the handshake; the answer's parameters. Once per session.
  core::Result<CSTPTunnelParams> Open(const BrelmConnectConfig& config);
  // After a successful Open: starts the three loops. `deliver` gets each packet and `lost`
  // the error that ended the receive loop (not when Close ended it), both on the session's
  // thread; `keepalive` is the period of keepalive and DPD requests.
  void Run(Deliver deliver, Lost lost, std::chrono::seconds keepalive);
  // Queues one data frame without waiting: HttpsTunnel::kSendBufferFull while the writer is
  // behind (the caller drops the packet), "connection closed" once the connection is closed.
  core::Result<void> SendPacket(const std::vector<std::uint8_t>& packet);
  // Closes the connection and waits for the loops; safe twice.
  void Close();

 private:
  using Stream = boost::asio::ssl::stream<FragmentConn>;

  boost::asio::awaitable<core::Result<void>> open(const BrelmConnectConfig& config);
  boost::asio::awaitable<core::Result<void>> dial(const BrelmConnectConfig& config);
  boost::asio::awaitable<core::Result<void>> performCSTPHandshake(const BrelmConnectConfig& config);
  boost::asio::awaitable<void> receiveLoop(Deliver deliver, Lost lost);
  boost::asio::awaitable<void> writeLoop();
  boost::asio::awaitable<void> keepaliveLoop(std::chrono::seconds interval);
  // Items from the parser: packets to `deliver`, control answers queued without waiting.
  core::Result<void> take(const std::uint8_t* data, std::size_t size, const Deliver& deliver);
  void closeTransport();
  void taskEnded();

  Timeouts m_timeouts;
  boost::asio::io_context m_io{1};
  boost::asio::executor_work_guard<boost::asio::io_context::executor_type> m_work;
  std::unique_ptr<boost::asio::ip::tcp::socket> m_dialing;
  std::unique_ptr<Stream> m_stream;
  boost::beast::flat_buffer m_reader{kReaderSize};
  CSTPTunnelParams m_params;
  CSTPFrameParser m_parser;
  SendQueue m_sendQueue;
  boost::asio::steady_timer m_keepalive{m_io};
  std::atomic<bool> m_closing{false};

  std::mutex m_tasksMu;
  std::condition_variable m_tasksCv;
  int m_tasks = 0;

  std::thread m_thread;  // last: it runs m_io over everything above
};

}  // namespace brelmvpn::tunnel
