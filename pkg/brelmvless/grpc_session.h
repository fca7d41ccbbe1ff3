#pragma once

#include <nghttp2/nghttp2.h>

#include <boost/asio/any_io_executor.hpp>
#include <boost/asio/awaitable.hpp>
#include <boost/asio/buffer.hpp>
#include <boost/asio/steady_timer.hpp>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "brelmvless/browser_tls_conn.h"
#include "brelmvless/grpc_conn.h"
#include "brelmvless/result.h"

namespace brelmvless {

// One HTTP/2 client connection (nghttp2, no I/O of its own) over a TLS connection, carrying one
// streamed call. A task of its own reads the server, answers and health-checks; writes of the
// request body and control frames go out through one writer at a time. Shared by the GrpcConn
// and that task, so the task can end after the connection is dropped.
class GrpcSession : public std::enable_shared_from_this<GrpcSession> {
 public:
  GrpcSession(boost::asio::any_io_executor executor, std::unique_ptr<BrowserTlsConn> tls, GrpcConn::PingPolicy ping);
  ~GrpcSession();
  GrpcSession(const GrpcSession&) = delete;
  GrpcSession& operator=(const GrpcSession&) = delete;

  // Sends the connection preface with raised windows and the request head, and starts the task.
  Status startCall(const std::string& path, const std::string& authority);
  // Queues body bytes and returns once HTTP/2 has taken them all.
  boost::asio::awaitable<Status> send(std::span<const std::uint8_t> bytes);
  // Ends the request body.
  boost::asio::awaitable<Status> endSend();
  // Waits for the answer's head; its failure when it is not 200 with a gRPC content type.
  boost::asio::awaitable<Status> waitHead();
  // Body bytes of the answer; 0 at its end.
  boost::asio::awaitable<Result<std::size_t>> readBody(boost::asio::mutable_buffer buffer);
  void close();

  bool goawayReceived() const { return m_goaway; }
  std::size_t pingsSent() const { return m_pingsSent; }

 private:
  using Clock = std::chrono::steady_clock;

  boost::asio::awaitable<void> run();
  boost::asio::awaitable<Status> flush();
  void fail(const std::string& why);
  void wakeAll();
  static boost::asio::awaitable<void> waitOn(boost::asio::steady_timer& timer);
  // When the task must act without news from the server: the ping's deadline or the next ping.
  Clock::time_point nextDeadline() const;
  // Pings when the server has been quiet long enough, and fails a ping left unanswered.
  boost::asio::awaitable<void> healthCheck();
  void judgeHead();
  // The head of a refusal is judged once 512 bytes of its body or its end have come.
  void finishRefusal();

  static int onFrameRecv(nghttp2_session*, const nghttp2_frame* frame, void* self);
  static int onHeader(nghttp2_session*, const nghttp2_frame* frame, const uint8_t* name, size_t nameLen,
                      const uint8_t* value, size_t valueLen, uint8_t flags, void* self);
  static int onDataChunk(nghttp2_session*, uint8_t flags, int32_t stream, const uint8_t* data, size_t len, void* self);
  static int onStreamClose(nghttp2_session*, int32_t stream, uint32_t errorCode, void* self);
  static ssize_t readRequestBody(nghttp2_session*, int32_t stream, uint8_t* buf, size_t length, uint32_t* flags,
                                 nghttp2_data_source*, void* self);

  std::unique_ptr<BrowserTlsConn> m_tls;
  GrpcConn::PingPolicy m_ping;
  nghttp2_session* m_h2 = nullptr;
  int32_t m_stream = -1;

  boost::asio::steady_timer m_readWake;
  boost::asio::steady_timer m_writeWake;
  boost::asio::steady_timer m_pingTimer;

  std::vector<std::uint8_t> m_sendBuf;  // body bytes HTTP/2 has not taken yet
  std::size_t m_sendOffset = 0;
  bool m_sendEnded = false;
  bool m_flushing = false;
  bool m_flushAgain = false;

  int m_status = 0;
  std::string m_contentType;
  bool m_headDone = false;          // the head is judged (m_headError says how)
  std::optional<std::string> m_headError;
  std::string m_errorBody;          // up to 512 bytes of a refusal's body
  std::vector<std::uint8_t> m_body; // data of the answer not yet read
  std::size_t m_bodyOffset = 0;
  bool m_bodyEnded = false;
  std::optional<std::string> m_failure;  // the connection or stream failed
  bool m_closed = false;
  bool m_goaway = false;

  Clock::time_point m_lastServerFrame = Clock::now();
  std::optional<Clock::time_point> m_lastPing;  // since the server last sent data
  std::optional<Clock::time_point> m_pingOutstanding;
  std::size_t m_pingsSent = 0;
};

}  // namespace brelmvless
