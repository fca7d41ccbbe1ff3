#include "brelmvless/mimicry_conn.h"

#include <openssl/rand.h>

#include <boost/asio/this_coro.hpp>

#include <cctype>
#include <cstdio>
#include <vector>

#include "brelmvless/base64.h"
#include "brelmvless/browser_tls_conn.h"
#include "brelmvless/http_response_head.h"
#include "brelmvless/request_field_check.h"
#include "brelmvless/server_certificate.h"
#include "brelmvless/with_timeout.h"

namespace brelmvless {

namespace asio = boost::asio;

namespace {

constexpr std::string_view kLastChunk = "0\r\n\r\n";

std::vector<std::uint8_t> randomBytes(std::size_t n) {
  std::vector<std::uint8_t> b(n);
  if (n > 0 && RAND_bytes(b.data(), static_cast<int>(n)) != 1) throw std::runtime_error("random source failed");
  return b;
}

}  // namespace

MimicryProfile MimicryConn::profileFor(const Config& config) {
  MimicryProfile profile = getMimicryProfile(config.MimicryType);
  if (!config.MimicryHost.empty()) {
    profile.SNI = config.MimicryHost;
    profile.Host = config.MimicryHost;
  }
  return profile;
}

std::string MimicryConn::requestHead(const MimicryProfile& profile, const std::string& sessionId,
                                     const std::string& requestId) {
  std::string head = "POST " + profile.Path + " HTTP/1.1\r\nHost: " + profile.Host +
                     "\r\nConnection: keep-alive\r\nContent-Type: application/octet-stream\r\n"
                     "Transfer-Encoding: chunked\r\n";
  for (const auto& [name, value] : profile.Headers) head += name + ": " + value + "\r\n";
  return head + "X-Session-Id: " + sessionId + "\r\nX-Request-Id: " + requestId + "\r\n\r\n";
}

MimicryConn::MimicryConn(asio::any_io_executor executor, std::unique_ptr<Connection> inner, BrowserTlsConn* tls)
    : m_inner(std::move(inner)), m_tls(tls), m_reader(*m_inner), m_writeMu(std::move(executor)) {}

asio::awaitable<Result<std::unique_ptr<MimicryConn>>> MimicryConn::NewMimicryConn(const std::string& host,
                                                                                 std::int64_t port,
                                                                                 const Config& config) {
  const MimicryProfile profile = profileFor(config);
  if (auto name = checkHost("mimicry host", profile.SNI); !name) co_return name.error();
  // One limit bounds each step (30 s when ConnectTimeout is 0 or less): a dial without any
  // would wait for the kernel's own.
  const auto limit = std::chrono::seconds(config.ConnectTimeout > 0 ? config.ConnectTimeout : 30);
  auto policy = serverCertificatePolicy(config, profile.SNI, false);
  auto tls = co_await BrowserTlsConn::connect(host, port, profile.SNI, browsertls::AlpnUse::Http11Only, "", std::move(policy), limit);
  if (!tls) co_return tls.error();
  BrowserTlsConn* raw = tls.value().get();
  auto conn = std::make_unique<MimicryConn>(co_await asio::this_coro::executor, std::move(tls.value()), raw);
  auto sent = co_await withTimeout(conn->sendRequest(config, profile), limit);
  if (!sent || !*sent) {
    conn->m_inner->close();
    co_return (sent ? sent->error() : Error("i/o timeout")).wrapped("HTTP CONNECT failed");
  }
  co_return std::move(conn);
}

asio::awaitable<Status> MimicryConn::sendRequest(const Config&, const MimicryProfile& profile) {
  // The session id is a fresh random one: the user id never travels in a header.
  const std::string head =
      requestHead(profile, base64Encode(randomBytes(16)), base64Encode(randomBytes(randomInt(16, 64))));
  auto written = co_await m_inner->writeAll(asio::buffer(head));
  if (!written) co_return written.error().wrapped("failed to send request");
  // Only the head: its body is the server's chunked stream, which the flow reads.
  auto text = co_await m_reader.readHead(16 * 1024);
  if (!text) co_return text.error().wrapped("failed to read response");
  auto answer = HttpResponseHead::parse(text.value());
  if (!answer) co_return answer.error().wrapped("failed to read response");
  if (answer.value().code != 200 && answer.value().code != 101) {
    co_return Error("unexpected status: " + std::to_string(answer.value().code) + " " + answer.value().statusText);
  }
  co_return success();
}

asio::awaitable<Status> MimicryConn::writeAll(asio::const_buffer data) {
  if (data.size() == 0) co_return success();
  if (m_closed || m_bodyEnded) co_return Error("io: read/write on closed pipe");
  const bool locked = co_await m_writeMu.lock();
  if (!locked || m_closed) co_return Error("io: read/write on closed pipe");
  AsyncMutexHold hold(m_writeMu);
  char size[24];
  const int n = std::snprintf(size, sizeof size, "%zx\r\n", data.size());
  std::vector<std::uint8_t> chunk(size, size + n);
  const auto* p = static_cast<const std::uint8_t*>(data.data());
  chunk.insert(chunk.end(), p, p + data.size());
  chunk.push_back('\r');
  chunk.push_back('\n');
  co_return co_await m_inner->writeAll(asio::buffer(chunk));
}

asio::awaitable<Status> MimicryConn::closeWrite() {
  if (m_bodyEnded || m_closed) co_return success();
  const bool locked = co_await m_writeMu.lock();
  if (!locked || m_closed) co_return success();
  AsyncMutexHold hold(m_writeMu);
  m_bodyEnded = true;
  co_return co_await m_inner->writeAll(asio::buffer(kLastChunk.data(), kLastChunk.size()));
}

void MimicryConn::close() {
  if (m_closed) return;
  m_closed = true;
  m_writeMu.close();
  if (m_tls && !m_bodyEnded) {
    m_tls->closeWith(std::span(reinterpret_cast<const std::uint8_t*>(kLastChunk.data()), kLastChunk.size()));
  } else {
    m_inner->close();
  }
}

asio::awaitable<Result<std::size_t>> MimicryConn::readSome(asio::mutable_buffer buffer) {
  if (buffer.size() == 0) co_return std::size_t{0};
  while (m_chunkLeft == 0) {
    if (m_ended) co_return std::size_t{0};
    auto line = co_await m_reader.readLine(4096);
    if (!line) co_return line.error();
    const std::string_view text = trimmed(line.value());
    if (text.empty()) continue;
    std::size_t size = 0, digits = 0;
    for (; digits < text.size() && std::isxdigit(static_cast<unsigned char>(text[digits])); ++digits) {
      const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(text[digits])));
      if (size > (std::size_t{1} << 56)) co_return Error("invalid chunk size: " + std::string(text));
      size = size * 16 + static_cast<std::size_t>(c <= '9' ? c - '0' : c - 'a' + 10);
    }
    if (digits == 0) co_return Error("invalid chunk size: " + std::string(text));
    if (size == 0) {
      m_ended = true;
      co_return std::size_t{0};
    }
    m_chunkLeft = size;
  }
  const std::size_t want = std::min(buffer.size(), m_chunkLeft);
  auto got = co_await m_reader.readExact(asio::buffer(buffer.data(), want));
  if (!got) co_return got.error();
  m_chunkLeft -= want;
  if (m_chunkLeft == 0) {
    auto end = co_await m_reader.readLine(4096);  // the CR LF after the data
    if (!end) co_return end.error();
  }
  co_return want;
}

}  // namespace brelmvless
