#include "internal/tunnel/https_tunnel_handler.h"

#include <netinet/in.h>
#include <netinet/tcp.h>

#include <boost/asio/as_tuple.hpp>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/connect.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/asio/use_future.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/http/buffer_body.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/read.hpp>

#include <algorithm>
#include <cctype>

#include "internal/core/logger.h"
#include "internal/core/text.h"
#include "internal/tunnel/duration_text.h"
#include "internal/tunnel/fingerprint_tls_conn.h"
#include "internal/tunnel/http_error_body.h"
#include "internal/tunnel/io_deadline.h"
#include "internal/tunnel/length_frame.h"

namespace brelmvpn::tunnel {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using asio::ip::tcp;
using boost::system::error_code;

constexpr auto kAsTuple = asio::as_tuple(asio::use_awaitable);

std::int64_t steadyNow() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// A header value may not end the line early.
std::string oneLine(std::string value) {
  std::replace_if(value.begin(), value.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
  return value;
}

bool validPath(const std::string& path) {
  if (path.empty() || path.front() != '/') return false;
  return std::all_of(path.begin(), path.end(), [](unsigned char c) { return c > 0x20 && c < 0x7f; });
}

void setKeepAlive(tcp::socket& socket, std::chrono::milliseconds every) {
  const int on = 1;
  const int seconds = static_cast<int>(std::max<std::int64_t>(1, every.count() / 1000));
  ::setsockopt(socket.native_handle(), SOL_SOCKET, SO_KEEPALIVE, &on, sizeof on);
  ::setsockopt(socket.native_handle(), IPPROTO_TCP, TCP_KEEPIDLE, &seconds, sizeof seconds);
  ::setsockopt(socket.native_handle(), IPPROTO_TCP, TCP_KEEPINTVL, &seconds, sizeof seconds);
}

std::string selectedAlpn(browsertls::TlsStream<FragmentConn>& s) {
  return s.engine().alpn();
}

std::string selectedAlpn(asio::ssl::stream<WebSocketConn>& s) {
  const unsigned char* data = nullptr;
  unsigned int len = 0;
  SSL_get0_alpn_selected(s.native_handle(), &data, &len);
  return std::string(reinterpret_cast<const char*>(data), len);
}

// The upgrade speaks HTTP/1.1; a server that agreed on anything else would read our frames
// as some other protocol.
core::Result<void> checkAlpn(const std::string& alpn) {
  if (alpn == "http/1.1") return {};
  if (alpn.empty()) return core::Error("TLS ALPN check failed: the server chose no protocol, the tunnel needs http/1.1");
  return core::Error("TLS ALPN check failed: the server chose \"" + alpn + "\", the tunnel needs http/1.1");
}

}  // namespace

HttpsTunnelHandler::HttpsTunnelHandler() : HttpsTunnelHandler(Timeouts{}) {}

HttpsTunnelHandler::HttpsTunnelHandler(Timeouts timeouts)
    : m_timeouts(timeouts),
      m_work(asio::make_work_guard(m_io)),
      m_sendQueue(m_io, kQueueCapacity, kTunnelStopped),
      m_thread([this] { m_io.run(); }) {}

HttpsTunnelHandler::~HttpsTunnelHandler() {
  Stop();
  // Every operation still pending ends once the transport is closed; then run() returns.
  asio::post(m_io, [this] { closeTransport(); });
  m_work.reset();
  m_thread.join();
}

std::string HttpsTunnelHandler::canonicalHeaderName(const std::string& name) {
  std::string out = name;
  bool upper = true;
  for (char& c : out) {
    c = upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(c)))
              : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    upper = c == '-';
  }
  return out;
}

