#pragma once

#include <boost/asio/any_io_executor.hpp>
#include <boost/asio/awaitable.hpp>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "brelmvless/async_mutex.h"
#include "brelmvless/buffered_reader.h"
#include "brelmvless/config.h"
#include "brelmvless/connection.h"
#include "brelmvless/result.h"

namespace brelmvless {

// A flow through the server's authenticated tunnel endpoint "/vless/tunnel" on TunnelPort: a POST
// dressed as an app's API call with the access token as bearer, answered by a 200 head, then the
// stream in frames of a 2-byte big-endian length and up to 65,535 bytes both ways.
class MimicryTunnelConn final : public Connection {
 public:
  // Checks the record's values, then TCP, TLS, the request and the answer's head within
  // ConnectTimeout (30 s when 0 or less). On failure nothing stays open.
  static boost::asio::awaitable<Result<std::unique_ptr<MimicryTunnelConn>>> NewMimicryTunnelConn(const Config& config);

  // Frames over a connection whose request is answered (also what the fuzzer and tests drive).
  MimicryTunnelConn(boost::asio::any_io_executor executor, std::unique_ptr<Connection> inner);

  boost::asio::awaitable<Result<std::size_t>> readSome(boost::asio::mutable_buffer buffer) override;
  // Pieces of at most 65,535 bytes, one frame each; an empty write sends nothing.
  boost::asio::awaitable<Status> writeAll(boost::asio::const_buffer data) override;
  void close() override { m_inner->close(); }

  // MimicryType in lower case, "https" when empty; refused outside [a-z0-9_-].
  static Result<std::string> protocolOf(const Config& config);
  // The request head for the protocol and session id, byte for byte.
  static std::string buildMimicryRequest(const Config& config, const std::string& protocol,
                                         const std::string& sessionId);
  // The protocol's header lines, in order.
  static std::vector<std::pair<std::string, std::string>> mimicryProfileHeaders(const std::string& protocol,
                                                                                const std::string& sessionId);
  // 16 random bytes as lower-case hex in the groups 8-4-4-4-12.
  static std::string newMimicrySessionID();

 private:
  boost::asio::awaitable<Status> exchangeHead(const Config& config, const std::string& protocol);
  boost::asio::awaitable<Result<std::uint16_t>> readLength();

  std::unique_ptr<Connection> m_inner;
  BufferedReader m_reader;
  AsyncMutex m_writeMu;
  std::size_t m_readLeft = 0;
  bool m_ended = false;
};

}  // namespace brelmvless
