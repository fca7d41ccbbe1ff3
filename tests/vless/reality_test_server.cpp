/*
 * Runs a small TCP server in which one acceptor thread gives each connection a worker thread of
 * its own. The worker peeks at the first record and leaves it in the socket, so a refused client
 * can be relayed to the cover site with nothing missing; only an accepted one has the record
 * consumed and gets a TLS session. After that, two threads relay one direction each, and they
 * split the session and Vision state between them: one reads and unpads, the other writes and
 * frames. The open sockets, the worker list and the last refusal are shared under one mutex.
 * Stopping relies on shutting sockets down, which wakes threads blocked on them.
 */
#include "reality_test_server.h"
#include "reality_server_handshake.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/kdf.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <sys/socket.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <algorithm>
#include <optional>
#include <stdexcept>
#include <utility>

#include "browsertls/cipher_suite.h"
#include "browsertls/key_schedule.h"
#include "browsertls/record_protection.h"

namespace brelmvless::testing {

namespace {

// The calling thread's CPU time and the wall time since it was made.
class ThreadBusy {
 public:
  // CPU seconds divided by wall seconds since construction: 0.6 s of CPU over 2 s gives 0.3. The
  // CPU clock is that of the calling thread, so the object has to be made and read on the same
  // thread.
  double share() const {
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - m_wall).count();
    return wall > 0 ? (cpuSeconds() - m_cpu) / wall : 0;
  }

 private:
  static double cpuSeconds() {
    timespec t{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
  }
  std::chrono::steady_clock::time_point m_wall = std::chrono::steady_clock::now();
  double m_cpu = cpuSeconds();
};

using browsertls::ByteView;

bool sendAll(int fd, ByteView data) {
  for (std::size_t at = 0; at < data.size();) {
    // send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a closed peer into
    // an error return instead of a SIGPIPE that would end the process.
    const ssize_t n = ::send(fd, data.data() + at, data.size() - at, MSG_NOSIGNAL);
    if (n <= 0) return false;
    at += static_cast<std::size_t>(n);
  }
  return true;
}

// False when the stream ends or fails before n bytes have come; `out` may then be partly filled.
bool readExact(int fd, std::uint8_t* out, std::size_t n) {
  for (std::size_t at = 0; at < n;) {
    const ssize_t got = ::recv(fd, out + at, n - at, 0);
    if (got <= 0) return false;
    at += static_cast<std::size_t>(got);
  }
  return true;
}

// Takes a numeric IPv4 address, with no name lookup. The caller owns the descriptor returned; on a
// failed connect the socket is closed here and -1 returned.
int connectTo(const std::string& address, std::uint16_t port) {
  sockaddr_in sa{};
  sa.sin_family = AF_INET;
  sa.sin_port = htons(port);
  ::inet_pton(AF_INET, address.c_str(), &sa.sin_addr);
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&sa), sizeof sa) != 0) {
    ::close(fd);
    return -1;
  }
  const int on = 1;
  ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  return fd;
}

// Copies until the source ends, then ends the destination's sending side.
void splice(int from, int to) {
  std::uint8_t buffer[16384];
  for (;;) {
    const ssize_t n = ::recv(from, buffer, sizeof buffer, 0);
    // The test for n <= 0 comes first, so a negative result is never cast to a size. Leaving the
    // loop half-closes `to`, which passes the end of the stream on while the opposite direction
    // can still run.
    if (n <= 0 || !sendAll(to, ByteView(buffer, static_cast<std::size_t>(n)))) break;
  }
  ::shutdown(to, SHUT_WR);
}

// The ClientHello record, peeked (left in the socket for the cover site); none within 5 s.
std::optional<Bytes> peekHelloRecord(int fd) {
  // Room for a record header and a 16384-byte body. A header that claims more can never be
  // satisfied, so such a client runs into the deadline.
  Bytes record(5 + 16384);
  std::size_t want = 5;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (std::chrono::steady_clock::now() < end) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 100) < 0) return std::nullopt;
    const ssize_t n = ::recv(fd, record.data(), record.size(), MSG_PEEK | MSG_DONTWAIT);
    if (n == 0) return std::nullopt;
    if (n < 0) continue;
    // Bytes 3 and 4 of the record header hold the body length: 02 00 makes `want` 517. Each peek
    // starts again from the first byte, so n is the total so far and not an addition.
    if (static_cast<std::size_t>(n) >= 5) want = 5 + get16(record, 3);
    if (static_cast<std::size_t>(n) >= want) {
      record.resize(want);
      return record;
    }
    // Peeked bytes stay in the socket and keep it readable, so poll would return at once for a
    // partial record; the pause prevents a busy loop.
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return std::nullopt;
}