core::Result<std::string> HttpsTunnelHandler::buildUpgradeRequest(
    const HttpsTunnelConfig& config, const std::map<std::string, std::string>& profileHeaders) {
  const std::string path = config.TunnelEndpoint.empty() ? "/vpn/tunnel" : config.TunnelEndpoint;
  if (!validPath(path)) return core::Error("failed to create request: invalid path " + core::truncateText(path, 64));
  std::map<std::string, std::string> headers;
  auto set = [&](const std::string& name, const std::string& value) { headers[canonicalHeaderName(name)] = oneLine(value); };
  for (const auto& [name, value] : profileHeaders) set(name, value);
  set("Authorization", "Bearer " + config.AuthToken);
  set("X-Protocol", "https");
  set("X-VPN-Type", config.InnerProtocol);
  set("Content-Length", "0");
  if (!config.ClientPublicKey.empty()) set("X-WireGuard-PublicKey", config.ClientPublicKey);
  if (!config.AllocatedIP.empty()) set("X-Allocated-IP", config.AllocatedIP);

  std::string out = "POST " + path + " HTTP/1.1\r\nHost: " + oneLine(config.ServerAddress) + "\r\n";
  if (auto ua = headers.find("User-Agent"); ua != headers.end()) out += "User-Agent: " + ua->second + "\r\n";
  out += "Content-Length: 0\r\n";
  for (const auto& [name, value] : headers) {
    if (name == "Host" || name == "User-Agent" || name == "Content-Length") continue;
    out += name + ": " + value + "\r\n";
  }
  out += "\r\n";
  return out;
}

core::Result<void> HttpsTunnelHandler::Connect(const HttpsTunnelConfig& config) {
  std::unique_lock lock(m_mu);
  if (m_connected || stopped()) return core::Error("HTTPS tunnel: Connect may be called once per handler");
  m_config = config;
  m_hasConfig = true;
  m_mimicry = &mimicry::GetProfile(config.MimicryProfile);
  BRELM_LOG("Connecting HTTPS tunnel to %s:%lld with mimicry: %s", config.ServerAddress.c_str(),
            static_cast<long long>(config.ServerPort), m_mimicry->Name.c_str());
  auto opened = asio::co_spawn(m_io, openTransport(), asio::use_future).get();
  if (!opened) {
    asio::post(m_io, [this] { closeTransport(); });
    return opened;
  }
  m_connected = true;
  m_running = true;
  startPumps();
  BRELM_LOG("HTTPS tunnel connected");
  return {};
}

asio::awaitable<core::Result<void>> HttpsTunnelHandler::openTransport() {
  auto tls = m_mimicry->GetTLSConfig(m_config.ServerAddress, m_config.CertSpkiSha256);
  if (!tls) co_return tls.error().wrap("failed to build TLS settings");
  const std::string sni = tls->serverName();
  if (m_config.CdnFronting && !m_config.CdnHost.empty()) {
    auto cdn = co_await openCdn(*tls);
    if (!cdn) co_return cdn;
    co_return co_await upgrade(*m_cdn);
  }
  auto direct = co_await openDirect(sni);
  if (!direct) co_return direct;
  co_return co_await upgrade(*m_direct);
}

asio::awaitable<core::Result<void>> HttpsTunnelHandler::openDirect(const std::string& sni) {
  const bool v6 = m_config.ServerAddress.find(':') != std::string::npos;
  const std::string port = std::to_string(m_config.ServerPort);
  const std::string address = (v6 ? "[" + m_config.ServerAddress + "]" : m_config.ServerAddress) + ":" + port;
  m_dialing = std::make_unique<tcp::socket>(m_io);
  {
    IoDeadline deadline(m_io, m_timeouts.dial, [this] { closeTransport(); });
    tcp::resolver resolver(m_io);
    auto [resolveError, endpoints] = co_await resolver.async_resolve(m_config.ServerAddress, port, kAsTuple);
    if (resolveError) co_return core::Error("failed to dial server: lookup " + m_config.ServerAddress + ": " +
                                            resolveError.message());
    auto [connectError, peer] = co_await asio::async_connect(*m_dialing, endpoints, kAsTuple);
    if (deadline.fired()) co_return core::Error("failed to dial server: dial tcp " + address + ": i/o timeout");
    if (connectError) co_return core::Error("failed to dial server: dial tcp " + address + ": " + connectError.message());
    m_remoteAddress = peer.address().to_string();
  }
  setKeepAlive(*m_dialing, m_timeouts.keepAlive);
  FragmentConn fragmented(std::move(*m_dialing), m_config.Fragment);
  m_dialing.reset();
  if (m_config.Fragment.Enabled) BRELM_LOG("TLS fragmentation enabled: mode=%s", m_config.Fragment.Mode.c_str());

  FingerprintTLSOptions options;
  options.sni = sni;
  options.profileName = m_mimicry->Name;
  options.verifyHost = m_config.ServerAddress;
  options.spkiPin = m_config.CertSpkiSha256;
  options.timeout = m_timeouts.handshake;
  auto tls = co_await NewFingerprintTLSConn(std::move(fragmented), options);
  if (!tls) co_return tls.error().wrap("fingerprinted TLS handshake failed");
  m_direct = std::move(*tls);
  BRELM_LOG("TLS fingerprint: %s", browsertls::fingerprintName(browsertls::MimicryFingerprint(m_mimicry->Name)).c_str());
  co_return checkAlpn(selectedAlpn(*m_direct));
}

