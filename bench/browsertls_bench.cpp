// Handshakes per second and bulk throughput of browsertls against OpenSSL's own client,
// both talking to the same `openssl s_server` in one run; printed as ratios.
#include <openssl/ssl.h>

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/write.hpp>

#include <chrono>
#include <cstdio>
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

double ours(unsigned short port, size_t bulk) {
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
      if (!ec && sent < bulk) asio::async_write(s, asio::buffer(chunk), next);
    };
    asio::async_write(s, asio::buffer(chunk), next);
    io.run();
  }
  return std::chrono::duration<double>(Clock::now() - t0).count();
}

double theirs(SSL_CTX* ctx, unsigned short port, size_t bulk) {
  asio::io_context io;
  tcp::socket sock = connectTo(io, port);
  SSL* ssl = SSL_new(ctx);
  SSL_set_fd(ssl, sock.native_handle());
  SSL_set_tlsext_host_name(ssl, "bench.test");
  auto t0 = Clock::now();
  if (SSL_connect(ssl) != 1) throw std::runtime_error("OpenSSL handshake failed");
  std::string chunk(64 * 1024, 'x');
  for (size_t sent = 0; sent < bulk; sent += chunk.size()) SSL_write(ssl, chunk.data(), static_cast<int>(chunk.size()));
  double t = std::chrono::duration<double>(Clock::now() - t0).count();
  SSL_free(ssl);
  return t;
}

}  // namespace

int main() {
  char tmpl[] = "/tmp/browsertls-bench-XXXXXX";
  std::string dir = mkdtemp(tmpl);
  {
    browsertls::test::ChildProcess gen(
        {"openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256", "-nodes", "-keyout",
         dir + "/k.pem", "-out", dir + "/c.pem", "-subj", "/CN=bench.test", "-days", "1"},
        false);
    gen.wait();
  }
  unsigned short port = browsertls::test::freePort();
  browsertls::test::ChildProcess server({"openssl", "s_server", "-accept", "127.0.0.1:" + std::to_string(port),
                                         "-tls1_3", "-cert", dir + "/c.pem", "-key", dir + "/k.pem", "-quiet"},
                                        false);
  SSL_CTX* ctx = SSL_CTX_new(TLS_client_method());
  SSL_CTX_set_min_proto_version(ctx, TLS1_3_VERSION);

  double oursHs = 0, theirsHs = 0;
  for (int i = 0; i < kHandshakes; ++i) {
    oursHs += ours(port, 0);
    theirsHs += theirs(ctx, port, 0);
  }
  double oursBulk = ours(port, kBulkBytes);
  double theirsBulk = theirs(ctx, port, kBulkBytes);
  SSL_CTX_free(ctx);
  std::filesystem::remove_all(dir);

  std::printf("handshakes/s   browsertls %8.1f  openssl %8.1f  ratio %.2f\n", kHandshakes / oursHs,
              kHandshakes / theirsHs, theirsHs / oursHs);
  std::printf("bulk MB/s      browsertls %8.1f  openssl %8.1f  ratio %.2f\n", kBulkBytes / 1e6 / oursBulk,
              kBulkBytes / 1e6 / theirsBulk, theirsBulk / oursBulk);
  return 0;
}