// TLS 1.3 as a server for one accepted REALITY client: TLS_AES_128_GCM_SHA256 with X25519, the
// temporary certificate and an Ed25519 CertificateVerify, as REALITY servers sign.
class TlsServerSession {
 public:
  // Borrows the descriptor and never closes it. handshake() has to succeed before read() or
  // write(), as it installs the traffic keys.
  explicit TlsServerSession(int fd) : m_fd(fd) {}

  bool handshake(const ParsedHello& hello, const Bytes& authKey) {
    const ServerFlight flight = serverFlight(hello, authKey, m_ks);
    if (!sendAll(m_fd, flight.serverHelloRecord)) return false;
    // serverFlight has filled m_ks with the handshake secrets. The ServerHello went out in the
    // clear; from here each direction has its own key, the server's for writing and the client's
    // for reading.
    m_write.setSecret(m_ks, m_ks.serverHandshakeSecret());
    m_read.setSecret(m_ks, m_ks.clientHandshakeSecret());
    if (!sendAll(m_fd, m_write.seal(browsertls::kContentHandshake, flight.encrypted))) return false;
    const Bytes& transcript = flight.transcript;
    // In TLS 1.3 the application secrets depend on the transcript through the server's Finished,
    // so they can be derived before the client has answered. The same transcript checks the
    // client's Finished below.
    m_ks.startApplication(transcript);

    for (;;) {
      auto r = readRecord();
      if (!r) return false;
      if (r->type == browsertls::kContentChangeCipherSpec) continue;
      // Handshake type 20 is Finished, behind a 4-byte header. The record has to hold that one
      // message alone: further bytes in it would make the comparison below fail.
      if (r->type != browsertls::kContentHandshake || r->plaintext.size() < 4 || r->plaintext[0] != 20) return false;
      const Bytes expected = m_ks.finishedVerifyData(m_ks.clientHandshakeSecret(), transcript);
      if (Bytes(r->plaintext.begin() + 4, r->plaintext.end()) != expected) return false;
      break;
    }
    // The switch waits for the client's Finished, which is still sealed under the handshake
    // secret. Application records that came in with it are unharmed, since m_in keeps them sealed
    // until readRecord reaches them.
    m_write.setSecret(m_ks, m_ks.serverApplicationSecret());
    m_read.setSecret(m_ks, m_ks.clientApplicationSecret());
    return true;
  }

  // Application data from the client; empty at its close_notify, its end or a failure.
  Bytes read() {
    // Other record types and empty application data are skipped, so an empty result can stand for
    // the end of the stream alone.
    for (;;) {
      auto r = readRecord();
      if (!r || r->type == browsertls::kContentAlert) return {};
      if (r->type == browsertls::kContentApplicationData && !r->plaintext.empty()) return std::move(r->plaintext);
    }
  }
  // All of `data` in whole records, sent with one call.
  bool write(ByteView data) {
    m_out.clear();
    // Data two and a half times kMaxPlaintext long becomes three records in m_out. Empty data
    // makes no record and still counts as success.
    for (std::size_t at = 0; at < data.size(); at += browsertls::kMaxPlaintext) {
      const auto piece = data.subspan(at, std::min(browsertls::kMaxPlaintext, data.size() - at));
      m_write.sealInto(m_out, browsertls::kContentApplicationData, piece);
    }
    return sendAll(m_fd, m_out);
  }
  // What the socket gave beyond the last record read: a Vision client's first raw bytes.
  Bytes takeBuffered() {
    // m_inAt stands just past the last record opened, so everything behind it is unread. Once the
    // client writes raw, these bytes are no TLS records and must not go through readRecord.
    Bytes rest(m_in.begin() + static_cast<std::ptrdiff_t>(m_inAt), m_in.end());
    m_in.clear();
    m_inAt = 0;
    return rest;
  }
  void closeNotify() {
    // A warning-level alert (1) with code 0, close_notify.
    const Bytes alert{1, 0};
    sendAll(m_fd, m_write.seal(browsertls::kContentAlert, alert));
  }

