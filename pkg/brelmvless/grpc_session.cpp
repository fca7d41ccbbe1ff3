#include "brelmvless/grpc_session.h"

#include <boost/asio/as_tuple.hpp>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/use_awaitable.hpp>

#include <algorithm>
#include <cstring>

#include "brelmvless/http_response_head.h"
#include "brelmvless/quote_text.h"

namespace brelmvless {

namespace asio = boost::asio;

namespace {

constexpr std::size_t kRefusalBody = 512;
constexpr int32_t kStreamWindow = 4 << 20;
constexpr int32_t kConnectionWindow = 16 << 20;
constexpr const char* kClosedPipe = "io: read/write on closed pipe";

std::string statusWithReason(int code) {
  static const std::pair<int, const char*> kReasons[] = {
      {400, "Bad Request"}, {401, "Unauthorized"}, {403, "Forbidden"}, {404, "Not Found"},
      {405, "Method Not Allowed"}, {415, "Unsupported Media Type"}, {429, "Too Many Requests"},
      {500, "Internal Server Error"}, {502, "Bad Gateway"}, {503, "Service Unavailable"}, {504, "Gateway Timeout"}};
  for (const auto& [c, reason] : kReasons) {
    if (c == code) return std::to_string(code) + " " + reason;
  }
  return std::to_string(code);
}

nghttp2_nv header(const std::string& name, const std::string& value) {
  return nghttp2_nv{reinterpret_cast<uint8_t*>(const_cast<char*>(name.data())),
                    reinterpret_cast<uint8_t*>(const_cast<char*>(value.data())), name.size(), value.size(),
                    NGHTTP2_NV_FLAG_NONE};
}

}  // namespace

GrpcSession::GrpcSession(asio::any_io_executor executor, std::unique_ptr<BrowserTlsConn> tls,
                         GrpcConn::PingPolicy ping)
    : m_tls(std::move(tls)), m_ping(ping), m_readWake(executor), m_writeWake(executor), m_pingTimer(executor) {
  nghttp2_session_callbacks* callbacks = nullptr;
  nghttp2_session_callbacks_new(&callbacks);
  nghttp2_session_callbacks_set_on_frame_recv_callback(callbacks, &GrpcSession::onFrameRecv);
  nghttp2_session_callbacks_set_on_header_callback(callbacks, &GrpcSession::onHeader);
  nghttp2_session_callbacks_set_on_data_chunk_recv_callback(callbacks, &GrpcSession::onDataChunk);
  nghttp2_session_callbacks_set_on_stream_close_callback(callbacks, &GrpcSession::onStreamClose);
  nghttp2_option* options = nullptr;
  nghttp2_option_new(&options);
  // The window opens as the flow reads, so a slow reader holds the server back.
  nghttp2_option_set_no_auto_window_update(options, 1);
  nghttp2_session_client_new2(&m_h2, callbacks, this, options);
  nghttp2_option_del(options);
  nghttp2_session_callbacks_del(callbacks);
}

GrpcSession::~GrpcSession() {
  if (m_h2) nghttp2_session_del(m_h2);
}

Status GrpcSession::startCall(const std::string& path, const std::string& authority) {
  if (!m_h2) return Error("out of memory");
  const nghttp2_settings_entry settings[] = {{NGHTTP2_SETTINGS_ENABLE_PUSH, 0},
                                             {NGHTTP2_SETTINGS_INITIAL_WINDOW_SIZE, kStreamWindow}};
  int rv = nghttp2_submit_settings(m_h2, NGHTTP2_FLAG_NONE, settings, 2);
  if (rv == 0) rv = nghttp2_session_set_local_window_size(m_h2, NGHTTP2_FLAG_NONE, 0, kConnectionWindow);
  if (rv != 0) return Error(nghttp2_strerror(rv));
  const std::string names[] = {":method", ":scheme", ":path", ":authority", "content-type", "te", "user-agent"};
  const std::string values[] = {"POST", "https", path, authority, "application/grpc", "trailers", GrpcConn::kUserAgent};
  std::vector<nghttp2_nv> head;
  for (std::size_t i = 0; i < std::size(names); ++i) head.push_back(header(names[i], values[i]));
  nghttp2_data_provider body{};
  body.read_callback = &GrpcSession::readRequestBody;
  m_stream = nghttp2_submit_request(m_h2, nullptr, head.data(), head.size(), &body, this);
  if (m_stream < 0) return Error(std::string("grpc new request: ") + nghttp2_strerror(m_stream));
  auto self = shared_from_this();
  asio::co_spawn(m_readWake.get_executor(), [self]() { return self->run(); }, asio::detached);
  asio::co_spawn(m_readWake.get_executor(), [self]() { return self->healthCheck(); }, asio::detached);
  return success();
}

asio::awaitable<void> GrpcSession::waitOn(asio::steady_timer& timer) {
  timer.expires_at(asio::steady_timer::time_point::max());
  auto [ec] = co_await timer.async_wait(asio::as_tuple(asio::use_awaitable));
  (void)ec;
}

void GrpcSession::wakeAll() {
  m_readWake.cancel();
  m_writeWake.cancel();
}

void GrpcSession::fail(const std::string& why) {
  if (!m_failure) m_failure = why;
  m_tls->close();
  m_pingTimer.cancel();
  wakeAll();
}

void GrpcSession::close() {
  if (m_closed) return;
  m_closed = true;
  m_tls->close();
  m_pingTimer.cancel();
  wakeAll();
}

asio::awaitable<void> GrpcSession::run() {
  auto sent = co_await flush();
  std::vector<std::uint8_t> buffer(16 * 1024);
  while (sent && !m_failure && !m_closed) {
    auto n = co_await m_tls->readSome(asio::buffer(buffer));
    if (m_closed) break;
    if (!n) {
      fail("grpc: " + n.error().message());
      break;
    }
    if (n.value() == 0) {
      fail("grpc: server closed the connection");
      break;
    }
    const auto used = nghttp2_session_mem_recv(m_h2, buffer.data(), n.value());
    if (used < 0) {
      fail(std::string("grpc: HTTP/2: ") + nghttp2_strerror(static_cast<int>(used)));
      break;
    }
    wakeAll();
    sent = co_await flush();
  }
  wakeAll();
}

GrpcSession::Clock::time_point GrpcSession::nextDeadline() const {
  if (m_pingOutstanding) return *m_pingOutstanding + m_ping.pingTimeout;
  auto at = m_lastServerFrame + m_ping.idlePing;
  if (m_lastPing) at = std::max(at, *m_lastPing + m_ping.pingSpacing);
  return at;
}

asio::awaitable<void> GrpcSession::healthCheck() {
  while (!m_failure && !m_closed) {
    m_pingTimer.expires_at(nextDeadline());
    auto [ec] = co_await m_pingTimer.async_wait(asio::as_tuple(asio::use_awaitable));
    (void)ec;
    if (m_failure || m_closed) break;
    const auto now = Clock::now();
    if (now < nextDeadline()) continue;  // the server spoke meanwhile
    if (m_pingOutstanding) {
      fail("grpc: health-check ping got no answer");
      break;
    }
    std::uint8_t opaque[8] = {'b', 'r', 'e', 'l', 'm', 0, 0, 0};
    if (nghttp2_submit_ping(m_h2, NGHTTP2_FLAG_NONE, opaque) != 0) break;
    m_pingOutstanding = now;
    m_lastPing = now;
    ++m_pingsSent;
    auto sent = co_await flush();
    (void)sent;
  }
}

asio::awaitable<Status> GrpcSession::flush() {
  if (m_flushing) {
    m_flushAgain = true;
    co_return success();
  }
  m_flushing = true;
  Status result = success();
  for (;;) {
    m_flushAgain = false;
    std::vector<std::uint8_t> out;
    while (out.size() < 256 * 1024) {
      const uint8_t* data = nullptr;
      const auto n = nghttp2_session_mem_send(m_h2, &data);
      if (n < 0) {
        result = Error(std::string("grpc: HTTP/2: ") + nghttp2_strerror(static_cast<int>(n)));
        break;
      }
      if (n == 0) break;
      out.insert(out.end(), data, data + n);
    }
    m_writeWake.cancel();  // the body source may have taken queued bytes
    if (!result) {
      fail(result.error().message());
      break;
    }
    if (out.empty()) {
      if (!m_flushAgain) break;
      continue;
    }
    auto written = co_await m_tls->writeAll(asio::buffer(out));
    if (!written) {
      result = Error("grpc: " + written.error().message());
      fail(result.error().message());
      break;
    }
  }
  m_flushing = false;
  co_return result;
}

asio::awaitable<Status> GrpcSession::send(std::span<const std::uint8_t> bytes) {
  if (m_failure) co_return Error(*m_failure);
  if (m_closed || m_sendEnded) co_return Error(kClosedPipe);
  m_sendBuf.insert(m_sendBuf.end(), bytes.begin(), bytes.end());
  nghttp2_session_resume_data(m_h2, m_stream);
  auto sent = co_await flush();
  if (!sent) co_return sent.error();
  while (m_sendOffset < m_sendBuf.size() && !m_failure && !m_closed && !m_bodyEnded) co_await waitOn(m_writeWake);
  if (m_failure) co_return Error(*m_failure);
  if (m_closed) co_return Error(kClosedPipe);
  if (m_sendOffset < m_sendBuf.size()) co_return Error("grpc: the call has ended");
  co_return success();
}

asio::awaitable<Status> GrpcSession::endSend() {
  if (m_sendEnded || m_closed || m_failure) co_return success();
  m_sendEnded = true;
  nghttp2_session_resume_data(m_h2, m_stream);
  co_return co_await flush();
}

asio::awaitable<Status> GrpcSession::waitHead() {
  for (;;) {
    if (m_headDone) {
      if (m_headError) co_return Error(*m_headError);
      co_return success();
    }
    if (m_failure) co_return Error("grpc roundtrip: " + *m_failure);
    if (m_closed) co_return Error(kClosedPipe);
    co_await waitOn(m_readWake);
  }
}

asio::awaitable<Result<std::size_t>> GrpcSession::readBody(asio::mutable_buffer buffer) {
  for (;;) {
    if (m_bodyOffset < m_body.size()) {
      const std::size_t n = std::min(buffer.size(), m_body.size() - m_bodyOffset);
      std::memcpy(buffer.data(), m_body.data() + m_bodyOffset, n);
      m_bodyOffset += n;
      if (m_bodyOffset == m_body.size()) {
        m_body.clear();
        m_bodyOffset = 0;
      }
      if (!m_bodyEnded) {
        nghttp2_session_consume(m_h2, m_stream, n);
        auto sent = co_await flush();
        (void)sent;
      }
      co_return n;
    }
    if (m_bodyEnded) co_return std::size_t{0};
    if (m_failure) co_return Error(*m_failure);
    if (m_closed) co_return Error(kClosedPipe);
    co_await waitOn(m_readWake);
  }
}

void GrpcSession::judgeHead() {
  if (m_status == 200) {
    m_headDone = true;
    if (m_contentType.rfind("application/grpc", 0) != 0) {
      m_headError = "grpc: unexpected Content-Type " + quoteText(m_contentType) + " (want application/grpc)";
    }
  }
  // Any other status waits for up to 512 bytes of its body (finishRefusal).
}

void GrpcSession::finishRefusal() {
  if (m_headDone) return;
  m_headDone = true;
  m_headError = "grpc: server returned HTTP " + statusWithReason(m_status) +
                " — body: " + quoteText(trimmed(m_errorBody));
}

int GrpcSession::onFrameRecv(nghttp2_session*, const nghttp2_frame* frame, void* user) {
  auto* s = static_cast<GrpcSession*>(user);
  s->m_lastServerFrame = Clock::now();
  switch (frame->hd.type) {
    case NGHTTP2_HEADERS:
      s->m_lastPing.reset();  // a gRPC server forgives pings once it has sent something
      if (frame->hd.stream_id == s->m_stream && frame->headers.cat == NGHTTP2_HCAT_RESPONSE) s->judgeHead();
      break;
    case NGHTTP2_DATA:
      s->m_lastPing.reset();
      break;
    case NGHTTP2_PING:
      if (frame->hd.flags & NGHTTP2_FLAG_ACK) s->m_pingOutstanding.reset();
      break;
    case NGHTTP2_GOAWAY:
      s->m_goaway = true;
      break;
    default:
      break;
  }
  s->m_pingTimer.cancel();  // the health check recomputes its deadline
  return 0;
}

int GrpcSession::onHeader(nghttp2_session*, const nghttp2_frame* frame, const uint8_t* name, size_t nameLen,
                          const uint8_t* value, size_t valueLen, uint8_t, void* user) {
  auto* s = static_cast<GrpcSession*>(user);
  if (frame->hd.type != NGHTTP2_HEADERS || frame->hd.stream_id != s->m_stream ||
      frame->headers.cat != NGHTTP2_HCAT_RESPONSE) {
    return 0;
  }
  const std::string_view n(reinterpret_cast<const char*>(name), nameLen);
  const std::string_view v(reinterpret_cast<const char*>(value), valueLen);
  if (n == ":status") {
    s->m_status = 0;
    for (const char c : v) s->m_status = s->m_status * 10 + (c - '0');
  } else if (n == "content-type") {
    s->m_contentType = std::string(v);
  }
  return 0;
}

int GrpcSession::onDataChunk(nghttp2_session* h2, uint8_t, int32_t stream, const uint8_t* data, size_t len,
                             void* user) {
  auto* s = static_cast<GrpcSession*>(user);
  if (stream != s->m_stream) return 0;
  if (s->m_status == 200) {
    s->m_body.insert(s->m_body.end(), data, data + len);
    return 0;
  }
  nghttp2_session_consume(h2, stream, len);
  s->m_errorBody.append(reinterpret_cast<const char*>(data), std::min(len, kRefusalBody - s->m_errorBody.size()));
  if (s->m_errorBody.size() >= kRefusalBody) s->finishRefusal();
  return 0;
}

int GrpcSession::onStreamClose(nghttp2_session*, int32_t stream, uint32_t errorCode, void* user) {
  auto* s = static_cast<GrpcSession*>(user);
  if (stream != s->m_stream) return 0;
  s->m_bodyEnded = true;
  if (s->m_status != 0 && s->m_status != 200) s->finishRefusal();
  if (!s->m_headDone) {
    s->m_headDone = true;
    s->m_headError = "grpc roundtrip: stream closed before the answer (HTTP/2 error " + std::to_string(errorCode) + ")";
  } else if (errorCode != NGHTTP2_NO_ERROR && !s->m_failure) {
    s->m_failure = "grpc: stream reset by the server (HTTP/2 error " + std::to_string(errorCode) + ")";
    s->m_bodyEnded = false;  // the reader sees the reset, not an end
  }
  s->wakeAll();
  return 0;
}

ssize_t GrpcSession::readRequestBody(nghttp2_session*, int32_t, uint8_t* buf, size_t length, uint32_t* flags,
                                     nghttp2_data_source*, void* user) {
  auto* s = static_cast<GrpcSession*>(user);
  const std::size_t left = s->m_sendBuf.size() - s->m_sendOffset;
  if (left == 0) {
    if (s->m_sendEnded) {
      *flags |= NGHTTP2_DATA_FLAG_EOF;
      return 0;
    }
    return NGHTTP2_ERR_DEFERRED;
  }
  const std::size_t n = std::min(left, length);
  std::memcpy(buf, s->m_sendBuf.data() + s->m_sendOffset, n);
  s->m_sendOffset += n;
  if (s->m_sendOffset == s->m_sendBuf.size()) {
    s->m_sendBuf.clear();
    s->m_sendOffset = 0;
  }
  return static_cast<ssize_t>(n);
}

}  // namespace brelmvless
