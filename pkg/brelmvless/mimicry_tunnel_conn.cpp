#include "brelmvless/mimicry_tunnel_conn.h"

#include <openssl/rand.h>

#include <boost/asio/this_coro.hpp>

#include <array>
#include <cctype>
#include <cstdio>

#include "brelmvless/browser_tls_conn.h"
#include "brelmvless/quote_text.h"
#include "brelmvless/request_field_check.h"
#include "brelmvless/server_certificate.h"
#include "brelmvless/with_timeout.h"

namespace brelmvless {

namespace asio = boost::asio;

namespace {

constexpr std::size_t kMaxHead = 16 * 1024;
constexpr std::size_t kMaxFrame = 65535;

}  // namespace

Result<std::string> MimicryTunnelConn::protocolOf(const Config& config) {
  std::string protocol = config.MimicryType;
  for (char& c : protocol) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (protocol.empty()) return std::string("https");
  if (auto ok = checkToken("mimicry tunnel: MimicryType", protocol); !ok) return ok.error();
  return protocol;
}

std::string MimicryTunnelConn::newMimicrySessionID() {
  std::array<std::uint8_t, 16> b{};
  if (RAND_bytes(b.data(), static_cast<int>(b.size())) != 1) throw std::runtime_error("random source failed");
  char text[37];
  std::snprintf(text, sizeof text, "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x", b[0], b[1],
                b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13], b[14], b[15]);
  return text;
}

std::vector<std::pair<std::string, std::string>> MimicryTunnelConn::mimicryProfileHeaders(const std::string& protocol,
                                                                                          const std::string& s) {
  if (protocol == "vk") {
    return {{"User-Agent", "VKAndroidApp/8.0 (Android 14; SDK 34)"}, {"X-VK-Android-Client", "new"},
            {"X-VK-Request-Id", s}};
  }
  if (protocol == "doh") {
    return {{"User-Agent", "Mozilla/5.0 (Linux; Android 14) AppleWebKit/537.36"}, {"Accept", "application/dns-message"}};
  }
  if (protocol == "zoom") {
    return {{"User-Agent", "zoom.us/5.13.0 (Android 14; phone)"}, {"X-Zoom-Session", s},
            {"X-Zoom-Platform", "Android"}, {"X-Zoom-Device-Type", "phone"}};
  }
  if (protocol == "teams") {
    return {{"User-Agent", "Mozilla/5.0 Teams/1.5.00.32283"}, {"X-Ms-Client-Version", "1.0.0.2024010901"},
            {"X-Ms-Client-Type", "desktop"}, {"X-Ms-Session-Id", s}, {"MS-CV", s}};
  }
  if (protocol == "google") {
    return {{"User-Agent", "Mozilla/5.0 (Linux; Android 14) AppleWebKit/537.36 Chrome/120.0.0.0"},
            {"X-Goog-Api-Client", "gl-android/14 gdrive/2.21.234"}, {"X-Goog-Request-Id", s}, {"X-Goog-AuthUser", "0"}};
  }
  if (protocol == "wechat") {
    return {{"User-Agent", "MicroMessenger/8.0.0 Android"}, {"X-WX-Session", s}, {"X-WX-OpenType", "API"}};
  }
  if (protocol == "yandex") {
    return {{"User-Agent", "YandexDisk/5.0 (Android 14)"}, {"X-Yandex-SDK-Version", "5.0"}, {"X-Yandex-Request-Id", s}};
  }
  if (protocol == "facetime") return {{"User-Agent", "FaceTime/17.0"}, {"X-Apple-Session-Id", s}};
  if (protocol == "shaparak") {
    return {{"User-Agent", "ShaparakClient/2.0"}, {"SOAPAction", "ProcessTransaction"}, {"X-Shaparak-Terminal", "98765"}};
  }
  return {{"User-Agent",
           "Mozilla/5.0 (Linux; Android 14) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/120.0.0.0 Mobile Safari/537.36"}};
}

std::string MimicryTunnelConn::buildMimicryRequest(const Config& config, const std::string& protocol,
                                                   const std::string& sessionId) {
  // The user id is not repeated here: the VLESS header that follows carries it.
  std::string head = "POST /vless/tunnel?protocol=" + percentEncode(protocol) + " HTTP/1.1\r\nHost: " +
                     config.ServerAddress + "\r\nAuthorization: Bearer " + config.AuthToken +
                     "\r\nX-VPN-Type: vless\r\nX-Protocol: " + protocol + "\r\n";
  for (const auto& [name, value] : mimicryProfileHeaders(protocol, sessionId)) head += name + ": " + value + "\r\n";
  return head + "Content-Type: application/octet-stream\r\nConnection: keep-alive\r\n\r\n";
}

MimicryTunnelConn::MimicryTunnelConn(asio::any_io_executor executor, std::unique_ptr<Connection> inner)
    : m_inner(std::move(inner)), m_reader(*m_inner), m_writeMu(std::move(executor)) {}

