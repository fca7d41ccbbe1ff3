#include "brelmvless/flow_dialer.h"

#include <netinet/in.h>
#include <netinet/tcp.h>

#include <boost/asio/as_tuple.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/this_coro.hpp>
#include <boost/asio/use_awaitable.hpp>

#include <charconv>

#include "brelmvless/grpc_conn.h"
#include "brelmvless/mimicry_conn.h"
#include "brelmvless/mimicry_tunnel_conn.h"
#include "brelmvless/quote_text.h"
#include "brelmvless/reality_conn.h"
#include "brelmvless/tcp_connection.h"
#include "brelmvless/tcp_dial.h"
#include "brelmvless/tls_fragment_conn.h"
#include "brelmvless/vision_conn.h"
#include "brelmvless/ws_conn.h"
#include "brelmvless/request_field_check.h"
#include "brelmvless/with_timeout.h"

namespace brelmvless {

namespace asio = boost::asio;
using asio::ip::tcp;

namespace {

void setKeepAlive(tcp::socket& socket) {
  const int on = 1;
  const int seconds = 15;
  const int fd = socket.native_handle();
  ::setsockopt(fd, SOL_SOCKET, SO_KEEPALIVE, &on, sizeof on);
  ::setsockopt(fd, IPPROTO_TCP, TCP_KEEPIDLE, &seconds, sizeof seconds);
  ::setsockopt(fd, IPPROTO_TCP, TCP_KEEPINTVL, &seconds, sizeof seconds);
}

}  // namespace

Result<HostPort> splitHostPort(const std::string& text) {
  const auto colon = text.rfind(':');
  if (colon == std::string::npos) return Error("address " + text + ": missing port in address");
  HostPort hp{text.substr(0, colon), text.substr(colon + 1)};
  if (!hp.host.empty() && hp.host.front() == '[') {
    if (hp.host.back() != ']') return Error("address " + text + ": missing ']' in address");
    hp.host = hp.host.substr(1, hp.host.size() - 2);
  } else if (hp.host.find(':') != std::string::npos) {
    return Error("address " + text + ": too many colons in address");
  }
  if (hp.host.find_first_of("[]") != std::string::npos) return Error("address " + text + ": unexpected bracket");
  return hp;
}

FlowDialer::Transport FlowDialer::chooseTransport() const {
  const Config& c = m_config;
  if (c.UseMimicryTunnel && !c.AuthToken.empty() && c.TunnelPort > 0) return Transport::MimicryTunnel;
  if (c.Transport == "ws") return Transport::WebSocket;
  if (c.Transport == "cdn_ws") return Transport::CdnWebSocket;
  if (c.Transport == "grpc") return Transport::Grpc;
  if (c.RealityEnabled) return Transport::Reality;
  if (c.MimicryEnabled) return Transport::Mimicry;
  return Transport::PlainTcp;
}

std::string FlowDialer::serverEndpoint() const { return joinHostPort(m_config.ServerAddress, m_config.ServerPort); }

asio::awaitable<Result<std::unique_ptr<Connection>>> FlowDialer::dialVLESS(const std::string& network,
                                                                           const std::string& destination,
                                                                           std::chrono::steady_clock::duration limit) {
  auto hp = splitHostPort(destination);
  if (!hp) co_return hp.error().wrapped("bad target " + quoteText(destination));
  unsigned port = 0;
  const char* end = hp.value().port.data() + hp.value().port.size();
  const auto parsed = std::from_chars(hp.value().port.data(), end, port);
  if (hp.value().port.empty() || parsed.ec != std::errc{} || parsed.ptr != end || port > 65535) {
    co_return Error("bad port in target " + quoteText(destination));
  }
  std::uint8_t command = 0;
  if (network == "tcp") {
    command = kCommandTcp;
  } else if (network == "udp") {
    if (m_config.RealityEnabled) co_return Error("UDP unsupported on Reality transport (use TCP/DoH fallback)");
    command = kCommandUdp;
  } else {
    co_return Error("unsupported network " + quoteText(network));
  }

  const Transport transport = chooseTransport();
  if (transport == Transport::CdnWebSocket && cdnHost().empty()) {
    co_return Error("dial server: cdn_ws transport requires WsHost / DomainFrontHost / DomainFrontDomain");
  }
  if (transport == Transport::WebSocket || transport == Transport::CdnWebSocket || transport == Transport::Grpc) {
    // The request header travels as the transport's first message.
    auto header = m_handler.BuildRequestHeader(hp.value().host, static_cast<std::uint16_t>(port), command);
    if (!header) co_return header.error().wrapped("VLESS handshake");
    Result<std::unique_ptr<Connection>> framed = Error("no transport");
    if (transport == Transport::Grpc) {
      auto grpc = co_await withTimeout(connectGRPC(header.value()), limit);
      if (!grpc) co_return Error("dial server: i/o timeout");
      framed = std::move(*grpc);
    } else {
      auto ws = co_await withTimeout(connectWs(header.value()), limit);
      if (!ws) co_return Error("dial server: i/o timeout");
      framed = std::move(*ws);
    }
    if (!framed) co_return framed.error().wrapped("dial server");
    co_return WrapReadConn(std::move(framed.value()));
  }

  // Never co_await inside ?: (GCC 12 miscompiles it): one named local per road.
  Result<std::unique_ptr<Connection>> connection = Error("no transport");
  if (transport == Transport::Reality) {
    auto reality = co_await connectReality();
    connection = std::move(reality);
  } else if (transport == Transport::MimicryTunnel) {
    auto tunnel = co_await withTimeout(MimicryTunnelConn::NewMimicryTunnelConn(m_config), limit);
    if (!tunnel) co_return Error("dial server: mimicry tunnel: i/o timeout");
    if (!*tunnel) co_return tunnel->error().wrapped("dial server");
    connection = std::unique_ptr<Connection>(std::move(tunnel->value()));
  } else if (transport == Transport::Mimicry) {
    auto mimicry = co_await MimicryConn::NewMimicryConn(m_config.ServerAddress, m_config.ServerPort, m_config);
    if (!mimicry) co_return mimicry.error().wrapped("mimicry connection failed").wrapped("dial server");
    connection = std::unique_ptr<Connection>(std::move(mimicry.value()));
  } else {
    auto plain = co_await connectTCP();
    connection = std::move(plain);
  }
  if (!connection) co_return connection.error().wrapped("dial server");
  auto sent = co_await withTimeout(
      m_handler.SendRequest(connection.value(), hp.value().host, static_cast<std::uint16_t>(port), command), limit);
  if (!sent || !*sent) {
    connection.value()->close();
    co_return (sent ? sent->error() : Error("i/o timeout")).wrapped("VLESS handshake");
  }
  if (!m_handler.carriesVision(command)) co_return std::move(sent->value());
  auto vision = newVisionConn(std::move(sent->value()), m_config.UUID);
  if (!vision) co_return vision.error().wrapped("vision wrap");
  co_return std::unique_ptr<Connection>(std::move(vision.value()));
}

asio::awaitable<Result<std::unique_ptr<Connection>>> FlowDialer::connectReality() {
  auto socket = co_await connectSocket();
  if (!socket) co_return socket.error();
  const FragmentSettings fragment =
      m_config.TLSFragmentEnabled ? FragmentSettings::fromConfig(m_config) : FragmentSettings::none();
  auto reality = co_await RealityConn::NewRealityConn(std::move(socket.value()), fragment, m_config);
  if (!reality) co_return reality.error().wrapped("Reality TLS handshake failed");
  co_return std::unique_ptr<Connection>(std::move(reality.value()));
}

asio::awaitable<Result<std::unique_ptr<Connection>>> FlowDialer::connectWs(std::span<const std::uint8_t> header) {
  WsConn::Target target;
  target.host = m_config.ServerAddress;
  target.port = m_config.ServerPort;
  target.viaCdn = chooseTransport() == Transport::CdnWebSocket;
  target.serverName = target.viaCdn ? cdnHost() : (m_config.WsHost.empty() ? m_config.ServerAddress : m_config.WsHost);
  target.path = m_config.WsPath.empty() ? "/api/v2/data" : m_config.WsPath;
  if (auto host = checkHost("ws host", target.serverName); !host) co_return host.error().wrapped("ws connection failed");
  if (auto path = checkPath("ws path", target.path); !path) co_return path.error().wrapped("ws connection failed");
  auto ws = co_await WsConn::NewWsConn(target, m_config, header);
  if (!ws) co_return ws.error().wrapped("ws connection failed");
  co_return std::unique_ptr<Connection>(std::move(ws.value()));
}

asio::awaitable<Result<std::unique_ptr<Connection>>> FlowDialer::connectGRPC(std::span<const std::uint8_t> header) {
  const std::string service = m_config.GRPCServiceName.empty() ? "api/v2/grpc" : m_config.GRPCServiceName;
  if (auto path = checkPath("grpc service name", GrpcConn::callPath(service)); !path) {
    co_return path.error().wrapped("gRPC connection failed");
  }
  if (auto host = checkHost("grpc server name", GrpcConn::pickGrpcSNI(m_config)); !host) {
    co_return host.error().wrapped("gRPC connection failed");
  }
  auto grpc = co_await GrpcConn::NewGrpcConn(m_config.ServerAddress, m_config.ServerPort, service, m_config, header);
  if (!grpc) co_return grpc.error().wrapped("gRPC connection failed");
  co_return std::unique_ptr<Connection>(std::move(grpc.value()));
}

std::string FlowDialer::cdnHost() const {
  for (const std::string* host : {&m_config.WsHost, &m_config.DomainFrontHost, &m_config.DomainFrontDomain}) {
    if (!host->empty()) return *host;
  }
  return {};
}

asio::awaitable<Result<std::unique_ptr<Connection>>> FlowDialer::connectTCP() {
  auto socket = co_await connectSocket();
  if (!socket) co_return socket.error();
  co_return std::unique_ptr<Connection>(std::make_unique<TcpConnection>(std::move(socket.value())));
}

asio::awaitable<Result<tcp::socket>> FlowDialer::connectSocket() {
  const auto limit = std::chrono::seconds(m_config.ConnectTimeout > 0 ? m_config.ConnectTimeout : 0);
  auto socket = co_await dialTcp(m_config.ServerAddress, m_config.ServerPort, limit);
  if (!socket) co_return socket.error().wrapped("TCP dial failed");
  setKeepAlive(socket.value());
  co_return std::move(socket.value());
}

}  // namespace brelmvless