asio::awaitable<core::Result<void>> HttpsTunnelHandler::openCdn(const mimicry::TLSConfig& tls) {
  const std::string url = "wss://" + m_config.CdnHost + m_config.CdnPath;
  BRELM_LOG("CDN Fronting: connecting via WebSocket %s", url.c_str());
  auto ws = co_await NewWebSocketConn(m_io.get_executor(), url);
  if (!ws) co_return ws.error().wrap("CDN WebSocket connection failed");
  m_remoteAddress = (*ws)->RemoteAddr().address().to_string();
  auto ssl = tls.newConnection();
  if (!ssl) {
    (*ws)->Close();
    co_return ssl.error().wrap("CDN TLS handshake failed");
  }
  m_cdn = std::make_unique<CdnStream>(std::move(**ws), *ssl);
  {
    IoDeadline deadline(m_io, m_timeouts.handshake, [this] { closeTransport(); });
    auto [ec] = co_await m_cdn->async_handshake(asio::ssl::stream_base::client, kAsTuple);
    if (deadline.fired()) co_return core::Error("CDN TLS handshake failed: i/o timeout");
    if (ec) {
      m_cdn->next_layer().Close();
      const std::string why = mimicry::TLSConfig::verifyFailure(m_cdn->native_handle());
      co_return core::Error("CDN TLS handshake failed: " + (why.empty() ? ec.message() : why));
    }
  }
  BRELM_LOG("CDN Fronting: TLS established through WebSocket tunnel");
  co_return checkAlpn(selectedAlpn(*m_cdn));
}

template <class Stream>
asio::awaitable<core::Result<void>> HttpsTunnelHandler::upgrade(Stream& stream) {
  auto request = buildUpgradeRequest(m_config, m_mimicry->GenerateHeaders());
  if (!request) co_return request.error().wrap("HTTP upgrade failed");
  // A server that accepts TLS and then stays silent must not hold Connect for ever.
  IoDeadline deadline(m_io, m_timeouts.upgrade, [this] { closeTransport(); });
  auto [writeError, written] = co_await asio::async_write(stream, asio::buffer(*request), kAsTuple);
  (void)written;
  if (writeError) {
    co_return core::Error("HTTP upgrade failed: failed to write request: " +
                          (deadline.fired() ? std::string("i/o timeout") : writeError.message()));
  }
  http::response_parser<http::buffer_body> parser;
  auto [readError, headerBytes] = co_await http::async_read_header(stream, m_reader, parser, kAsTuple);
  (void)headerBytes;
  if (readError) {
    co_return core::Error("HTTP upgrade failed: failed to read response: " +
                          (deadline.fired() ? std::string("i/o timeout") : readError.message()));
  }
  const unsigned status = parser.get().result_int();
  if (status == 200) {
    if (m_reader.size() > 0) {
      BRELM_LOG("IMPORTANT: %zu bytes already buffered after HTTP response (server sent early data)", m_reader.size());
    }
    BRELM_LOG("HTTP upgrade successful, switching to binary mode");
    co_return core::Result<void>{};
  }
  const std::string body = co_await readErrorBody<kMaxErrorBody>(stream, m_reader, parser);
  co_return core::Error("HTTP upgrade failed: server returned " + std::to_string(status) + ": " +
                        core::truncateText(body, kMaxErrorBody));
}