 private:
  // Reads as much as the socket has (several records at a time on a fast stream), so a
  // record costs no system call of its own.
  bool buffer(std::size_t n) {
    // Makes at least n unread bytes available from m_inAt on. Consumed bytes are dropped only when
    // another recv is needed, not after each record. This can move or reallocate m_in, so views
    // into it last only until the next call.
    while (m_in.size() - m_inAt < n) {
      if (m_inAt > 0) {
        m_in.erase(m_in.begin(), m_in.begin() + static_cast<std::ptrdiff_t>(m_inAt));
        m_inAt = 0;
      }
      const std::size_t had = m_in.size();
      m_in.resize(had + kReadSize);
      const ssize_t got = ::recv(m_fd, m_in.data() + had, kReadSize, 0);
      // Trims the buffer to what really arrived; a failed recv returns -1, which counts as 0 here.
      m_in.resize(had + static_cast<std::size_t>(std::max<ssize_t>(got, 0)));
      if (got <= 0) return false;
    }
    return true;
  }

  std::optional<browsertls::RecordProtection::Opened> readRecord() {
    if (!buffer(5)) return std::nullopt;
    // Length bytes 01 17 give 279, so 284 bytes are needed with the header. The next buffer() call
    // may reset m_inAt, which is why the views are built only after it.
    const std::size_t length = static_cast<std::size_t>(m_in[m_inAt + 3] << 8 | m_in[m_inAt + 4]);
    if (!buffer(5 + length)) return std::nullopt;
    const ByteView header(m_in.data() + m_inAt, 5);
    const ByteView body(m_in.data() + m_inAt + 5, length);
    m_inAt += 5 + length;
    // A ChangeCipherSpec record travels unencrypted in TLS 1.3, so it is handed back as it is,
    // without going through m_read.
    if (header[0] == browsertls::kContentChangeCipherSpec) {
      return browsertls::RecordProtection::Opened{header[0], Bytes(body.begin(), body.end())};
    }
    return m_read.open(header, body);
  }

  static constexpr std::size_t kReadSize = 64 * 1024;
  int m_fd;
  Bytes m_in;
  // Bytes of m_in before this index are already consumed.
  std::size_t m_inAt = 0;
  Bytes m_out;
  browsertls::KeySchedule m_ks{*browsertls::CipherSuite::find(0x1301)};
  browsertls::RecordProtection m_read, m_write;
};

// Reads the VLESS request header from the front of `buffer` and gives it without its addons;
// none until the whole header is there.
std::optional<std::pair<Bytes, std::size_t>> vlessHeaderWithoutAddons(const Bytes& buffer) {
  // Byte 0 is the version, bytes 1 to 16 the user id and byte 17 the addons' length. Behind the
  // addons come command, two port bytes, address type and address. The number returned is where
  // the original header ends in `buffer`, not the size of the rebuilt one.
  if (buffer.size() < 18) return std::nullopt;
  const std::size_t addons = buffer[17];
  std::size_t at = 18 + addons;
  if (buffer.size() < at + 4) return std::nullopt;
  const std::uint8_t type = buffer[at + 3];
  // Type 1 is IPv4 and type 3 IPv6; type 2 is a name behind a length byte, which counts as part of
  // the address. With 18 bytes of addons and an IPv4 address, `at` is 36, the type sits at 39 and
  // the header ends at 44.
  std::size_t addressLen = type == 1 ? 4 : type == 3 ? 16 : 0;
  if (type == 2) {
    if (buffer.size() < at + 5) return std::nullopt;
    addressLen = 1 + buffer[at + 4];
  }
  const std::size_t end = at + 4 + addressLen;
  if (buffer.size() < end) return std::nullopt;
  // Version and id are kept, the addons' length becomes 0 and the rest is copied unchanged. The
  // 44-byte header above shrinks to 26 bytes.
  Bytes header(buffer.begin(), buffer.begin() + 17);
  header.push_back(0);
  header.insert(header.end(), buffer.begin() + static_cast<long>(at), buffer.begin() + static_cast<long>(end));
  return std::make_pair(header, end);
}


