#pragma once

#include <boost/asio/awaitable.hpp>

#include <chrono>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "brelmvless/config.h"
#include "brelmvless/connection.h"
#include "brelmvless/result.h"

namespace brelmvless {

class GrpcSession;

// The health check: a ping after `idlePing` without a frame from the server, failing the
// connection when its answer takes longer than `pingTimeout`. While the server sends no data,
// pings stay `pingSpacing` apart: a gRPC server counts closer pings without data as abuse and
// ends the connection (grpc-core allows one per 5 minutes by default).
struct GrpcPingPolicy {
  std::chrono::steady_clock::duration idlePing = std::chrono::seconds(30);
  std::chrono::steady_clock::duration pingTimeout = std::chrono::seconds(10);
  std::chrono::steady_clock::duration pingSpacing = std::chrono::minutes(5);
};

// A flow as one bidirectional gRPC call (POST /<service>/Tun) over HTTP/2 (nghttp2) over TLS with
// a browser's ClientHello; every message in both directions is a Hunk carrying a piece of the
// stream. Each flow has an HTTP/2 connection of its own.
class GrpcConn final : public Connection {
 public:
  using PingPolicy = GrpcPingPolicy;


  // TLS (the browser's ALPN list; the server must take h2) to host:port named by pickGrpcSNI, the call, and `firstData` as its first
  // message, all within ConnectTimeout (zero or less: 30 s). On failure nothing stays open.
  static boost::asio::awaitable<Result<std::unique_ptr<GrpcConn>>> NewGrpcConn(
      const std::string& host, std::int64_t port, const std::string& serviceName, const Config& config,
      std::span<const std::uint8_t> firstData, PingPolicy ping = {});

  ~GrpcConn() override;

  // The first read waits for the answer's head: anything but 200 with a gRPC content type fails it.
  boost::asio::awaitable<Result<std::size_t>> readSome(boost::asio::mutable_buffer buffer) override;
  // One message; returns once HTTP/2 has taken it.
  boost::asio::awaitable<Status> writeAll(boost::asio::const_buffer data) override;
  // Ends the request body; the answer still comes.
  boost::asio::awaitable<Status> closeWrite() override;
  void close() override;
  // A gRPC server handles each message on its own (a Python bridge in its interpreter), so bulk
  // bytes go in messages of 64 KiB, as grpcio's own client reads them.
  std::size_t bulkWriteSize() const override { return kBulkMessage; }

  // Whether the server has sent GOAWAY on this connection.
  bool goawayReceived() const;
  std::size_t pingsSent() const;

  // The TLS server name: MimicryHost, else a ServerAddress that is not an IP address, else
  // RealitySNI, else a large CDN's web host.
  static std::string pickGrpcSNI(const Config& config);
  // "/" + service name (one leading '/' dropped) + "/Tun".
  static std::string callPath(const std::string& serviceName);

  static std::vector<std::uint8_t> encodeHunk(std::span<const std::uint8_t> data);
  static Result<std::vector<std::uint8_t>> decodeHunk(std::span<const std::uint8_t> message);
  // The 5-byte gRPC prefix (no compression, big-endian length) and the Hunk.
  static std::vector<std::uint8_t> grpcMessage(std::span<const std::uint8_t> data);

  static constexpr std::size_t kMaxMessage = 16 * 1024 * 1024;
  static constexpr std::size_t kBulkMessage = 64 * 1024;
  static constexpr const char* kUserAgent = "grpc-go/1.66.0 brelmvless/2.0.0";

 private:
  explicit GrpcConn(std::shared_ptr<GrpcSession> session) : m_session(std::move(session)) {}

  std::shared_ptr<GrpcSession> m_session;
  std::vector<std::uint8_t> m_readBuf;
  std::size_t m_readOffset = 0;
};

}  // namespace brelmvless
