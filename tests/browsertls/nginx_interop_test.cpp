#include <gtest/gtest.h>

#include <boost/asio/write.hpp>

#include "tls_peers.h"

// Handshakes and requests against nginx with HTTP/1.1 and HTTP/2 on one TLS 1.3 port, or on a
// port limited to TLS 1.2.
namespace browsertls {
namespace BRELM_TEST_FILE {

using namespace test;

// One nginx process in the foreground, without workers, serving a fixed body.
class Nginx {
 public:
  // `ciphers`: the TLS 1.3 suites, or with TLSv1.2 as `protocols` its cipher list.
  Nginx(const std::string& certKind, const std::string& ciphers, const std::string& curves,
        const std::string& protocols = "TLSv1.3")
      : m_dir(pki().dir + "/nginx-" + std::to_string(port)) {
    const std::string cipherLine = protocols == "TLSv1.3" ? "    ssl_conf_command Ciphersuites " + ciphers + ";\n"
                                                          : "    ssl_ciphers " + ciphers + ";\n";
    std::filesystem::create_directories(m_dir + "/tmp");
    std::ofstream(m_dir + "/nginx.conf")
        << "daemon off;\nmaster_process off;\npid " << m_dir << "/nginx.pid;\nerror_log stderr warn;\n"
        << "events { worker_connections 16; }\n"
        << "http {\n  access_log off;\n"
        << "  client_body_temp_path " << m_dir << "/tmp/body;\n  proxy_temp_path " << m_dir << "/tmp/proxy;\n"
        << "  fastcgi_temp_path " << m_dir << "/tmp/fcgi;\n  uwsgi_temp_path " << m_dir << "/tmp/uwsgi;\n"
        << "  scgi_temp_path " << m_dir << "/tmp/scgi;\n"
        << "  server {\n    listen 127.0.0.1:" << port << " ssl http2;\n"
        << "    ssl_certificate " << pki().cert(certKind) << ";\n    ssl_certificate_key " << pki().key(certKind)
        << ";\n    ssl_protocols " << protocols << ";\n    ssl_ecdh_curve " << curves << ";\n" << cipherLine
        << "    location / { return 200 \"hello from nginx\\n\"; }\n  }\n}\n";
    m_process = std::make_unique<ChildProcess>(
        std::vector<std::string>{"nginx", "-p", m_dir, "-c", m_dir + "/nginx.conf", "-e", "stderr"});
    if (!waitForListener(port)) throw std::runtime_error("nginx did not start");
  }
  ~Nginx() {
    m_process.reset();
    std::filesystem::remove_all(m_dir);
  }

  const unsigned short port = freePort();

 private:
  std::string m_dir;
  std::unique_ptr<ChildProcess> m_process;
};

// HTTP/1.1: one request on a closing connection; nginx ends it with close_notify.
asio::awaitable<std::string> getOverHttp11(Client& c) {
  co_await asio::async_write(c, asio::buffer(std::string("GET / HTTP/1.1\r\nHost: server.test\r\nConnection: close\r\n\r\n")),
                             asio::use_awaitable);
  std::string response;
  char buf[4096];
  for (;;) {
    auto [ec, n] = co_await c.async_read_some(asio::buffer(buf), asio::as_tuple(asio::use_awaitable));
    response.append(buf, n);
    if (ec) {
      EXPECT_EQ(ec, asio::error::eof) << ec.message();
      break;
    }
  }
  co_return response;
}

// HTTP/2: the connection preface and an empty SETTINGS frame; the server's first frame is its SETTINGS.
asio::awaitable<uint8_t> firstHttp2FrameType(Client& c) {
  std::string preface = "PRI * HTTP/2.0\r\n\r\nSM\r\n\r\n";
  preface.append("\0\0\0\x04\0\0\0\0\0", 9);
  co_await asio::async_write(c, asio::buffer(preface), asio::use_awaitable);
  uint8_t header[9];
  co_await asio::async_read(c, asio::buffer(header), asio::use_awaitable);
  co_return header[3];
}

struct NginxRow {
  const char* name;
  Fingerprint fp;
  const char* certKind;
  const char* ciphersuite;
  const char* curves;
  std::vector<std::string> alpnOffered;  // empty: the template's own list
  uint16_t suite;
  bool retried;
  const char* alpn;
  const char* protocols = "TLSv1.3";
};

class NginxInterop : public ::testing::TestWithParam<NginxRow> {};

TEST_P(NginxInterop, HandshakeAndRequest) {
  const NginxRow& row = GetParam();
  Nginx nginx(row.certKind, row.ciphersuite, row.curves, row.protocols);
  ClientConfig config = clientConfig(row.fp, "server.test");
  if (!row.alpnOffered.empty()) config.helloTemplate.setAlpn(row.alpnOffered);
  std::string reason;
  auto ec = withClient(config, nginx.port, [&](Client& c) -> asio::awaitable<void> {
    EXPECT_EQ(c.engine().protocolVersion(), std::string(row.protocols) == "TLSv1.2" ? 0x0303 : 0x0304);
    EXPECT_EQ(c.engine().cipherSuite(), row.suite);
    EXPECT_EQ(c.engine().retried(), row.retried);
    EXPECT_EQ(c.engine().alpn(), row.alpn);
    if (c.engine().alpn() == "h2") {
      EXPECT_EQ(co_await firstHttp2FrameType(c), 0x04);
    } else {
      std::string response = co_await getOverHttp11(c);
      EXPECT_EQ(response.rfind("HTTP/1.1 200 OK\r\n", 0), 0u) << response;
      EXPECT_NE(response.find("\r\n\r\nhello from nginx\n"), std::string::npos) << response;
    }
  }, &reason);
  EXPECT_FALSE(ec) << reason;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, NginxInterop,
    ::testing::Values(
        NginxRow{"Chrome120H2", Fingerprint::Chrome120, "ec", "TLS_AES_128_GCM_SHA256", "X25519:prime256v1", {},
                 0x1301, false, "h2"},
        NginxRow{"Firefox120Http11", Fingerprint::Firefox120, "rsa", "TLS_AES_256_GCM_SHA384", "X25519",
                 {"http/1.1"}, 0x1302, false, "http/1.1"},
        NginxRow{"Safari16ChaCha20H2", Fingerprint::Safari16, "ec", "TLS_CHACHA20_POLY1305_SHA256", "X25519", {},
                 0x1303, false, "h2"},
        NginxRow{"Chrome133RetryToP256", Fingerprint::Chrome133, "rsa", "TLS_AES_128_GCM_SHA256", "prime256v1",
                 {"http/1.1"}, 0x1301, true, "http/1.1"},
        NginxRow{"Chrome120Tls12H2", Fingerprint::Chrome120, "ec", "ECDHE-ECDSA-AES128-GCM-SHA256", "X25519", {},
                 0xc02b, false, "h2", "TLSv1.2"},
        NginxRow{"Chrome133Tls12RsaHttp11", Fingerprint::Chrome133, "rsa", "ECDHE-RSA-CHACHA20-POLY1305",
                 "prime256v1", {"http/1.1"}, 0xcca8, false, "http/1.1", "TLSv1.2"},
        NginxRow{"Firefox120Tls12Aes256", Fingerprint::Firefox120, "ec", "ECDHE-ECDSA-AES256-GCM-SHA384",
                 "secp384r1", {}, 0xc02c, false, "h2", "TLSv1.2"}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace BRELM_TEST_FILE
}  // namespace browsertls