// The server's half of Vision, from the flow's description: the client's frames are taken
// apart, the upstream's answer is framed until the proxied TLS reaches application data.
class VisionServerSide {
 public:
  explicit VisionServerSide(Bytes uuid) : m_uuid(std::move(uuid)) {}

  // Client bytes inside TLS; gives the caller's bytes. `direct` turns true after command 2.
  Bytes unpad(const Bytes& in) {
    Bytes out;
    std::size_t at = 0;
    if (!m_uuidSeen) {
      // The 16-byte id can arrive split over several calls, so bytes gather here until it is
      // complete. What follows it then goes through this method once more, on the path below.
      m_head.insert(m_head.end(), in.begin(), in.end());
      if (m_head.size() < 16) return out;
      m_uuidSeen = true;
      m_ended = !std::equal(m_uuid.begin(), m_uuid.end(), m_head.begin());  // no padding to take apart
      const Bytes rest(m_head.begin() + 16, m_head.end());
      return unpad(rest);
    }
    while (at < in.size()) {
      if (m_ended) {
        out.insert(out.end(), in.begin() + static_cast<long>(at), in.end());
        break;
      }
      // Each frame is a 5-byte header, then content, then padding. The counters are members, so a
      // frame may break off anywhere and go on in the next call.
      if (m_headerLeft > 0) {
        m_header.push_back(in[at++]);
        if (--m_headerLeft == 0) {
          m_command = m_header[0];
          // Both lengths are big-endian: the header 00 00 64 03 20 means command 0, 100 bytes of
          // content and 800 of padding.
          m_content = static_cast<std::size_t>(m_header[1] << 8 | m_header[2]);
          m_padding = static_cast<std::size_t>(m_header[3] << 8 | m_header[4]);
        }
      } else if (m_content > 0) {
        const std::size_t n = std::min(m_content, in.size() - at);
        out.insert(out.end(), in.begin() + static_cast<long>(at), in.begin() + static_cast<long>(at + n));
        at += n;
        m_content -= n;
      } else if (m_padding > 0) {
        const std::size_t n = std::min(m_padding, in.size() - at);
        at += n;
        m_padding -= n;
      }
      // Tested after every step, so a frame with neither content nor padding ends together with
      // its header. Command 0 announces another frame; after any other, the remaining bytes pass
      // unframed, and command 2 also sets `direct`.
      if (m_headerLeft == 0 && m_content == 0 && m_padding == 0) {
        if (m_command == 0) {
          m_headerLeft = 5;
          m_header.clear();
        } else {
          m_ended = true;
          direct = m_command == 2;
        }
      }
    }
    return out;
  }

  // Watches what the upstream (the proxied server) sends for a TLS 1.3 ServerHello.
  void watchServerHello(const Bytes& chunk) {
    // Looks for a handshake record (0x16) that starts with a ServerHello (2) and judges the first
    // one only.
    if (m_helloSeen || chunk.size() < 79 || chunk[0] != 0x16 || chunk[5] != 2) return;
    m_helloSeen = true;
    // The session id's length follows 5 bytes of record header, 4 of handshake header, 2 of
    // version and 32 of random, at 43. With a 32-byte session id the suite is at 76 and 77.
    const std::size_t sid = chunk[43];
    const std::uint16_t suite = static_cast<std::uint16_t>(chunk[44 + sid] << 8 | chunk[45 + sid]);
    // The supported_versions extension (0x002b), two bytes long, choosing 0x0304, TLS 1.3. It is
    // searched for as a byte pattern instead of walking the extensions.
    const Bytes tls13{0x00, 0x2b, 0x00, 0x02, 0x03, 0x04};
    const bool isTls13 = std::search(chunk.begin(), chunk.end(), tls13.begin(), tls13.end()) != chunk.end();
    m_directSuite = isTls13 && (suite == 0x1301 || suite == 0x1302 || suite == 0x1303 || suite == 0x1305);
  }

