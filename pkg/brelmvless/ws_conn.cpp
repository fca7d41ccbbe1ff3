#include "brelmvless/ws_conn.h"

#include <openssl/rand.h>
#include <openssl/sha.h>

#include <boost/asio/this_coro.hpp>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstring>

#include "brelmvless/base64.h"
#include "brelmvless/browser_tls_conn.h"
#include "brelmvless/http_response_head.h"
#include "brelmvless/quote_text.h"
#include "brelmvless/server_certificate.h"
#include "brelmvless/with_timeout.h"

namespace brelmvless {

namespace asio = boost::asio;

namespace {

constexpr std::uint8_t kOpContinuation = 0, kOpText = 1, kOpBinary = 2, kOpClose = 8, kOpPing = 9, kOpPong = 10;

std::chrono::steady_clock::duration transportLimit(const Config& config) {
  return std::chrono::seconds(config.ConnectTimeout > 0 ? config.ConnectTimeout : 30);
}

std::string unsupportedOpcode(std::uint8_t opcode) {
  char text[48];
  std::snprintf(text, sizeof text, "ws: unsupported opcode 0x%x", opcode);
  return text;
}

}  // namespace

std::string WsConn::computeWsAccept(std::string_view key) {
  const std::string text = std::string(key) + "258EAFA5-E914-47DA-95CA-C5AB0DC85B11";
  std::uint8_t digest[SHA_DIGEST_LENGTH];
  SHA1(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest);
  return base64Encode(digest);
}

std::string WsConn::upgradeRequest(const std::string& path, const std::string& host, const std::string& key) {
  return "GET " + path + " HTTP/1.1\r\nHost: " + host +
         "\r\nUser-Agent: Mozilla/5.0 Chrome/120\r\nUpgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Key: " +
         key + "\r\nSec-WebSocket-Version: 13\r\n\r\n";
}

std::vector<std::uint8_t> WsConn::buildFrame(std::uint8_t opcode, std::span<const std::uint8_t> payload,
                                             const std::array<std::uint8_t, 4>& mask) {
  std::vector<std::uint8_t> frame;
  frame.reserve(14 + payload.size());
  frame.push_back(static_cast<std::uint8_t>(0x80 | opcode));
  const std::uint64_t n = payload.size();
  if (n <= 125) {
    frame.push_back(static_cast<std::uint8_t>(0x80 | n));
  } else if (n <= 65535) {
    frame.push_back(0xFE);
    frame.push_back(static_cast<std::uint8_t>(n >> 8));
    frame.push_back(static_cast<std::uint8_t>(n));
  } else {
    frame.push_back(0xFF);
    for (int shift = 56; shift >= 0; shift -= 8) frame.push_back(static_cast<std::uint8_t>(n >> shift));
  }
  frame.insert(frame.end(), mask.begin(), mask.end());
  const std::size_t at = frame.size();
  frame.resize(at + payload.size());
  for (std::size_t i = 0; i < payload.size(); ++i) frame[at + i] = payload[i] ^ mask[i % 4];
  return frame;
}

WsConn::WsConn(asio::any_io_executor executor, std::unique_ptr<Connection> inner)
    : m_inner(std::move(inner)), m_reader(*m_inner), m_writeMu(std::move(executor)) {}

asio::awaitable<Result<std::unique_ptr<WsConn>>> WsConn::NewWsConn(const Target& target, const Config& config,
                                                                   std::span<const std::uint8_t> earlyData) {
  const auto limit = transportLimit(config);
  auto policy = serverCertificatePolicy(config, target.serverName, target.viaCdn);
  auto tls = co_await BrowserTlsConn::connect(target.host, target.port, target.serverName, browsertls::AlpnUse::WebSocket,
                                              config.RealityFingerprint, std::move(policy), limit);
  if (!tls) co_return Error("ws " + tls.error().message());
  if (!tls.value()->alpn().empty() && tls.value()->alpn() != "http/1.1") {
    tls.value()->close();
    co_return Error("ws: server chose ALPN " + quoteText(tls.value()->alpn()) + ", expected http/1.1");
  }
  auto conn = std::make_unique<WsConn>(co_await asio::this_coro::executor, std::move(tls.value()));
  auto upgraded = co_await conn->upgrade(target, limit);
  if (!upgraded) {
    conn->close();
    co_return upgraded.error();
  }
  if (!earlyData.empty()) {
    auto sent = co_await conn->writeFrame(kOpBinary, earlyData);
    if (!sent) {
      conn->close();
      co_return sent.error().wrapped("ws write preamble");
    }
  }
  co_return std::move(conn);
}

asio::awaitable<Status> WsConn::upgrade(const Target& target, std::chrono::steady_clock::duration limit) {
  std::array<std::uint8_t, 16> keyBytes{};
  if (RAND_bytes(keyBytes.data(), keyBytes.size()) != 1) co_return Error("ws key gen: random source failed");
  const std::string key = base64Encode(keyBytes);
  const std::string request = upgradeRequest(target.path, target.serverName, key);
  auto written = co_await withTimeout(m_inner->writeAll(asio::buffer(request)), limit);
  if (!written) co_return Error("ws upgrade write: i/o timeout");
  if (!*written) co_return written->error().wrapped("ws upgrade write");

  auto headText = co_await withTimeout(m_reader.readHead(16 * 1024), limit);
  if (!headText) co_return Error("ws upgrade read: i/o timeout");
  if (!*headText) co_return headText->error().wrapped("ws upgrade read");
  auto head = HttpResponseHead::parse(headText->value());
  if (!head) co_return head.error().wrapped("ws upgrade read");
  if (head.value().code != 101) {
    auto body = co_await withTimeout(readBodyPrefix(m_reader, head.value(), 512), limit);
    const std::string text = body ? std::string(trimmed(*body)) : std::string();
    co_return Error("ws: server returned HTTP " + head.value().statusText + " — body: " + quoteText(text));
  }
  const std::string accept = head.value().header("Sec-WebSocket-Accept").value_or("");
  if (accept != computeWsAccept(key)) co_return Error("ws: invalid Sec-WebSocket-Accept header: " + quoteText(accept));
  co_return success();
}

asio::awaitable<Status> WsConn::writeFrame(std::uint8_t opcode, std::span<const std::uint8_t> payload) {
  if (m_closed) co_return Error("io: read/write on closed pipe");
  const bool locked = co_await m_writeMu.lock();
  if (!locked || m_closed) co_return Error("io: read/write on closed pipe");
  AsyncMutexHold hold(m_writeMu);
  std::array<std::uint8_t, 4> mask{};
  if (RAND_bytes(mask.data(), mask.size()) != 1) co_return Error("ws mask gen: random source failed");
  const auto frame = buildFrame(opcode, payload, mask);
  co_return co_await m_inner->writeAll(asio::buffer(frame));
}

asio::awaitable<Status> WsConn::writeAll(asio::const_buffer data) {
  if (data.size() == 0) co_return success();
  co_return co_await writeFrame(kOpBinary, std::span(static_cast<const std::uint8_t*>(data.data()), data.size()));
}

asio::awaitable<Result<std::size_t>> WsConn::readSome(asio::mutable_buffer buffer) {
  // An empty message is skipped: a read gives 0 only at the end of the stream.
  while (m_readOffset == m_readBuf.size()) {
    if (m_ended) co_return std::size_t{0};
    m_readBuf.clear();
    m_readOffset = 0;
    auto next = co_await readNextDataFrame();
    if (!next) co_return next.error();
  }
  const std::size_t n = std::min(buffer.size(), m_readBuf.size() - m_readOffset);
  std::memcpy(buffer.data(), m_readBuf.data() + m_readOffset, n);
  m_readOffset += n;
  co_return n;
}

asio::awaitable<Status> WsConn::readNextDataFrame() {
  for (;;) {
    std::array<std::uint8_t, 2> head{};
    // The stream may end between frames; inside one it is cut.
    auto first = co_await m_reader.readSome(asio::buffer(head.data(), 1));
    if (!first) co_return first.error();
    if (first.value() == 0) {
      m_ended = true;
      co_return success();
    }
    auto got = co_await m_reader.readExact(asio::buffer(head.data() + 1, 1));
    if (!got) co_return got.error();
    std::uint64_t length = head[1] & 0x7F;
    if (length >= 126) {
      std::array<std::uint8_t, 8> ext{};
      const std::size_t extSize = length == 126 ? 2 : 8;
      auto more = co_await m_reader.readExact(asio::buffer(ext.data(), extSize));
      if (!more) co_return more.error();
      length = 0;
      for (std::size_t i = 0; i < extSize; ++i) length = (length << 8) | ext[i];
    }
    if (length > kMaxMessage) {
      co_return Error("ws: frame too large or negative (" + std::to_string(static_cast<std::int64_t>(length)) + ")");
    }
    const bool fin = (head[0] & 0x80) != 0;
    const std::uint8_t opcode = head[0] & 0x0F;
    const bool control = (opcode & 0x08) != 0;
    if (control && (length > 125 || !fin)) co_return Error("ws: control frame fragmented or longer than 125 bytes");
    if (!control && m_readBuf.size() + length > kMaxMessage) {
      co_return Error("ws: message too large (" + std::to_string(m_readBuf.size() + length) + " bytes)");
    }
    std::array<std::uint8_t, 4> mask{};
    const bool masked = (head[1] & 0x80) != 0;
    if (masked) {
      auto key = co_await m_reader.readExact(asio::buffer(mask));
      if (!key) co_return key.error();
    }
    std::vector<std::uint8_t> payload(static_cast<std::size_t>(length));
    auto body = co_await m_reader.readExact(asio::buffer(payload));
    if (!body) co_return body.error();
    if (masked) {
      for (std::size_t i = 0; i < payload.size(); ++i) payload[i] ^= mask[i % 4];
    }
    switch (opcode) {
      case kOpContinuation:
      case kOpText:
      case kOpBinary:
        m_readBuf.insert(m_readBuf.end(), payload.begin(), payload.end());
        if (fin) co_return success();
        break;
      case kOpClose:
        m_ended = true;
        co_return success();
      case kOpPing: {
        // RFC 6455 5.5.2: a ping must be answered; a failed pong shows at the next write.
        auto pong = co_await writeFrame(kOpPong, payload);
        (void)pong;
        break;
      }
      case kOpPong:
        break;
      default: {
        co_return Error(unsupportedOpcode(opcode));
      }
    }
  }
}

void WsConn::close() {
  if (m_closed) return;
  m_closed = true;
  m_writeMu.close();
  m_inner->close();
}

}  // namespace brelmvless
