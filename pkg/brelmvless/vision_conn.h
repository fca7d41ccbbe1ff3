#pragma once

#include <boost/asio/awaitable.hpp>

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

#include "brelmvless/connection.h"
#include "brelmvless/result.h"

namespace brelmvless {

// What a Vision flow saw, read by the flow forwarder when the flow ends. `firstFrame` shows
// the first frame with its user-id bytes zeroed, so it never carries the user id.
struct VisionDiagnostics {
  std::int64_t reads = 0;
  std::int64_t rawBytes = 0;
  std::int64_t unpadded = 0;
  bool firstUUIDMatched = false;
  bool firstUUIDAttempted = false;
  std::int32_t firstReadByte = 0;
  std::string firstReadErr;
  std::int64_t writes = 0;
  std::int64_t writeBytes = 0;
  std::int32_t firstFrameLen = 0;
  std::string firstFrame;
  std::int64_t dlCmd1 = 0;
  std::int64_t dlCmd2 = 0;
};

// The client side of the XTLS Vision flow ("xtls-rprx-vision") over a VLESS connection inside
// REALITY. While the proxied TLS is in its handshake every write is framed with random padding
// and the server's padding is removed; once that TLS reaches TLS 1.3 application data with a
// suite fit for it, both directions switch to direct copy on the TCP socket beneath the outer
// TLS, so the inner records are not encrypted twice.
class VisionConn final : public Connection {
 public:
  static constexpr std::size_t kReadScratch = 16640;

  boost::asio::awaitable<Result<std::size_t>> readSome(boost::asio::mutable_buffer buffer) override;
  boost::asio::awaitable<Status> writeAll(boost::asio::const_buffer data) override;
  void close() override { m_conn->close(); }
  // Ends the sending side: on the raw socket after the switch, else through the connection.
  boost::asio::awaitable<Status> closeWrite() override;

  VisionDiagnostics Diagnostics() const;

  // A frame: the user id first when given, the command, the lengths, the content and the padding
  // (long padding lifts a short frame to 900-1,399 bytes of content and padding).
  static std::vector<std::uint8_t> xtlsPadding(std::span<const std::uint8_t> content, std::uint8_t command,
                                               const std::array<std::uint8_t, 16>* uuid, bool longPadding);
  // Whole TLS 1.3 application-data records, back to back, and nothing else.
  static bool isCompleteTLSRecord(std::span<const std::uint8_t> data);
  // Where whole application-data records begin after whole handshake, alert or change-cipher
  // records, so that they run to the end of `data`; 0 when `data` is not that.
  static std::size_t applicationDataOffset(std::span<const std::uint8_t> data);

 private:
  friend Result<std::unique_ptr<VisionConn>> newVisionConn(std::unique_ptr<Connection> conn, const std::string& uuid);
  VisionConn(std::unique_ptr<Connection> conn, std::array<std::uint8_t, 16> uuid);

  // Shared by both directions; guarded by m_filterMu where the filter touches it.
  struct TrafficState {
    int numberOfPacketToFilter = 8;
    bool enableXtls = false;
    bool isTLS12orAbove = false;
    bool isTLS = false;
    std::uint16_t cipher = 0;
    std::int32_t remainingServerHello = -1;
    bool uplinkWithinPadding = true;
    bool uplinkReaderDirectCopy = false;
    bool uplinkFirstWriteDone = false;
    bool downlinkWithinPadding = true;
    bool downlinkReaderDirectCopy = false;
    std::int32_t downlinkRemainingCommand = -1;
    std::int32_t downlinkRemainingContent = -1;
    std::int32_t downlinkRemainingPadding = -1;
    int downlinkCurrentCommand = 0;
    std::vector<std::uint8_t> downlinkFirstChunkBuf;
  };

  void filterTls(std::span<const std::uint8_t> chunk);  // holding m_filterMu
  // Appends the caller's bytes of one server chunk to `out`.
  void unpad(std::span<const std::uint8_t> chunk, std::vector<std::uint8_t>& out);
  std::size_t deliver(boost::asio::mutable_buffer buffer);
  boost::asio::awaitable<Result<std::size_t>> readDirect(boost::asio::mutable_buffer buffer);
  boost::asio::awaitable<Status> writePadded(std::span<const std::uint8_t> data);
  boost::asio::awaitable<Status> writeFrame(std::span<const std::uint8_t> data);

  std::unique_ptr<Connection> m_conn;
  const std::array<std::uint8_t, 16> m_uuid;
  TrafficState m_state;
  boost::asio::ip::tcp::socket* m_raw = nullptr;

  mutable std::mutex m_readMu;  // read buffers and counters
  mutable std::mutex m_writeMu;  // write counters
  mutable std::mutex m_filterMu;
  std::vector<std::uint8_t> m_readBuffer;
  std::size_t m_readOffset = 0;
  std::vector<std::uint8_t> m_readScratch;
  std::vector<std::uint8_t> m_rawPending;
  std::size_t m_rawPendingOffset = 0;

  std::int64_t m_reads = 0, m_readBytes = 0, m_unpadded = 0;
  bool m_firstUUIDMatched = false, m_firstUUIDAttempted = false;
  std::int32_t m_firstChunkFirstByte = 0;
  std::string m_firstReadErr;
  std::int64_t m_writes = 0, m_writeBytes = 0;
  std::int32_t m_firstFrameSize = 0;
  std::vector<std::uint8_t> m_firstFrameFirstBytes;
  std::int64_t m_dlCmd1 = 0, m_dlCmd2 = 0;
};

// Wraps the VLESS connection of a TCP flow; a user id that does not parse fails with
// "vision: bad UUID \"...\": <cause>".
Result<std::unique_ptr<VisionConn>> newVisionConn(std::unique_ptr<Connection> conn, const std::string& uuid);

}  // namespace brelmvless
