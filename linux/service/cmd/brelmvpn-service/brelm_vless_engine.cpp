#include "brelm_vless_engine.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>

#include <chrono>
#include <string>

#include "internal/core/logger.h"

namespace brelmvpn::service {

namespace {

namespace asio = boost::asio;

constexpr auto kProbeLimit = std::chrono::seconds(5);

// One TCP connection to the server, closed at once; the error says why it failed.
core::Result<void> probeServer(const std::string& host, std::int64_t port) {
  asio::io_context io;
  asio::ip::tcp::resolver resolver(io);
  asio::ip::tcp::socket socket(io);
  boost::system::error_code result = asio::error::would_block;
  resolver.async_resolve(host, std::to_string(port), [&](boost::system::error_code ec, auto endpoints) {
    if (ec) {
      result = ec;
      return;
    }
    asio::async_connect(socket, endpoints, [&](boost::system::error_code cec, const auto&) { result = cec; });
  });
  io.run_for(kProbeLimit);
  if (result == asio::error::would_block) return core::Error("no answer within 5 s");
  if (result) return core::Error(result.message());
  return {};
}

}  // namespace

BrelmVlessEngine::BrelmVlessEngine(const tunnel::BrelmVlessConfig& config) {
  m_config.ServerAddress = config.ServerAddress;
  m_config.ServerPort = config.ServerPort;
  m_config.UUID = config.UUID;
  m_config.Flow = config.Flow;
  m_config.Transport = config.Transport;
  m_config.RealityEnabled = config.RealityEnabled;
  m_config.RealityPubKey = config.RealityPublicKey;
  m_config.RealityShortID = config.RealityShortID;
  m_config.RealitySNI = config.RealitySNI;
  m_config.RealityFingerprint = config.Fingerprint;
  m_config.WsPath = config.WSPath;
  // The library names a WebSocket server by WsHost and a gRPC server by MimicryHost; both
  // fall back to the address dialled.
  m_config.WsHost = config.WSHost.empty() ? config.ServerName : config.WSHost;
  if (config.Transport == "grpc") m_config.MimicryHost = config.ServerName;
  m_config.GRPCServiceName = config.GRPCServiceName;
  m_config.CertSpkiSha256 = config.CertSpkiSha256;
  m_config.MimicryEnabled = config.MimicryEnabled;
  m_config.UseMimicryTunnel = config.UseMimicryTunnel;
  m_config.TunnelPort = config.TunnelPort;
  m_config.AuthToken = config.AuthToken;
  m_config.MimicryType = config.MimicryType;
  m_config.TLSFragmentEnabled = config.TLSFragmentEnabled;
  m_config.TLSFragmentSize = config.TLSFragmentSize;
  m_config.TLSFragmentDelayMs = config.TLSFragmentDelayMs;
  m_config.TLSFragmentCount = config.TLSFragmentCount;
  m_config.TunFD = config.TunFD;
  m_config.TunMTU = config.TunMTU;
  m_client = brelmvless::NewClient(m_config);
}

core::Result<void> BrelmVlessEngine::Start() {
  // The mimicry tunnel dials its own port instead of the VLESS one.
  const std::int64_t port = m_config.UseMimicryTunnel ? m_config.TunnelPort : m_config.ServerPort;
  if (auto reached = probeServer(m_config.ServerAddress, port); !reached) {
    return reached.error().wrap("VLESS server " + m_config.ServerAddress + ":" + std::to_string(port) +
                                " does not accept TCP connections");
  }
  if (auto started = m_client->Start(); !started) return core::Error(started.error().message());
  return {};
}

void BrelmVlessEngine::Stop() { (void)m_client->Stop(); }

tunnel::TrafficCounts BrelmVlessEngine::GetStatistics() const {
  const auto s = m_client->stats();
  return {static_cast<std::int64_t>(s.bytesOut), static_cast<std::int64_t>(s.bytesIn)};
}

core::Result<std::shared_ptr<tunnel::BrelmVlessClient>> newBrelmVlessClient(const tunnel::BrelmVlessConfig& config) {
  // The library's lines go where the service's own go.
  brelmvless::setLogSink([](std::string_view line) { BRELM_LOG("%.*s", static_cast<int>(line.size()), line.data()); });
  return std::shared_ptr<tunnel::BrelmVlessClient>(std::make_shared<BrelmVlessEngine>(config));
}

}  // namespace brelmvpn::service
