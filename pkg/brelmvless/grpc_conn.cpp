#include "brelmvless/grpc_conn.h"

#include <boost/asio/this_coro.hpp>

#include <array>
#include <cctype>
#include <cstdio>
#include <cstring>

#include "brelmvless/browser_tls_conn.h"
#include "brelmvless/grpc_session.h"
#include "brelmvless/quote_text.h"
#include "brelmvless/server_certificate.h"
#include "brelmvless/with_timeout.h"

namespace brelmvless {

namespace asio = boost::asio;

namespace {

// Reads exactly `buffer` from the body; `atStart` lets the body end cleanly before the first byte.
asio::awaitable<Result<bool>> readBodyExact(GrpcSession& session, asio::mutable_buffer buffer, bool atStart) {
  std::size_t got = 0;
  while (got < buffer.size()) {
    auto n = co_await session.readBody(buffer + got);
    if (!n) co_return n.error();
    if (n.value() == 0) {
      if (atStart && got == 0) co_return false;
      co_return Error("unexpected EOF");
    }
    got += n.value();
  }
  co_return true;
}

bool looksLikeIp(const std::string& host) {
  if (host.find(':') != std::string::npos) return true;
  std::size_t dots = 0;
  for (const char c : host) {
    if (c == '.') {
      ++dots;
    } else if (!std::isdigit(static_cast<unsigned char>(c))) {
      return false;
    }
  }
  return dots == 3;
}

}  // namespace

std::string GrpcConn::pickGrpcSNI(const Config& config) {
  if (!config.MimicryHost.empty()) return config.MimicryHost;
  if (!config.ServerAddress.empty() && !looksLikeIp(config.ServerAddress)) return config.ServerAddress;
  if (!config.RealitySNI.empty()) return config.RealitySNI;
  return "www.cloudflare.com";
}

std::string GrpcConn::callPath(const std::string& serviceName) {
  const std::string_view name = !serviceName.empty() && serviceName.front() == '/'
                                    ? std::string_view(serviceName).substr(1)
                                    : std::string_view(serviceName);
  return "/" + std::string(name) + "/Tun";
}

std::vector<std::uint8_t> GrpcConn::encodeHunk(std::span<const std::uint8_t> data) {
  std::vector<std::uint8_t> m;
  m.reserve(data.size() + 11);
  m.push_back(0x0A);
  std::uint64_t n = data.size();
  while (n >= 0x80) {
    m.push_back(static_cast<std::uint8_t>(n | 0x80));
    n >>= 7;
  }
  m.push_back(static_cast<std::uint8_t>(n));
  m.insert(m.end(), data.begin(), data.end());
  return m;
}

Result<std::vector<std::uint8_t>> GrpcConn::decodeHunk(std::span<const std::uint8_t> message) {
  if (message.empty()) return std::vector<std::uint8_t>{};
  if (message[0] != 0x0A) {
    char text[64];
    std::snprintf(text, sizeof text, "grpc Hunk: expected field-1 tag 0x0A, got 0x%02x", message[0]);
    return Error(text);
  }
  std::uint64_t length = 0;
  std::size_t at = 1;
  for (int i = 0;; ++i) {
    if (at >= message.size() || i >= 10 || (i == 9 && message[at] > 1)) return Error("grpc Hunk: invalid length varint");
    const std::uint8_t b = message[at++];
    length |= std::uint64_t{b & 0x7Fu} << (7 * i);
    if ((b & 0x80) == 0) break;
  }
  const std::size_t there = message.size() - at;
  if (there < length) {
    return Error("grpc Hunk: short payload (" + std::to_string(there) + " < " + std::to_string(length) + ")");
  }
  return std::vector<std::uint8_t>(message.begin() + static_cast<std::ptrdiff_t>(at),
                                   message.begin() + static_cast<std::ptrdiff_t>(at + length));
}

std::vector<std::uint8_t> GrpcConn::grpcMessage(std::span<const std::uint8_t> data) {
  const auto hunk = encodeHunk(data);
  std::vector<std::uint8_t> m(5 + hunk.size());
  m[0] = 0x00;
  for (int i = 0; i < 4; ++i) m[1 + i] = static_cast<std::uint8_t>(hunk.size() >> (24 - 8 * i));
  std::memcpy(m.data() + 5, hunk.data(), hunk.size());
  return m;
}

asio::awaitable<Result<std::unique_ptr<GrpcConn>>> GrpcConn::NewGrpcConn(const std::string& host, std::int64_t port,
                                                                         const std::string& serviceName,
                                                                         const Config& config,
                                                                         std::span<const std::uint8_t> firstData,
                                                                         PingPolicy ping) {
  const auto limit = std::chrono::seconds(config.ConnectTimeout > 0 ? config.ConnectTimeout : 30);
  const std::string sni = pickGrpcSNI(config);
  auto policy = serverCertificatePolicy(config, sni, false);
  auto tls = co_await BrowserTlsConn::connect(host, port, sni, browsertls::AlpnUse::Http2, config.RealityFingerprint, std::move(policy), limit);
  if (!tls) co_return Error("grpc " + tls.error().message());
  if (tls.value()->alpn() != "h2") {
    const std::string chosen = tls.value()->alpn();
    tls.value()->close();
    co_return Error("grpc: server did not negotiate h2 (alpn=" + quoteText(chosen) + ")");
  }
  auto session = std::make_shared<GrpcSession>(co_await asio::this_coro::executor, std::move(tls.value()), ping);
  auto started = session->startCall(callPath(serviceName), sni);
  if (!started) {
    session->close();
    co_return started.error().wrapped("grpc h2 client conn");
  }
  std::unique_ptr<GrpcConn> conn(new GrpcConn(session));
  if (!firstData.empty()) {
    auto sent = co_await withTimeout(conn->writeAll(asio::buffer(firstData.data(), firstData.size())), limit);
    if (!sent || !*sent) {
      conn->close();
      co_return (sent ? sent->error() : Error("i/o timeout")).wrapped("grpc write preamble");
    }
  }
  co_return std::move(conn);
}

GrpcConn::~GrpcConn() { m_session->close(); }

asio::awaitable<Status> GrpcConn::writeAll(asio::const_buffer data) {
  if (data.size() == 0) co_return success();
  const auto message = grpcMessage(std::span(static_cast<const std::uint8_t*>(data.data()), data.size()));
  co_return co_await m_session->send(message);
}

asio::awaitable<Status> GrpcConn::closeWrite() { co_return co_await m_session->endSend(); }

void GrpcConn::close() { m_session->close(); }

bool GrpcConn::goawayReceived() const { return m_session->goawayReceived(); }
std::size_t GrpcConn::pingsSent() const { return m_session->pingsSent(); }

asio::awaitable<Result<std::size_t>> GrpcConn::readSome(asio::mutable_buffer buffer) {
  auto head = co_await m_session->waitHead();
  if (!head) co_return head.error();
  while (m_readOffset == m_readBuf.size()) {
    std::array<std::uint8_t, 5> prefix{};
    auto got = co_await readBodyExact(*m_session, asio::buffer(prefix), true);
    if (!got) co_return got.error();
    if (!got.value()) co_return std::size_t{0};
    if (prefix[0] != 0) {
      char text[64];
      std::snprintf(text, sizeof text, "grpc: compressed frames unsupported (flag=0x%02x)", prefix[0]);
      co_return Error(text);
    }
    const std::uint32_t length = (std::uint32_t{prefix[1]} << 24) | (std::uint32_t{prefix[2]} << 16) |
                                 (std::uint32_t{prefix[3]} << 8) | prefix[4];
    if (length > kMaxMessage) co_return Error("grpc: message too large (" + std::to_string(length) + " bytes)");
    std::vector<std::uint8_t> message(length);
    auto body = co_await readBodyExact(*m_session, asio::buffer(message), false);
    if (!body) co_return body.error();
    auto data = decodeHunk(message);
    if (!data) co_return data.error();
    m_readBuf = std::move(data.value());
    m_readOffset = 0;
  }
  const std::size_t n = std::min(buffer.size(), m_readBuf.size() - m_readOffset);
  std::memcpy(buffer.data(), m_readBuf.data() + m_readOffset, n);
  m_readOffset += n;
  co_return n;
}

}  // namespace brelmvless