  // The upstream's bytes cut at TLS record ends (the part record waits for the next read), so a
  // framed chunk never splits a record; a stream that does not begin as TLS passes as it comes.
  Bytes wholeRecords(const Bytes& chunk) {
    // The first chunk settles this for the whole stream.
    if (!m_streamKnown) {
      m_streamKnown = true;
      m_tlsStream = !chunk.empty() && chunk[0] == 0x16;
    }
    if (!m_tlsStream) return chunk;
    m_carry.insert(m_carry.end(), chunk.begin(), chunk.end());
    std::size_t at = 0;
    // Steps over complete records only. If m_carry has 300 bytes, with records of 105 and 205, the
    // first 105 are returned and 195 wait. The result is empty while no record is complete.
    while (m_carry.size() - at >= 5) {
      const std::size_t end = at + 5 + static_cast<std::size_t>(m_carry[at + 3] << 8 | m_carry[at + 4]);
      if (end > m_carry.size()) break;
      at = end;
    }
    Bytes whole(m_carry.begin(), m_carry.begin() + static_cast<long>(at));
    m_carry.erase(m_carry.begin(), m_carry.begin() + static_cast<long>(at));
    return whole;
  }
  // What `wholeRecords` still holds, for the end of the stream.
  Bytes heldBack() { return std::exchange(m_carry, {}); }

  // Frames an upstream chunk: command 2 on the first whole application-data records once the
  // suite allows it (then the caller writes raw), command 1 without such a suite, else 0.
  Bytes frame(const Bytes& chunk, bool& switchToRaw) {
    bool appData = chunk.size() >= 6 && chunk[0] == 0x17;
    // Application data means that the chunk consists of 0x17 records from end to end. One record
    // of another type, or a last one running past the chunk, makes it an ordinary frame with
    // command 0.
    for (std::size_t at = 0; appData && at < chunk.size();) {
      if (chunk.size() - at < 5 || chunk[at] != 0x17) {
        appData = false;
        break;
      }
      at += 5 + static_cast<std::size_t>(chunk[at + 3] << 8 | chunk[at + 4]);
      if (at > chunk.size()) appData = false;
    }
    const std::uint8_t command = appData ? (m_directSuite ? 2 : 1) : 0;
    Bytes out;
    // The id goes before the first frame only, just as unpad expects it once from the client.
    if (!m_uuidSent) out = m_uuid;
    m_uuidSent = true;
    // Short chunks under command 0 are filled up so that content and padding make 900 bytes: 100
    // bytes get 800. Longer chunks, and the closing frame, get 17.
    const std::size_t padding = command == 0 && chunk.size() < 900 ? 900 - chunk.size() : 17;
    out.push_back(command);
    put16(out, chunk.size());
    put16(out, padding);
    out.insert(out.end(), chunk.begin(), chunk.end());
    out.resize(out.size() + padding, 0x5f);
    switchToRaw = command == 2;
    // Commands 1 and 2 both end the framing, so this has to be the last frame; the caller checks
    // `padded` before it frames another chunk.
    if (command != 0) padded = false;
    return out;
  }

  bool direct = false;  // the client switched to raw TCP
  bool padded = true;   // the answer is still framed

 private:
  Bytes m_uuid;
  Bytes m_head;
  bool m_uuidSeen = false, m_uuidSent = false, m_ended = false, m_helloSeen = false, m_directSuite = false;
  bool m_streamKnown = false, m_tlsStream = false;
  Bytes m_carry;
  // Starts at 5 because the first frame's header comes straight after the id.
  std::size_t m_headerLeft = 5, m_content = 0, m_padding = 0;
  Bytes m_header;
  std::uint8_t m_command = 0;
};

}  // namespace

RealityTestServer::RealityTestServer(Settings settings) : m_settings(std::move(settings)) {
  std::promise<std::string> listening;
  auto ready = listening.get_future();
  // The acceptor thread enters the namespace; the workers it starts stay there with it.
  m_acceptor = std::thread([this, &listening] { acceptLoop(listening); });
  // Blocks until the acceptor thread has tried to listen; an empty string means success. port() is
  // therefore valid as soon as construction has finished.
  const std::string error = ready.get();
  if (!error.empty()) {
    // The destructor does not run when a constructor throws, and destroying a thread that was not
    // joined would terminate the process.
    m_acceptor.join();
    throw std::runtime_error("REALITY test server: " + error);
  }
}

