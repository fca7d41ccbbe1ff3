#pragma once

#include <boost/asio/awaitable.hpp>
#include <boost/asio/ip/tcp.hpp>

#include <chrono>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "brelmvless/config.h"
#include "brelmvless/connection.h"
#include "brelmvless/result.h"
#include "brelmvless/vless_handler.h"

namespace brelmvless {

// How the network stack reaches a destination: network "tcp" or "udp", destination
// "address:port", and the most the dial may take (the flow's deadline).
using DialFunc = std::function<boost::asio::awaitable<Result<std::unique_ptr<Connection>>>(
    const std::string& network, const std::string& destination, std::chrono::steady_clock::duration limit)>;

// Opens one connection to the VLESS server per flow over the transport the record selects and
// sends the request header for the flow's destination. Runs in many flows at once and keeps
// no state between calls.
class FlowDialer {
 public:
  enum class Transport { MimicryTunnel, WebSocket, CdnWebSocket, Grpc, Reality, Mimicry, PlainTcp };

  FlowDialer(const Config& config, VLESSHandler& handler) : m_config(config), m_handler(handler) {}

  boost::asio::awaitable<Result<std::unique_ptr<Connection>>> dialVLESS(const std::string& network,
                                                                        const std::string& destination,
                                                                        std::chrono::steady_clock::duration limit);

  // The first rule that holds: the mimicry tunnel (with a token and a port), "ws"/"cdn_ws",
  // "grpc", REALITY, mimicry, else plain TCP.
  Transport chooseTransport() const;
  // ServerAddress:ServerPort, an IPv6 address in brackets.
  std::string serverEndpoint() const;

 private:
  boost::asio::awaitable<Result<std::unique_ptr<Connection>>> connectTCP();
  // The socket of connectTCP: keep-alive on, Nagle off.
  boost::asio::awaitable<Result<boost::asio::ip::tcp::socket>> connectSocket();
  // The WebSocket to the server endpoint; for cdn_ws with the CDN host as TLS name and Host.
  boost::asio::awaitable<Result<std::unique_ptr<Connection>>> connectWs(std::span<const std::uint8_t> header);
  // One gRPC call per flow, on the service name (default "api/v2/grpc").
  boost::asio::awaitable<Result<std::unique_ptr<Connection>>> connectGRPC(std::span<const std::uint8_t> header);
  // For cdn_ws: the first of WsHost, DomainFrontHost, DomainFrontDomain that is set.
  std::string cdnHost() const;
  // TCP, the hello cutter when TLSFragmentEnabled, then the REALITY handshake.
  boost::asio::awaitable<Result<std::unique_ptr<Connection>>> connectReality();

  const Config& m_config;
  VLESSHandler& m_handler;
};

// Splits "host:port" or "[v6]:port"; the error says what is wrong.
struct HostPort {
  std::string host;
  std::string port;
};
Result<HostPort> splitHostPort(const std::string& text);

}  // namespace brelmvless
