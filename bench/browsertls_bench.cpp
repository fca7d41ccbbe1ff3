// Handshakes per second and bulk throughput of browsertls against OpenSSL's own client,
// both talking to the same `openssl s_server` in one run, one connection at a time from this
// process; printed as ratios. Both settle the same group and suite (checked on every handshake):
// OpenSSL's client is given the Chrome 120 hello's order, as the machine's OpenSSL configuration
// may put a slower group first (P-384 first made OpenSSL's client about four times slower than
// ours). The server issues no tickets, so neither client resumes. A failed client or a
// parameter mismatch fails the bench with its reason.
#include <openssl/objects.h>
#include <openssl/ssl.h>

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/write.hpp>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>

#include "browsertls/tls_stream.h"
#include "openssl_server.h"

namespace {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;
using Clock = std::chrono::steady_clock;

constexpr int kHandshakes = 200;
constexpr size_t kBulkBytes = 64 * 1024 * 1024;
constexpr int kBulkRounds = 5;  // one 64 MiB write takes a tenth of a second: too short alone
// The Chrome 120 hello's groups and TLS 1.3 suites in its order, those OpenSSL 3.0 has.
constexpr const char* kGroups = "X25519:P-256:P-384";
constexpr const char* kSuites = "TLS_AES_128_GCM_SHA256:TLS_AES_256_GCM_SHA384:TLS_CHACHA20_POLY1305_SHA256";

tcp::socket connectTo(asio::io_context& io, unsigned short port) {
  for (int i = 0; i < 200; ++i) {
    tcp::socket s(io);
    boost::system::error_code ec;
    s.connect({asio::ip::address_v4::loopback(), port}, ec);
    if (!ec) return s;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  throw std::runtime_error("server not reachable");
}

// What a handshake settled, as OpenSSL names them.
struct Settled {
  int groupNid = NID_undef;
  uint16_t suite = 0;
  bool operator==(const Settled&) const = default;
};

std::string describe(const Settled& s) {
  const char* group = OBJ_nid2sn(s.groupNid);
  char suite[8];
  std::snprintf(suite, sizeof suite, "%04x", s.suite);
  return std::string(group ? group : "unknown group") + ", suite 0x" + suite;
}

// The groups OpenSSL 3.0 shares with the Chrome hello, from their TLS code points.
int groupNid(uint16_t group) {
  switch (group) {
    case 0x001d: return NID_X25519;
    case 0x0017: return NID_X9_62_prime256v1;
    case 0x0018: return NID_secp384r1;
    default: return NID_undef;
  }
}

struct Run {
  double seconds = 0;
  Settled settled;
};

Run ours(unsigned short port, size_t bulk) {
  asio::io_context io;
  browsertls::ClientConfig config;
  config.helloTemplate = browsertls::ClientHelloTemplate::forFingerprint(browsertls::Fingerprint::Chrome120);
  config.serverName = "bench.test";
  config.certificates.verifyChain = false;
  browsertls::TlsStream<tcp::socket> s(config, connectTo(io, port));
  boost::system::error_code result;
  auto t0 = Clock::now();
  s.async_handshake([&](boost::system::error_code ec) { result = ec; });
  io.run();
  if (result) throw std::runtime_error("browsertls handshake: " + s.lastError());
  if (bulk) {
    std::string chunk(64 * 1024, 'x');
    io.restart();
    size_t sent = 0;
    std::function<void(boost::system::error_code, size_t)> next = [&](boost::system::error_code ec, size_t n) {
      sent += n;
      result = ec;
      if (!ec && sent < bulk) asio::async_write(s, asio::buffer(chunk), next);
    };
    asio::async_write(s, asio::buffer(chunk), next);
    io.run();
    if (result) throw std::runtime_error("browsertls write: " + result.message() + " " + s.lastError());
  }
  const double t = std::chrono::duration<double>(Clock::now() - t0).count();
  return {t, {groupNid(s.engine().keyExchangeGroup()), s.engine().cipherSuite()}};
}

Run theirs(SSL_CTX* ctx, unsigned short port, size_t bulk) {
  asio::io_context io;
  tcp::socket sock = connectTo(io, port);
  SSL* ssl = SSL_new(ctx);
  SSL_set_fd(ssl, sock.native_handle());
  SSL_set_tlsext_host_name(ssl, "bench.test");
  auto t0 = Clock::now();
  if (SSL_connect(ssl) != 1) {
    SSL_free(ssl);
    throw std::runtime_error("OpenSSL's client: handshake failed");
  }
  std::string chunk(64 * 1024, 'x');
  for (size_t sent = 0; sent < bulk; sent += chunk.size()) {
    if (SSL_write(ssl, chunk.data(), static_cast<int>(chunk.size())) <= 0) {
      SSL_free(ssl);
      throw std::runtime_error("OpenSSL's client: write failed after " + std::to_string(sent) + " bytes");
    }
  }
  const double t = std::chrono::duration<double>(Clock::now() - t0).count();
  const auto suite = static_cast<uint16_t>(SSL_CIPHER_get_protocol_id(SSL_get_current_cipher(ssl)));
  const Settled settled{static_cast<int>(SSL_get_negotiated_group(ssl)), suite};
  SSL_free(ssl);
  return {t, settled};
}

// Both clients must have settled what the first of ours did, or the ratio compares other work.
void checkSettled(const Settled& want, const Run& ourRun, const Run& theirRun) {
  if (ourRun.settled == want && theirRun.settled == want) return;
  throw std::runtime_error("the clients settled different parameters: browsertls " + describe(ourRun.settled) +
                           ", OpenSSL " + describe(theirRun.settled));
}

void bench() {
  char tmpl[] = "/tmp/browsertls-bench-XXXXXX";
  if (mkdtemp(tmpl) == nullptr) throw std::runtime_error("cannot make a temporary directory");
  const std::string dir = tmpl;
  {
    browsertls::test::ChildProcess gen(
        {"openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256", "-nodes", "-keyout",
         dir + "/k.pem", "-out", dir + "/c.pem", "-subj", "/CN=bench.test", "-days", "1"},
        false);
    if (gen.wait() != 0) throw std::runtime_error("openssl req could not make the server's certificate");
  }
  unsigned short port = browsertls::test::freePort();
  browsertls::test::ChildProcess server({"openssl", "s_server", "-accept", "127.0.0.1:" + std::to_string(port),
                                         "-tls1_3", "-groups", kGroups, "-num_tickets", "0", "-cert", dir + "/c.pem",
                                         "-key", dir + "/k.pem", "-quiet"},
                                        false);
  SSL_CTX* ctx = SSL_CTX_new(TLS_client_method());
  SSL_CTX_set_min_proto_version(ctx, TLS1_3_VERSION);
  SSL_CTX_set_session_cache_mode(ctx, SSL_SESS_CACHE_OFF);
  if (SSL_CTX_set1_groups_list(ctx, kGroups) != 1 || SSL_CTX_set_ciphersuites(ctx, kSuites) != 1) {
    SSL_CTX_free(ctx);
    throw std::runtime_error("OpenSSL's client refused the Chrome 120 groups or suites");
  }

  double oursHs = 0, theirsHs = 0;
  Settled settled;
  try {
    for (int i = 0; i < kHandshakes; ++i) {
      const Run a = ours(port, 0);
      const Run b = theirs(ctx, port, 0);
      if (i == 0) settled = a.settled;
      checkSettled(settled, a, b);
      oursHs += a.seconds;
      theirsHs += b.seconds;
    }
    double oursBulk = 0, theirsBulk = 0;
    for (int i = 0; i < kBulkRounds; ++i) {
      const Run a = ours(port, kBulkBytes);
      const Run b = theirs(ctx, port, kBulkBytes);
      checkSettled(settled, a, b);
      oursBulk += a.seconds;
      theirsBulk += b.seconds;
    }
    std::printf("both settled    %s\n", describe(settled).c_str());
    std::printf("handshakes/s   browsertls %8.1f  openssl %8.1f  ratio %.2f\n", kHandshakes / oursHs,
                kHandshakes / theirsHs, theirsHs / oursHs);
    const double megabytes = kBulkRounds * kBulkBytes / 1e6;
    std::printf("bulk MB/s      browsertls %8.1f  openssl %8.1f  ratio %.2f\n", megabytes / oursBulk,
                megabytes / theirsBulk, theirsBulk / oursBulk);
  } catch (...) {
    SSL_CTX_free(ctx);
    std::filesystem::remove_all(dir);
    throw;
  }
  SSL_CTX_free(ctx);
  std::filesystem::remove_all(dir);
}

}  // namespace

int main() {
  try {
    bench();
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "browsertls_bench failed: %s\n", e.what());
    return 1;
  }
}