std::string RealityTestServer::listen() {
  if (!m_settings.networkNamespace.empty()) {
    const std::string path = "/var/run/netns/" + m_settings.networkNamespace;
    const int ns = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (ns < 0 || ::setns(ns, CLONE_NEWNET) != 0) return "cannot enter " + path;
    ::close(ns);
  }
  m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const int on = 1;
  ::setsockopt(m_listener, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  sockaddr_in sa{};
  sa.sin_family = AF_INET;
  sa.sin_port = htons(m_settings.listenPort);
  ::inet_pton(AF_INET, m_settings.listenAddress.c_str(), &sa.sin_addr);
  socklen_t len = sizeof sa;
  if (::bind(m_listener, reinterpret_cast<sockaddr*>(&sa), sizeof sa) != 0 || ::listen(m_listener, 64) != 0 ||
      ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&sa), &len) != 0) {
    return "cannot listen: " + std::string(std::strerror(errno));
  }
  // Read back from the socket, since a requested port of 0 lets the kernel choose.
  m_port = ntohs(sa.sin_port);
  return {};
}

RealityTestServer::~RealityTestServer() {
  // The order matters. The flag is set before the shutdown wakes the acceptor, so its loop ends;
  // once it is joined, no new worker can appear.
  m_stopping = true;
  ::shutdown(m_listener, SHUT_RDWR);
  m_acceptor.join();
  ::close(m_listener);
  std::vector<std::thread> workers;
  {
    std::lock_guard lock(m_mu);
    // Sockets are only shut down here, which ends blocked reads; the worker that uses a descriptor
    // closes it.
    for (int fd : m_open) ::shutdown(fd, SHUT_RDWR);
    workers.swap(m_workers);
  }
  // Joined without holding m_mu, because each worker takes it to remove its socket and would
  // otherwise never finish.
  for (auto& t : workers) t.join();
}

std::string RealityTestServer::publicKeyText() const {
  Pkey own(EVP_PKEY_new_raw_private_key(EVP_PKEY_X25519, nullptr, m_settings.privateKey.data(), 32));
  std::uint8_t pub[32];
  std::size_t len = sizeof pub;
  EVP_PKEY_get_raw_public_key(own.get(), pub, &len);
  static const char* kUrl = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
  std::string out;
  std::uint32_t acc = 0;
  int bits = 0;
  for (std::uint8_t b : pub) {
    acc = (acc << 8) | b;
    bits += 8;
    // Emits 6 bits at a time. The 32 key bytes are 256 bits: 42 characters use 252, and the 4 left
    // over are padded with zero bits into a 43rd. Old bits shifted out of `acc` are no longer
    // needed.
    while (bits >= 6) {
      bits -= 6;
      out.push_back(kUrl[(acc >> bits) & 63]);
    }
  }
  if (bits > 0) out.push_back(kUrl[(acc << (6 - bits)) & 63]);
  return out;
}

std::string RealityTestServer::lastRefusal() const {
  // m_mu is not mutable, so locking it in a const method takes the cast.
  std::lock_guard lock(const_cast<std::mutex&>(m_mu));
  return m_lastRefusal;
}

void RealityTestServer::refused(const std::string& why) {
  std::lock_guard lock(m_mu);
  m_lastRefusal = why;
}

void RealityTestServer::acceptLoop(std::promise<std::string>& listening) {
  const std::string error = listen();
  listening.set_value(error);
  if (!error.empty()) return;
  while (!m_stopping) {
    const int client = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0) {
      if (m_stopping) return;
      continue;
    }
    // As REALITY servers (Go) do: without it the small records of a Vision answer wait for
    // the client's delayed ACK.
    const int on = 1;
    ::setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    std::lock_guard lock(m_mu);
    m_open.insert(client);
    m_workers.emplace_back([this, client] {
      serve(client);
      // Erasing and closing under one lock keeps the destructor from shutting down a descriptor
      // number that was closed and already given to something else.
      std::lock_guard done(m_mu);
      m_open.erase(client);
      ::close(client);
    });
  }
}

