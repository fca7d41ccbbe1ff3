#include "brelmvless/vision_conn.h"

#include <openssl/rand.h>

#include <boost/asio/as_tuple.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/asio/write.hpp>

#include <algorithm>
#include <cstdio>

#include "brelmvless/vless_handler.h"

namespace brelmvless {

namespace asio = boost::asio;

namespace {

constexpr std::array<std::uint16_t, 4> kDirectCopySuites{0x1301, 0x1302, 0x1303, 0x1305};
constexpr std::array<std::uint8_t, 6> kTls13SupportedVersion{0x00, 0x2b, 0x00, 0x02, 0x03, 0x04};

// A uniform integer in [0, bound) from the cryptographic source.
std::uint32_t randomBelow(std::uint32_t bound) {
  const std::uint32_t limit = UINT32_MAX - UINT32_MAX % bound;
  for (;;) {
    std::uint32_t v = 0;
    RAND_bytes(reinterpret_cast<unsigned char*>(&v), sizeof v);
    if (v < limit) return v % bound;
  }
}

}  // namespace

Result<std::unique_ptr<VisionConn>> newVisionConn(std::unique_ptr<Connection> conn, const std::string& uuid) {
  auto bytes = parseUuid(uuid);
  if (!bytes) return bytes.error().wrapped("vision: bad UUID \"" + uuid + "\"");
  return std::unique_ptr<VisionConn>(new VisionConn(std::move(conn), bytes.value()));
}

VisionConn::VisionConn(std::unique_ptr<Connection> conn, std::array<std::uint8_t, 16> uuid)
    : m_conn(std::move(conn)), m_uuid(uuid), m_raw(m_conn->netSocket()), m_readScratch(kReadScratch) {}

std::vector<std::uint8_t> VisionConn::xtlsPadding(std::span<const std::uint8_t> content, std::uint8_t command,
                                                  const std::array<std::uint8_t, 16>* uuid, bool longPadding) {
  const auto length = static_cast<std::int64_t>(content.size());
  std::int64_t padding = length < 900 && longPadding ? randomBelow(500) + 900 - length : randomBelow(256);
  padding = std::clamp<std::int64_t>(padding, 0, std::max<std::int64_t>(8171 - length, 0));
  std::vector<std::uint8_t> frame;
  frame.reserve(16 + 5 + content.size() + static_cast<std::size_t>(padding));
  if (uuid) frame.insert(frame.end(), uuid->begin(), uuid->end());
  frame.push_back(command);
  frame.push_back(static_cast<std::uint8_t>(length >> 8));
  frame.push_back(static_cast<std::uint8_t>(length));
  frame.push_back(static_cast<std::uint8_t>(padding >> 8));
  frame.push_back(static_cast<std::uint8_t>(padding));
  frame.insert(frame.end(), content.begin(), content.end());
  const std::size_t at = frame.size();
  frame.resize(at + static_cast<std::size_t>(padding));
  if (padding > 0) RAND_bytes(frame.data() + at, static_cast<int>(padding));
  return frame;
}

bool VisionConn::isCompleteTLSRecord(std::span<const std::uint8_t> data) {
  std::size_t at = 0;
  while (at < data.size()) {
    if (data.size() - at < 5 || data[at] != 0x17 || data[at + 1] != 0x03 || data[at + 2] != 0x03) return false;
    const std::size_t length = static_cast<std::size_t>(data[at + 3] << 8 | data[at + 4]);
    if (length == 0 || data.size() - at - 5 < length) return false;
    at += 5 + length;
  }
  return at == data.size() && at > 0;
}

void VisionConn::filterTls(std::span<const std::uint8_t> chunk) {
  TrafficState& s = m_state;
  --s.numberOfPacketToFilter;
  if (chunk.size() >= 6) {
    if (chunk[0] == 0x16 && chunk[1] == 0x03 && chunk[2] == 0x03 && chunk[5] == 2) {
      s.remainingServerHello = (chunk[3] << 8 | chunk[4]) + 5;
      s.isTLS12orAbove = true;
      s.isTLS = true;
      if (chunk.size() >= 79 && s.remainingServerHello >= 79) {
        const std::size_t sessionIdLength = chunk[43];
        if (chunk.size() >= sessionIdLength + 46) {
          s.cipher = static_cast<std::uint16_t>(chunk[44 + sessionIdLength] << 8 | chunk[45 + sessionIdLength]);
        }
      }
    } else if (chunk[0] == 0x16 && chunk[1] == 0x03 && chunk[5] == 1) {
      s.isTLS = true;
    }
  }
  if (s.remainingServerHello > 0) {
    const auto seen = chunk.first(std::min<std::size_t>(chunk.size(), static_cast<std::size_t>(s.remainingServerHello)));
    s.remainingServerHello -= static_cast<std::int32_t>(chunk.size());
    if (std::search(seen.begin(), seen.end(), kTls13SupportedVersion.begin(), kTls13SupportedVersion.end()) !=
        seen.end()) {
      s.enableXtls = std::find(kDirectCopySuites.begin(), kDirectCopySuites.end(), s.cipher) != kDirectCopySuites.end();
      s.numberOfPacketToFilter = 0;
    } else if (s.remainingServerHello <= 0) {
      s.numberOfPacketToFilter = 0;  // TLS 1.2 or older
    }
  }
}

asio::awaitable<Status> VisionConn::writeAll(asio::const_buffer data) {
  const std::span<const std::uint8_t> p(static_cast<const std::uint8_t*>(data.data()), data.size());
  if (p.empty()) co_return success();
  if (m_state.uplinkReaderDirectCopy) {
    if (!m_raw) co_return co_await m_conn->writeAll(data);
    auto [ec, n] = co_await asio::async_write(*m_raw, data, asio::as_tuple(asio::use_awaitable));
    if (ec) co_return Error(ec.message());
    co_return success();
  }
  {
    std::lock_guard lock(m_filterMu);
    if (m_state.numberOfPacketToFilter > 0) filterTls(p);
  }
  if (m_state.uplinkWithinPadding) co_return co_await writePadded(p);
  co_return co_await m_conn->writeAll(data);
}

std::size_t VisionConn::applicationDataOffset(std::span<const std::uint8_t> data) {
  std::size_t at = 0;
  while (data.size() - at >= 5 && data[at] != 0x17) {
    if (data[at] < 0x14 || data[at] > 0x16 || data[at + 1] != 0x03) return 0;
    at += 5 + static_cast<std::size_t>(data[at + 3] << 8 | data[at + 4]);
    if (at > data.size()) return 0;
  }
  return at < data.size() && isCompleteTLSRecord(data.subspan(at)) ? at : 0;
}

asio::awaitable<Status> VisionConn::writePadded(std::span<const std::uint8_t> p) {
  // The application's last handshake records and its first application data may come in one
  // read: they leave as two frames, so the second can end the padding.
  bool isTLS = false;
  {
    std::lock_guard lock(m_filterMu);
    isTLS = m_state.isTLS;
  }
  const std::size_t split = isTLS ? applicationDataOffset(p) : 0;
  if (split == 0) co_return co_await writeFrame(p);
  auto head = co_await writeFrame(p.first(split));
  if (!head) co_return head;
  const auto rest = p.subspan(split);
  if (!m_state.uplinkWithinPadding) co_return co_await m_conn->writeAll(asio::buffer(rest.data(), rest.size()));
  co_return co_await writeFrame(rest);
}

asio::awaitable<Status> VisionConn::writeFrame(std::span<const std::uint8_t> p) {
  if (p.size() > 65535) co_return Error("vision: a padded frame holds at most 65535 bytes, got " + std::to_string(p.size()));
  bool isTLS = false, enableXtls = false, tls12 = false;
  int toFilter = 0;
  {
    std::lock_guard lock(m_filterMu);
    isTLS = m_state.isTLS;
    enableXtls = m_state.enableXtls;
    tls12 = m_state.isTLS12orAbove;
    toFilter = m_state.numberOfPacketToFilter;
  }
  const bool applicationData =
      isTLS && p.size() >= 6 && p[0] == 0x17 && p[1] == 0x03 && p[2] == 0x03 && isCompleteTLSRecord(p);
  std::uint8_t command = 0;
  bool paddingEnds = false;
  bool direct = false;
  if (applicationData) {
    command = enableXtls ? 2 : 1;
    direct = enableXtls;
    paddingEnds = true;
  } else if (!tls12 && toFilter <= 1) {
    command = 1;
    paddingEnds = true;
  }
  const bool first = !m_state.uplinkFirstWriteDone;
  const auto frame = xtlsPadding(p, command, first ? &m_uuid : nullptr, isTLS);
  m_state.uplinkFirstWriteDone = true;
  {
    std::lock_guard lock(m_writeMu);
    if (first) {
      m_firstFrameSize = static_cast<std::int32_t>(frame.size());
      m_firstFrameFirstBytes.assign(frame.begin(), frame.begin() + static_cast<long>(std::min<std::size_t>(32, frame.size())));
    }
    ++m_writes;
    m_writeBytes += static_cast<std::int64_t>(frame.size());
  }
  // Later writes go to the raw socket only once this frame, the last one inside TLS, is out.
  auto w = co_await m_conn->writeAll(asio::buffer(frame));
  if (!w) co_return w;
  if (paddingEnds) m_state.uplinkWithinPadding = false;
  if (direct) m_state.uplinkReaderDirectCopy = true;
  co_return success();
}

void VisionConn::unpad(std::span<const std::uint8_t> chunk, std::vector<std::uint8_t>& out) {
  TrafficState& s = m_state;
  std::vector<std::uint8_t> joined;
  if (s.downlinkRemainingCommand == -1 && s.downlinkRemainingContent == -1 && s.downlinkRemainingPadding == -1) {
    if (!s.downlinkFirstChunkBuf.empty()) {
      joined = std::move(s.downlinkFirstChunkBuf);
      s.downlinkFirstChunkBuf.clear();
      joined.insert(joined.end(), chunk.begin(), chunk.end());
      chunk = joined;
    }
    if (chunk.size() < 21) {
      s.downlinkFirstChunkBuf.assign(chunk.begin(), chunk.end());
      return;
    }
    if (!std::equal(m_uuid.begin(), m_uuid.end(), chunk.begin())) {
      out.insert(out.end(), chunk.begin(), chunk.end());  // this server does not pad
      return;
    }
    s.downlinkRemainingCommand = 5;
    chunk = chunk.subspan(16);
  }
  while (!chunk.empty()) {
    if (s.downlinkRemainingCommand > 0) {
      const std::uint8_t b = chunk.front();
      chunk = chunk.subspan(1);
      switch (s.downlinkRemainingCommand) {
        case 5: s.downlinkCurrentCommand = b; break;
        case 4: s.downlinkRemainingContent = b << 8; break;
        case 3: s.downlinkRemainingContent |= b; break;
        case 2: s.downlinkRemainingPadding = b << 8; break;
        case 1: s.downlinkRemainingPadding |= b; break;
      }
      --s.downlinkRemainingCommand;
    } else if (s.downlinkRemainingContent > 0) {
      const auto n = std::min<std::size_t>(static_cast<std::size_t>(s.downlinkRemainingContent), chunk.size());
      out.insert(out.end(), chunk.begin(), chunk.begin() + static_cast<long>(n));
      chunk = chunk.subspan(n);
      s.downlinkRemainingContent -= static_cast<std::int32_t>(n);
    } else if (s.downlinkRemainingPadding > 0) {
      const auto n = std::min<std::size_t>(static_cast<std::size_t>(s.downlinkRemainingPadding), chunk.size());
      chunk = chunk.subspan(n);
      s.downlinkRemainingPadding -= static_cast<std::int32_t>(n);
    }
    if (s.downlinkRemainingCommand <= 0 && s.downlinkRemainingContent <= 0 && s.downlinkRemainingPadding <= 0) {
      if (s.downlinkCurrentCommand == 0) {
        s.downlinkRemainingCommand = 5;
        continue;
      }
      s.downlinkRemainingCommand = s.downlinkRemainingContent = s.downlinkRemainingPadding = -1;
      out.insert(out.end(), chunk.begin(), chunk.end());
      return;
    }
  }
}

std::size_t VisionConn::deliver(asio::mutable_buffer buffer) {
  const std::size_t n = std::min(buffer.size(), m_readBuffer.size() - m_readOffset);
  std::copy_n(m_readBuffer.begin() + static_cast<long>(m_readOffset), n, static_cast<std::uint8_t*>(buffer.data()));
  m_readOffset += n;
  if (m_readOffset == m_readBuffer.size()) {
    m_readBuffer.clear();
    m_readOffset = 0;
  }
  return n;
}

asio::awaitable<Result<std::size_t>> VisionConn::readSome(asio::mutable_buffer buffer) {
  {
    std::lock_guard lock(m_readMu);
    if (m_readOffset < m_readBuffer.size()) co_return deliver(buffer);
  }
  if (m_state.downlinkReaderDirectCopy) co_return co_await readDirect(buffer);
  for (;;) {
    auto r = co_await m_conn->readSome(asio::buffer(m_readScratch));
    if (!r || r.value() == 0) {
      std::lock_guard lock(m_readMu);
      if (!r && m_firstReadErr.empty()) m_firstReadErr = r.error().message();
      co_return r;
    }
    const std::span<const std::uint8_t> chunk(m_readScratch.data(), r.value());
    std::lock_guard lock(m_readMu);
    if (m_reads == 0) {
      m_firstUUIDAttempted = true;
      m_firstChunkFirstByte = chunk[0];
      m_firstUUIDMatched = chunk.size() >= 16 && std::equal(m_uuid.begin(), m_uuid.end(), chunk.begin());
    }
    ++m_reads;
    m_readBytes += static_cast<std::int64_t>(chunk.size());
    const std::size_t before = m_readBuffer.size();
    if (m_state.downlinkWithinPadding) {
      unpad(chunk, m_readBuffer);
    } else {
      m_readBuffer.insert(m_readBuffer.end(), chunk.begin(), chunk.end());
    }
    const std::span<const std::uint8_t> added(m_readBuffer.data() + before, m_readBuffer.size() - before);
    m_unpadded += static_cast<std::int64_t>(added.size());
    if (!added.empty()) {
      std::lock_guard filter(m_filterMu);
      if (m_state.numberOfPacketToFilter > 0) filterTls(added);
    }
    // Only once the block that carries the command has ended: a read that stops inside it
    // still has content and padding of that block to take apart.
    const bool blockEnded = m_state.downlinkRemainingCommand <= 0 && m_state.downlinkRemainingContent <= 0 &&
                            m_state.downlinkRemainingPadding <= 0;
    if (!blockEnded) {
      // the rest of the block follows in the next read
    } else if (m_state.downlinkCurrentCommand == 1) {
      ++m_dlCmd1;
      m_state.downlinkWithinPadding = false;
    } else if (m_state.downlinkCurrentCommand == 2) {
      ++m_dlCmd2;
      m_state.downlinkWithinPadding = false;
      m_state.downlinkReaderDirectCopy = true;
      m_rawPending = m_conn->xtlsDrainBuffered();
      m_rawPendingOffset = 0;
    }
    if (m_readOffset < m_readBuffer.size()) co_return deliver(buffer);
    if (m_state.downlinkReaderDirectCopy) break;
  }
  co_return co_await readDirect(buffer);
}

asio::awaitable<Result<std::size_t>> VisionConn::readDirect(asio::mutable_buffer buffer) {
  {
    std::lock_guard lock(m_readMu);
    if (m_rawPendingOffset < m_rawPending.size()) {
      const std::size_t n = std::min(buffer.size(), m_rawPending.size() - m_rawPendingOffset);
      std::copy_n(m_rawPending.begin() + static_cast<long>(m_rawPendingOffset), n,
                  static_cast<std::uint8_t*>(buffer.data()));
      m_rawPendingOffset += n;
      m_readBytes += static_cast<std::int64_t>(n);
      m_unpadded += static_cast<std::int64_t>(n);
      co_return n;
    }
  }
  if (!m_raw) co_return co_await m_conn->readSome(buffer);
  auto [ec, n] = co_await m_raw->async_read_some(buffer, asio::as_tuple(asio::use_awaitable));
  if (ec == asio::error::eof) co_return std::size_t{0};
  if (ec) co_return Error(ec.message());
  std::lock_guard lock(m_readMu);
  m_readBytes += static_cast<std::int64_t>(n);
  m_unpadded += static_cast<std::int64_t>(n);
  co_return n;
}

asio::awaitable<Status> VisionConn::closeWrite() {
  if (m_state.uplinkReaderDirectCopy && m_raw) {
    boost::system::error_code ec;
    m_raw->shutdown(asio::ip::tcp::socket::shutdown_send, ec);
    if (ec) co_return Error(ec.message());
    co_return success();
  }
  co_return co_await m_conn->closeWrite();
}

VisionDiagnostics VisionConn::Diagnostics() const {
  VisionDiagnostics d;
  {
    std::lock_guard lock(m_readMu);
    d.reads = m_reads;
    d.rawBytes = m_readBytes;
    d.unpadded = m_unpadded;
    d.firstUUIDMatched = m_firstUUIDMatched;
    d.firstUUIDAttempted = m_firstUUIDAttempted;
    d.firstReadByte = m_firstChunkFirstByte;
    d.firstReadErr = m_firstReadErr;
    d.dlCmd1 = m_dlCmd1;
    d.dlCmd2 = m_dlCmd2;
  }
  std::lock_guard lock(m_writeMu);
  d.writes = m_writes;
  d.writeBytes = m_writeBytes;
  d.firstFrameLen = m_firstFrameSize;
  std::vector<std::uint8_t> shown = m_firstFrameFirstBytes;
  std::fill_n(shown.begin(), std::min<std::size_t>(16, shown.size()), 0);  // never the user id
  char two[3];
  for (std::uint8_t b : shown) {
    std::snprintf(two, sizeof two, "%02x", b);
    d.firstFrame += two;
  }
  return d;
}

}  // namespace brelmvless