void HttpsTunnelHandler::startPumps() {
  {
    std::lock_guard lock(m_tasksMu);
    m_tasks = 3;
  }
  auto done = [this](std::exception_ptr) {
    std::lock_guard lock(m_tasksMu);
    --m_tasks;
    m_tasksCv.notify_all();
  };
  if (m_direct) {
    asio::co_spawn(m_io, readLoop(*m_direct), done);
    asio::co_spawn(m_io, writeLoop(*m_direct), done);
  } else {
    asio::co_spawn(m_io, readLoop(*m_cdn), done);
    asio::co_spawn(m_io, writeLoop(*m_cdn), done);
  }
  asio::co_spawn(m_io, watchdog(), done);
}

template <class Stream>
asio::awaitable<error_code> HttpsTunnelHandler::readExact(Stream& stream, std::uint8_t* out, std::size_t n) {
  while (n > 0) {
    if (m_reader.size() == 0) {
      auto [ec, got] = co_await stream.async_read_some(m_reader.prepare(kReaderSize), kAsTuple);
      m_reader.commit(got);
      if (ec && got == 0) co_return ec;
    }
    const std::size_t take = std::min(n, m_reader.size());
    asio::buffer_copy(asio::buffer(out, take), m_reader.data());
    m_reader.consume(take);
    out += take;
    n -= take;
  }
  co_return error_code{};
}

template <class Stream>
asio::awaitable<void> HttpsTunnelHandler::readLoop(Stream& stream) {
  std::array<std::uint8_t, 2> header{};
  while (!stopped()) {
    m_readSince.store(steadyNow());
    const bool buffered = m_reader.size() > 0;
    const error_code headerError = co_await readExact(stream, header.data(), header.size());
    if (headerError) {
      const bool cleanEnd =
          (headerError == asio::error::eof || headerError == asio::ssl::error::stream_truncated) && !buffered;
      if (!cleanEnd && !stopped()) BRELM_LOG("Read error: %s", headerError.message().c_str());
      break;
    }
    const std::size_t length = (std::size_t{header[0]} << 8) | header[1];
    if (length == 0) continue;
    std::vector<std::uint8_t> packet(length);
    const error_code packetError = co_await readExact(stream, packet.data(), length);
    if (packetError) {
      if (!stopped()) BRELM_LOG("Failed to read packet: %s", packetError.message().c_str());
      break;
    }
    m_bytesReceived.fetch_add(static_cast<std::int64_t>(length + 2));
    if (stopped()) break;
    if (!m_received.tryPush(std::move(packet)) && !down()) BRELM_LOG("Receive buffer full, dropping packet");
  }
  m_readSince.store(0);
  pumpEnded();
}

template <class Stream>
asio::awaitable<void> HttpsTunnelHandler::writeLoop(Stream& stream) {
  std::vector<std::uint8_t> frames;
  frames.reserve(kWriteBatch + kMaxFramePayload + 2);
  for (;;) {
    auto next = co_await m_sendQueue.next();
    if (!next) break;
    // The packets queued meanwhile go in the same write, in their order.
    frames.clear();
    appendFrame(frames, *next);
    m_sendQueue.appendQueued(frames, kWriteBatch, appendFrame);
    m_writeSince.store(steadyNow());
    auto [writeError, n] = co_await asio::async_write(stream, asio::buffer(frames), kAsTuple);
    (void)n;
    m_writeSince.store(0);
    if (writeError) {
      if (!stopped()) BRELM_LOG("Write error: %s", writeError.message().c_str());
      break;
    }
    m_bytesSent.fetch_add(static_cast<std::int64_t>(frames.size()));
  }
  pumpEnded();
}

