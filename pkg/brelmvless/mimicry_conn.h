#pragma once

#include <boost/asio/any_io_executor.hpp>
#include <boost/asio/awaitable.hpp>

#include <cstdint>
#include <memory>
#include <string>

#include "brelmvless/async_mutex.h"
#include "brelmvless/buffered_reader.h"
#include "brelmvless/config.h"
#include "brelmvless/connection.h"
#include "brelmvless/mimicry_profile.h"
#include "brelmvless/result.h"

namespace brelmvless {

class BrowserTlsConn;

// A flow dressed as an HTTPS upload to a well-known service: TLS with the profile's name, a POST
// with its path and headers and a chunked body, then the stream as HTTP chunks both ways.
class MimicryConn final : public Connection {
 public:
  // TCP and TLS to host:port, the request, and its answer's head, each step within ConnectTimeout
  // (30 s when 0 or less). On failure nothing stays open.
  static boost::asio::awaitable<Result<std::unique_ptr<MimicryConn>>> NewMimicryConn(const std::string& host,
                                                                                     std::int64_t port,
                                                                                     const Config& config);

  // Chunks over a connection whose request is answered (also what the fuzzer and tests drive);
  // `tls` is the same connection when it is a TLS one, so that closing can end the body.
  MimicryConn(boost::asio::any_io_executor executor, std::unique_ptr<Connection> inner, BrowserTlsConn* tls = nullptr);

  boost::asio::awaitable<Result<std::size_t>> readSome(boost::asio::mutable_buffer buffer) override;
  // One chunk; an empty write sends nothing (only the end of the body is an empty chunk).
  boost::asio::awaitable<Status> writeAll(boost::asio::const_buffer data) override;
  // The last chunk: ends the request body, the answer still comes.
  boost::asio::awaitable<Status> closeWrite() override;
  // Ends the body as well when no write is under way, then closes.
  void close() override;

  // The request head, byte for byte, for the profile (MimicryHost applied) and the ids.
  static std::string requestHead(const MimicryProfile& profile, const std::string& sessionId,
                                 const std::string& requestId);
  // The profile of the record: MimicryType's entry, with MimicryHost as its name when set.
  static MimicryProfile profileFor(const Config& config);

 private:
  boost::asio::awaitable<Status> sendRequest(const Config& config, const MimicryProfile& profile);

  std::unique_ptr<Connection> m_inner;
  BrowserTlsConn* m_tls;
  BufferedReader m_reader;
  AsyncMutex m_writeMu;
  std::size_t m_chunkLeft = 0;
  bool m_ended = false;      // the server's last chunk came
  bool m_bodyEnded = false;  // our last chunk went
  bool m_closed = false;
};

}  // namespace brelmvless