void RealityTestServer::serve(int client) {
  const auto record = peekHelloRecord(client);
  // No complete record in time, or the client left: the connection ends without a refusal or a
  // visit to the cover site.
  if (!record) return;
  const auto hello = parseHello(*record);
  if (!hello) {
    refused("no TLS 1.3 ClientHello with an X25519 share");
    passThrough(client);
    return;
  }
  const Opened opened = openSessionId(*hello, m_settings.privateKey);
  if (!opened.error.empty()) {
    refused(opened.error);
    passThrough(client);
    return;
  }
  // In the opened block, bytes 4 to 7 are the client's time in seconds and the short id runs from
  // byte 8 to the end. It has to match a stored id including its zero padding.
  const Bytes shortId(opened.plain.begin() + 8, opened.plain.end());
  if (!m_settings.shortIds.count(shortId)) {
    refused("unknown short id");
    passThrough(client);
    return;
  }
  const std::uint32_t sent = static_cast<std::uint32_t>(opened.plain[4]) << 24 | opened.plain[5] << 16 |
                             opened.plain[6] << 8 | opened.plain[7];
  const auto now = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch());
  // Signed 64-bit values let the client's clock be ahead or behind without wrapping. A difference
  // of exactly 120 s is still accepted.
  if (std::abs(static_cast<long long>(now.count()) - static_cast<long long>(sent)) > 120) {
    refused("client time off by more than 2 minutes");
    passThrough(client);
    return;
  }
  // Takes the peeked hello out of the socket so that the TLS session starts at the record behind
  // it. This must follow the last check, since passThrough needs the hello still unread.
  Bytes consumed(record->size());
  if (!readExact(client, consumed.data(), consumed.size())) return;
  ++m_authenticated;
  serveAuthenticated(client, *record, opened.authKey);
}

void RealityTestServer::passThrough(int client) {
  ++m_passedToCover;
  const int cover = connectTo(m_settings.coverAddress, m_settings.coverPort);
  if (cover < 0) return;
  {
    // Registered so that the destructor can wake both copying threads.
    std::lock_guard lock(m_mu);
    m_open.insert(cover);
  }
  std::thread up([&] { splice(client, cover); });
  splice(cover, client);
  // Both directions must be done before the descriptor is closed.
  up.join();
  std::lock_guard lock(m_mu);
  m_open.erase(cover);
  ::close(cover);
}