asio::awaitable<Result<std::unique_ptr<MimicryTunnelConn>>> MimicryTunnelConn::NewMimicryTunnelConn(
    const Config& config) {
  if (config.AuthToken.empty()) co_return Error("mimicry tunnel: AuthToken is empty — /vless/tunnel requires JWT Bearer");
  if (config.TunnelPort <= 0) co_return Error("mimicry tunnel: TunnelPort is 0 — expected 8443");
  auto protocol = protocolOf(config);
  if (!protocol) co_return protocol.error();
  if (auto token = checkHeaderValue("mimicry tunnel: AuthToken", config.AuthToken); !token) co_return token.error();
  if (auto host = checkHost("mimicry tunnel: ServerAddress", config.ServerAddress); !host) co_return host.error();
  const std::string sni = config.MimicryHost.empty() ? config.ServerAddress : config.MimicryHost;
  if (auto name = checkHost("mimicry tunnel: MimicryHost", sni); !name) co_return name.error();

  const auto limit = std::chrono::seconds(config.ConnectTimeout > 0 ? config.ConnectTimeout : 30);
  // The token goes only to a server whose certificate passed.
  auto policy = serverCertificatePolicy(config, sni, false);
  auto tls = co_await BrowserTlsConn::connect(config.ServerAddress, config.TunnelPort, sni, browsertls::AlpnUse::WebSocket,
                                              config.RealityFingerprint, std::move(policy), limit);
  if (!tls) co_return tls.error().wrapped("mimicry tunnel");
  auto conn = std::make_unique<MimicryTunnelConn>(co_await asio::this_coro::executor, std::move(tls.value()));
  auto head = co_await withTimeout(conn->exchangeHead(config, protocol.value()), limit);
  if (!head || !*head) {
    conn->close();
    co_return head ? head->error() : Error("mimicry tunnel: read headers: i/o timeout");
  }
  co_return std::move(conn);
}

asio::awaitable<Status> MimicryTunnelConn::exchangeHead(const Config& config, const std::string& protocol) {
  const std::string request = buildMimicryRequest(config, protocol, newMimicrySessionID());
  auto written = co_await m_inner->writeAll(asio::buffer(request));
  if (!written) co_return written.error().wrapped("mimicry tunnel: write request");
  auto head = co_await m_reader.readHead(kMaxHead);
  if (!head) {
    const std::string got = m_reader.bufferedText();
    co_return Error("mimicry tunnel: read headers: " + head.error().message() + " (got " + std::to_string(got.size()) +
                    "B: " + quoteText(got) + ")");
  }
  const std::string status = head.value().substr(0, head.value().find("\r\n"));
  const auto isOk = [&](std::string_view version) {
    const std::string prefix = std::string(version) + " 200";
    return status.rfind(prefix, 0) == 0 && (status.size() == prefix.size() || status[prefix.size()] == ' ');
  };
  if (!isOk("HTTP/1.1") && !isOk("HTTP/1.0")) co_return Error("mimicry tunnel: server returned " + quoteText(status));
  co_return success();
}

asio::awaitable<Status> MimicryTunnelConn::writeAll(asio::const_buffer data) {
  if (data.size() == 0) co_return success();
  const bool locked = co_await m_writeMu.lock();
  if (!locked) co_return Error("io: read/write on closed pipe");
  AsyncMutexHold hold(m_writeMu);
  const auto* p = static_cast<const std::uint8_t*>(data.data());
  for (std::size_t at = 0; at < data.size(); at += kMaxFrame) {
    const std::size_t n = std::min(kMaxFrame, data.size() - at);
    std::vector<std::uint8_t> frame(2 + n);
    frame[0] = static_cast<std::uint8_t>(n >> 8);
    frame[1] = static_cast<std::uint8_t>(n);
    std::copy(p + at, p + at + n, frame.begin() + 2);
    auto sent = co_await m_inner->writeAll(asio::buffer(frame));
    if (!sent) co_return sent.error();
  }
  co_return success();
}

asio::awaitable<Result<std::uint16_t>> MimicryTunnelConn::readLength() {
  std::array<std::uint8_t, 2> b{};
  auto got = co_await m_reader.readExact(asio::buffer(b));
  if (!got) co_return got.error();
  co_return static_cast<std::uint16_t>((b[0] << 8) | b[1]);
}

asio::awaitable<Result<std::size_t>> MimicryTunnelConn::readSome(asio::mutable_buffer buffer) {
  if (m_ended) co_return std::size_t{0};
  if (m_readLeft == 0) {
    auto length = co_await readLength();
    if (!length) co_return length.error();
    if (length.value() == 0) {
      // One empty frame is skipped; two in a row end the stream.
      auto next = co_await readLength();
      if (!next) co_return next.error();
      if (next.value() == 0) {
        m_ended = true;
        co_return std::size_t{0};
      }
      m_readLeft = next.value();
    } else {
      m_readLeft = length.value();
    }
  }
  auto n = co_await m_reader.readSome(asio::buffer(buffer.data(), std::min(buffer.size(), m_readLeft)));
  if (!n) co_return n.error();
  if (n.value() == 0) co_return Error("unexpected EOF");  // the stream ended inside a frame
  m_readLeft -= n.value();
  co_return n.value();
}

}  // namespace brelmvless
