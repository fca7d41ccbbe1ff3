#include "internal/tunnel/cstp_session.h"

#include <boost/asio/as_tuple.hpp>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/connect.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl/error.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/asio/use_future.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/http/buffer_body.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/read.hpp>

#include <vector>

#include "internal/core/logger.h"
#include "internal/core/text.h"
#include "internal/mimicry/profile.h"
#include "internal/tunnel/http_error_body.h"
#include "internal/tunnel/io_deadline.h"

namespace brelmvpn::tunnel {
namespace {

namespace asio = boost::asio;
namespace http = boost::beast::http;
using asio::ip::tcp;
using boost::system::error_code;

constexpr auto kAsTuple = asio::as_tuple(asio::use_awaitable);
constexpr const char* kClosed = "connection closed";

std::string ioError(const error_code& ec, bool timedOut) {
  if (timedOut) return "i/o timeout";
  if (ec == asio::error::eof || ec == asio::ssl::error::stream_truncated) return "EOF";
  return ec.message();
}

}  // namespace

CSTPSession::CSTPSession() : CSTPSession(Timeouts{}) {}

CSTPSession::CSTPSession(Timeouts timeouts)
    : m_timeouts(timeouts),
      m_work(asio::make_work_guard(m_io)),
      m_sendQueue(m_io, kQueueCapacity, kClosed),
      m_thread([this] { m_io.run(); }) {}

CSTPSession::~CSTPSession() {
  Close();
  asio::post(m_io, [this] { closeTransport(); });
  m_work.reset();
  m_thread.join();
}

core::Result<CSTPTunnelParams> CSTPSession::Open(const BrelmConnectConfig& config) {
  auto opened = asio::co_spawn(m_io, open(config), asio::use_future).get();
  if (!opened) {
    asio::post(m_io, [this] { closeTransport(); });
    return opened.error();
  }
  return m_params;
}

asio::awaitable<core::Result<void>> CSTPSession::open(const BrelmConnectConfig& config) {
  const mimicry::Profile& profile = mimicry::GetProfile(config.MimicryProfile);
  auto tls = profile.GetTLSConfig(config.ServerEndpoint, config.CertSpkiSha256);
  if (!tls) co_return tls.error().wrap("failed to build TLS settings");
  auto dialled = co_await dial(config);
  if (!dialled) co_return dialled.error();

  FragmentConn fragmented(std::move(*m_dialing), config.Fragment);
  m_dialing.reset();
  if (config.Fragment.Enabled)
    BRELM_LOG("BrelmConnect: TLS fragmentation enabled: mode=%s", config.Fragment.Mode.c_str());
  auto ssl = tls->newConnection();
  if (!ssl) co_return ssl.error().wrap("TLS handshake failed");
  m_stream = std::make_unique<Stream>(std::move(fragmented), *ssl);

  // One deadline from the TLS handshake to the CONNECT answer: a server that accepts and then
  // stays silent must not hold the start.
  IoDeadline deadline(m_io, m_timeouts.handshake, [this] { closeTransport(); });
  auto [ec] = co_await m_stream->async_handshake(asio::ssl::stream_base::client, kAsTuple);
  if (ec) {
    const std::string why = mimicry::TLSConfig::verifyFailure(m_stream->native_handle());
    co_return core::Error("TLS handshake failed: " + (why.empty() ? ioError(ec, deadline.fired()) : why));
  }
  BRELM_LOG("CSTP TLS connection established");
  auto shaken = co_await performCSTPHandshake(config);
  if (!shaken) {
    if (deadline.fired()) co_return core::Error("CSTP handshake failed: i/o timeout");
    co_return shaken.error().wrap("CSTP handshake failed");
  }
  co_return shaken;
}

asio::awaitable<core::Result<void>> CSTPSession::dial(const BrelmConnectConfig& config) {
  const std::string port = std::to_string(config.CstpPort);
  const bool v6 = config.ServerEndpoint.find(':') != std::string::npos;
  const std::string address = (v6 ? "[" + config.ServerEndpoint + "]" : config.ServerEndpoint) + ":" + port;
  m_dialing = std::make_unique<tcp::socket>(m_io);
  IoDeadline deadline(m_io, m_timeouts.dial, [this] { closeTransport(); });
  tcp::resolver resolver(m_io);
  auto [resolveError, endpoints] = co_await resolver.async_resolve(config.ServerEndpoint, port, kAsTuple);
  if (resolveError) {
    co_return core::Error("failed to connect to server: lookup " + config.ServerEndpoint + ": " +
                          resolveError.message());
  }
  auto [connectError, peer] = co_await asio::async_connect(*m_dialing, endpoints, kAsTuple);
  (void)peer;
  if (connectError) {
    co_return core::Error("failed to connect to server: dial tcp " + address + ": " +
                          ioError(connectError, deadline.fired()));
  }
  co_return core::Result<void>{};
}

asio::awaitable<core::Result<void>> CSTPSession::performCSTPHandshake(const BrelmConnectConfig& config) {
  BRELM_LOG("CSTP handshake: cookie length=%zu", config.Password.size());
  const mimicry::Profile& profile = mimicry::GetProfile(config.MimicryProfile);
  auto request = buildCSTPConnectRequest(config, profile.UserAgent);
  if (!request) co_return request.error().wrap("failed to send CONNECT request");
  auto [writeError, written] = co_await asio::async_write(*m_stream, asio::buffer(*request), kAsTuple);
  (void)written;
  if (writeError) co_return core::Error("failed to send CONNECT request: " + ioError(writeError, false));

  http::response_parser<http::buffer_body> parser;
  auto [readError, headerBytes] = co_await http::async_read_header(*m_stream, m_reader, parser, kAsTuple);
  (void)headerBytes;
  if (readError) co_return core::Error("failed to read response: " + ioError(readError, false));
  const unsigned status = parser.get().result_int();
  if (status != 200) {
    const std::string body = co_await readErrorBody<kMaxErrorBody>(*m_stream, m_reader, parser);
    co_return core::Error("CSTP handshake failed with status " + std::to_string(status) + ": " +
                          core::truncateText(body, kMaxErrorBody));
  }
  CSTPTunnelParams& params = m_params;
  parseCSTPHeaders(parser.get(), params);
  if (m_reader.size() > 0) {
    BRELM_LOG("IMPORTANT: %zu bytes already buffered after CSTP handshake (server sent early data)", m_reader.size());
  }
  BRELM_LOG("CSTP handshake successful - IP: %s, MTU: %lld, Session: %s", params.tunnelIP.c_str(),
            static_cast<long long>(params.tunnelMTU), params.sessionID.c_str());
  co_return core::Result<void>{};
}

void CSTPSession::Run(Deliver deliver, Lost lost, std::chrono::seconds keepalive) {
  {
    std::lock_guard lock(m_tasksMu);
    m_tasks = 3;
  }
  auto done = [this](std::exception_ptr) { taskEnded(); };
  asio::co_spawn(m_io, receiveLoop(std::move(deliver), std::move(lost)), done);
  asio::co_spawn(m_io, writeLoop(), done);
  asio::co_spawn(m_io, keepaliveLoop(keepalive), done);
}

core::Result<void> CSTPSession::take(const std::uint8_t* data, std::size_t size, const Deliver& deliver) {
  std::vector<CSTPItem> items;
  auto fed = m_parser.feed(data, size, items);
  for (auto& item : items) {
    if (!item.packet.empty()) {
      deliver(std::move(item.packet));
    } else if (item.reply != 0) {
      // A full queue loses this answer only; the next request gets one.
      (void)m_sendQueue.trySend(encodeCSTPFrame(item.reply, nullptr, 0));
    }
  }
  return fed;
}

asio::awaitable<void> CSTPSession::receiveLoop(Deliver deliver, Lost lost) {
  // Bytes that came with the answer are the first frames.
  const auto* early = static_cast<const std::uint8_t*>(m_reader.data().data());
  auto outcome = take(early, m_reader.size(), deliver);
  m_reader.consume(m_reader.size());
  std::vector<std::uint8_t> chunk(kReadChunk);
  while (outcome && !m_closing.load()) {
    IoDeadline idle(m_io, m_timeouts.readIdle, [this] { closeTransport(); });
    auto [ec, n] = co_await m_stream->async_read_some(asio::buffer(chunk), kAsTuple);
    if (n > 0) outcome = take(chunk.data(), n, deliver);
    if (ec && outcome) outcome = core::Error(ioError(ec, idle.fired()));
  }
  if (!m_closing.load() && !outcome) lost(outcome.error());
  // The stream is dead: the writer and the keepalive end with it.
  m_sendQueue.close();
  m_keepalive.cancel();
}

asio::awaitable<void> CSTPSession::writeLoop() {
  std::vector<std::uint8_t> batch;
  batch.reserve(kWriteBatch + 2048);
  for (;;) {
    auto next = co_await m_sendQueue.next();
    if (!next) break;
    // The frames queued meanwhile go in the same write, in their order.
    batch.assign(next->begin(), next->end());
    bool onlyControl = next->size() == kCSTPHeaderSize;
    m_sendQueue.appendQueued(batch, kWriteBatch, [&onlyControl](auto& out, const SendQueue::Packet& frame) {
      onlyControl = onlyControl && frame.size() == kCSTPHeaderSize;
      out.insert(out.end(), frame.begin(), frame.end());
    });
    IoDeadline deadline(m_io, onlyControl ? m_timeouts.controlWrite : m_timeouts.dataWrite,
                        [this] { closeTransport(); });
    auto [writeError, n] = co_await asio::async_write(*m_stream, asio::buffer(batch), kAsTuple);
    (void)n;
    if (writeError) {
      if (!m_closing.load()) BRELM_LOG("Send error: %s", ioError(writeError, deadline.fired()).c_str());
      break;
    }
  }
  m_sendQueue.close();
  closeTransport();
}

asio::awaitable<void> CSTPSession::keepaliveLoop(std::chrono::seconds interval) {
  for (;;) {
    m_keepalive.expires_after(interval);
    auto [ec] = co_await m_keepalive.async_wait(kAsTuple);
    if (ec || m_closing.load()) co_return;
    auto keepalive = co_await m_sendQueue.send(encodeCSTPFrame(kCSTPKeepalive, nullptr, 0));
    if (!keepalive) {
      if (!m_closing.load()) BRELM_LOG("Keepalive send error: %s", keepalive.error().message().c_str());
      co_return;
    }
    auto dpd = co_await m_sendQueue.send(encodeCSTPFrame(kCSTPBrelmDPDRequest, nullptr, 0));
    if (!dpd) {
      if (!m_closing.load()) BRELM_LOG("DPD send error: %s", dpd.error().message().c_str());
      co_return;
    }
  }
}

core::Result<void> CSTPSession::SendPacket(const std::vector<std::uint8_t>& packet) {
  if (m_closing.load()) return core::Error(kClosed);
  return m_sendQueue.trySend(encodeCSTPFrame(kCSTPData, packet.data(), packet.size()));
}

void CSTPSession::closeTransport() {
  error_code ignored;
  if (m_dialing) m_dialing->close(ignored);
  if (m_stream) m_stream->next_layer().socket().close(ignored);
}

void CSTPSession::taskEnded() {
  std::lock_guard lock(m_tasksMu);
  --m_tasks;
  m_tasksCv.notify_all();
}

void CSTPSession::Close() {
  if (m_closing.exchange(true)) return;
  m_sendQueue.close();
  asio::post(m_io, [this] {
    closeTransport();
    m_keepalive.cancel();
  });
  std::unique_lock lock(m_tasksMu);
  m_tasksCv.wait(lock, [this] { return m_tasks == 0; });
}

}  // namespace brelmvpn::tunnel