// The pumps' deadlines: a peer silent for the read deadline, or a write stuck for the write
// deadline, closes the connection. One timer for both keeps the per-packet path free of timers.
asio::awaitable<void> HttpsTunnelHandler::watchdog() {
  const auto tick = std::min({m_timeouts.write, m_timeouts.readIdle, std::chrono::milliseconds(10000)});
  while (!down()) {
    m_watchdog.expires_after(tick);
    auto [ec] = co_await m_watchdog.async_wait(kAsTuple);
    if (ec || down()) break;
    const std::int64_t now = steadyNow();
    const std::int64_t readSince = m_readSince.load();
    const std::int64_t writeSince = m_writeSince.load();
    const auto ns = [](std::chrono::milliseconds d) { return std::chrono::nanoseconds(d).count(); };
    if (writeSince != 0 && now - writeSince >= ns(m_timeouts.write)) {
      BRELM_LOG("Write error: i/o timeout after %s", durationText(m_timeouts.write).c_str());
      closeTransport();
      break;
    }
    if (readSince != 0 && now - readSince >= ns(m_timeouts.readIdle)) {
      BRELM_LOG("Read error: i/o timeout after %s", durationText(m_timeouts.readIdle).c_str());
      closeTransport();
      break;
    }
  }
}

void HttpsTunnelHandler::closeTransport() {
  error_code ignored;
  if (m_dialing) m_dialing->close(ignored);
  if (m_direct) m_direct->next_layer().socket().close(ignored);
  if (m_cdn) m_cdn->next_layer().Close();
  m_watchdog.cancel();
}

void HttpsTunnelHandler::pumpEnded() {
  if (stopped() || m_transportDown.exchange(true)) return;
  // One pump alone would leave a tunnel that looks up and carries nothing.
  BRELM_LOG("HTTPS tunnel: connection lost, tunnel stopped");
  m_sendQueue.close();
  closeTransport();
  m_received.close();
  // The engine riding on the tunnel may not notice for minutes (WireGuard sees only a stale
  // handshake), so the loss is reported here.
  LossCallback callback;
  {
    std::shared_lock lock(m_mu);
    callback = m_onDisconnect;
  }
  if (callback) callback(core::Error("HTTPS tunnel connection lost"));
}

void HttpsTunnelHandler::SetOnDisconnect(LossCallback callback) {
  std::unique_lock lock(m_mu);
  m_onDisconnect = std::move(callback);
}

core::Result<void> HttpsTunnelHandler::SendPacket(Packet packet) {
  if (down()) return core::Error(kTunnelStopped);
  auto queued = m_sendQueue.trySend(std::move(packet));
  if (!queued && down()) return core::Error(kTunnelStopped);
  return queued;
}

core::Result<HttpsTunnel::Packet> HttpsTunnelHandler::ReceivePacketCancellable(std::stop_token cancel) {
  auto packet = m_received.pop(cancel);
  if (stopped()) return core::Error(kTunnelStopped);
  if (packet) return std::move(*packet);
  if (cancel.stop_requested()) return core::Error(kCancelled);
  return core::Error(kTunnelStopped);
}

TrafficCounts HttpsTunnelHandler::GetStatistics() const {
  return {m_bytesSent.load(), m_bytesReceived.load()};
}

void HttpsTunnelHandler::UpdateToken(const std::string& token) {
  std::unique_lock lock(m_mu);
  if (m_hasConfig) m_config.AuthToken = token;
}

std::string HttpsTunnelHandler::RemoteAddress() const {
  std::shared_lock lock(m_mu);
  return m_remoteAddress;
}

void HttpsTunnelHandler::Stop() {
  {
    std::unique_lock lock(m_mu);
    if (!m_running) return;
    m_running = false;
  }
  m_stopped.store(true);
  m_sendQueue.close();
  asio::post(m_io, [this] { closeTransport(); });
  {
    std::unique_lock lock(m_tasksMu);
    m_tasksCv.wait(lock, [this] { return m_tasks == 0; });
  }
  m_received.close();
  BRELM_LOG("HTTPS tunnel stopped");
}

}  // namespace brelmvpn::tunnel