void RealityTestServer::serveAuthenticated(int client, const Bytes& helloRecord, const Bytes& authKey) {
  // serve has already parsed these same bytes successfully, so there is a value to dereference.
  const ParsedHello hello = *parseHello(helloRecord);
  TlsServerSession tls(client);
  if (!tls.handshake(hello, authKey)) {
    refused("TLS handshake with the accepted client failed");
    return;
  }
  Bytes pending;
  std::optional<std::pair<Bytes, std::size_t>> header;
  // The header may span several records, so the whole of `pending` is parsed again after each
  // read.
  while (!header) {
    Bytes got = tls.read();
    if (got.empty()) return;
    pending.insert(pending.end(), got.begin(), got.end());
    header = vlessHeaderWithoutAddons(pending);
  }
  m_vlessBytes += static_cast<std::int64_t>(pending.size());
  const int upstream = connectTo(m_settings.vlessAddress, m_settings.vlessPort);
  if (upstream < 0) return;
  {
    std::lock_guard lock(m_mu);
    m_open.insert(upstream);
  }
  const std::string flow = "xtls-rprx-vision";
  // Looks for the flow name within the header alone, so the same text in the payload cannot turn
  // Vision on.
  const bool vision = std::search(pending.begin(), pending.begin() + static_cast<long>(header->second), flow.begin(),
                                  flow.end()) != pending.begin() + static_cast<long>(header->second);
  std::optional<VisionServerSide> side;
  if (vision) side.emplace(Bytes(pending.begin() + 1, pending.begin() + 17));
  Bytes first = header->first;
  Bytes rest(pending.begin() + static_cast<long>(header->second), pending.end());
  if (side) rest = side->unpad(rest);
  first.insert(first.end(), rest.begin(), rest.end());
  // The rewritten header and the first payload bytes go out together. If this fails, no relay
  // starts and only the cleanup below runs.
  if (sendAll(upstream, first)) {
    std::thread up([&] {
      const ThreadBusy busy;
      std::int64_t carried = 0;
      std::uint8_t buffer[16384];
      for (;;) {
        if (side && side->direct) {
          const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
          if (n <= 0 || !sendAll(upstream, ByteView(buffer, static_cast<std::size_t>(n)))) break;
          m_rawFromClient += n;
          carried += n;
          continue;
        }
        Bytes data = tls.read();
        if (data.empty()) break;
        m_vlessBytes += static_cast<std::int64_t>(data.size());
        // Remembered so that the change to raw is handled once, on the record that carried command
        // 2.
        const bool wasDirect = side && side->direct;
        if (side) data = side->unpad(data);
        carried += static_cast<std::int64_t>(data.size());
        if (!sendAll(upstream, data)) break;
        if (side && side->direct && !wasDirect) {
          ++m_visionDirectFlows;
          // The raw bytes that came in behind the switching record go first.
          const Bytes raw = tls.takeBuffered();
          m_rawFromClient += static_cast<std::int64_t>(raw.size());
          carried += static_cast<std::int64_t>(raw.size());
          if (!raw.empty() && !sendAll(upstream, raw)) break;
        }
      }
      ::shutdown(upstream, SHUT_WR);
      noteRelayShare(busy.share(), carried);
    });
    const ThreadBusy busy;
    std::int64_t carried = 0;
    // Plain VLESS is read in reads of several records' size, each sent as one write; Vision's
    // frames keep to one record's.
    std::vector<std::uint8_t> buffer(side ? browsertls::kMaxPlaintext : 4 * browsertls::kMaxPlaintext);
    std::size_t headerLeft = vision ? 2 : 0;  // v2ray's response header goes out unframed
    bool raw = false;
    for (;;) {
      const ssize_t n = ::recv(upstream, buffer.data(), buffer.size(), 0);
      if (n <= 0) break;
      carried += n;
      Bytes chunk(buffer.begin(), buffer.begin() + n);
      bool ok = true;
      if (raw) {
        ok = sendAll(client, chunk);
        m_rawToClient += n;
      } else if (side && side->padded) {
        if (headerLeft > 0) {
          // The two header bytes may arrive in separate reads, so the count goes down by what each
          // one gives.
          const std::size_t take = std::min(headerLeft, chunk.size());
          ok = tls.write(ByteView(chunk.data(), take));
          headerLeft -= take;
          chunk.erase(chunk.begin(), chunk.begin() + static_cast<long>(take));
        }
        if (!chunk.empty()) chunk = side->wholeRecords(chunk);
        if (ok && !chunk.empty()) {
          side->watchServerHello(chunk);
          bool switchToRaw = false;
          ok = tls.write(side->frame(chunk, switchToRaw));
          raw = switchToRaw;
          // The part record held back follows the switch raw, ahead of the next read.
          const Bytes held = raw ? side->heldBack() : Bytes{};
          if (ok && !held.empty()) {
            ok = sendAll(client, held);
            m_rawToClient += static_cast<std::int64_t>(held.size());
          }
        }
      } else {
        ok = tls.write(chunk);
      }
      if (!ok) break;
    }
    // The upstream ended while framing was still on, so a partial record may be waiting; it goes
    // out in a last frame.
    if (side && side->padded) {
      const Bytes tail = side->heldBack();
      bool unused = false;
      if (!tail.empty()) tls.write(side->frame(tail, unused));
    }
    noteRelayShare(busy.share(), carried);
    // After the switch the client reads the socket as raw proxied bytes, and a sealed alert would
    // end up among them.
    if (!raw) tls.closeNotify();
    ::shutdown(client, SHUT_WR);
    up.join();
  }
  std::lock_guard lock(m_mu);
  m_open.erase(upstream);
  ::close(upstream);
}

void RealityTestServer::noteRelayShare(double share, std::int64_t bytes) {
  // Directions that carried less than 16 MiB (16777216 bytes) are left out of the measurement.
  if (bytes < (std::int64_t{16} << 20)) return;
  const int perMille = static_cast<int>(share * 1000);
  // Keeps the maximum without a lock. A failed exchange reloads `seen`, and the loop ends once the
  // stored value is at least as large: 500 does not replace 600.
  for (int seen = m_busiestPerMille; perMille > seen && !m_busiestPerMille.compare_exchange_weak(seen, perMille);) {
  }
}

}  // namespace brelmvless::testing
