/*
 * Runs the browsertls client against a live openssl s_server on loopback and checks handshakes,
 * echoed data, key updates, closing, certificate policies and cancellation. A lazily built PKI
 * supplies the server certificates; startServer launches a child on a free port, and withClient
 * drives one connection through connect, handshake, an optional test body and close on a private
 * io_context. Test bodies see both ends: the client through TLS, and the server through the
 * child's input and output. The server must be listening before withClient runs, and its Server
 * object must outlive that call.
 */
#include <gtest/gtest.h>

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/experimental/as_tuple.hpp>
#include <boost/asio/experimental/awaitable_operators.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/asio/write.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include <openssl/pem.h>

#include "browsertls/certificate_check.h"
#include "browsertls/tls_stream.h"
#include "openssl_server.h"

namespace browsertls {
namespace {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;
using test::ChildProcess;

// A throw-away CA and two server certificates (P-256 and RSA) valid for
// "server.test" and 127.0.0.1.
class Pki {
 public:
  // The order matters: both leaf calls sign with ca.key and ca.pem and read ext.cnf, so these must
  // exist first. mkdtemp replaces the X's in place, which is why the template is a writable array
  // and not a string literal.
  Pki() {
    char tmpl[] = "/tmp/browsertls-pki-XXXXXX";
    dir = mkdtemp(tmpl);
    // The temporary ofstream is destroyed at the end of this statement, which flushes and closes
    // the file before openssl reads it.
    std::ofstream(dir + "/ext.cnf") << "subjectAltName=DNS:server.test,IP:127.0.0.1\n"
                                       "basicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\n";
    run({"openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256", "-nodes", "-keyout",
         dir + "/ca.key", "-out", dir + "/ca.pem", "-subj", "/CN=browsertls test CA", "-days", "2", "-addext",
         "basicConstraints=critical,CA:TRUE", "-addext", "keyUsage=critical,keyCertSign"});
    leaf("ec", {"-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256"});
    leaf("rsa", {"-newkey", "rsa:2048"});
  }
  // pki() keeps its instance in a function-local static, so this runs at normal process exit and
  // the files stay available to the tests until then.
  ~Pki() { std::filesystem::remove_all(dir); }

  std::string cert(const std::string& kind) const { return dir + "/" + kind + ".pem"; }
  std::string key(const std::string& kind) const { return dir + "/" + kind + ".key"; }
  std::string ca() const { return dir + "/ca.pem"; }
  std::string pin(const std::string& kind) const {
    FILE* f = fopen(cert(kind).c_str(), "r");
    // The caller owns the certificate returned here. The pin is held in a std::string of its own,
    // so x can be freed before returning it.
    X509* x = PEM_read_X509(f, nullptr, nullptr, nullptr);
    fclose(f);
    std::string p = CertificateCheck::spkiSha256Base64(x);
    X509_free(x);
    return p;
  }

  std::string dir;

 private:
  // Blocks until the command exits. A non-zero status throws out of the constructor; a static
  // whose initialiser throws counts as uninitialised, so the next pki() call starts over with a
  // new directory.
  static void run(const std::vector<std::string>& argv) {
    ChildProcess p(argv, false);
    if (p.wait() != 0) throw std::runtime_error("openssl failed");
  }
  // Creates a key and a signing request in one openssl call, then has the CA sign the request.
  // With kind "ec" this leaves ec.key, ec.csr and ec.pem in the directory, the names that key()
  // and cert() rebuild.
  void leaf(const std::string& kind, std::vector<std::string> keyArgs) {
    std::vector<std::string> req = {"openssl", "req"};
    req.insert(req.end(), keyArgs.begin(), keyArgs.end());
    for (const std::string& a : std::vector<std::string>{"-nodes", "-keyout", key(kind), "-out",
                                                         dir + "/" + kind + ".csr", "-subj", "/CN=server.test"}) {
      req.push_back(a);
    }
    run(req);
    run({"openssl", "x509", "-req", "-in", dir + "/" + kind + ".csr", "-CA", ca(), "-CAkey", dir + "/ca.key",
         "-CAcreateserial", "-out", cert(kind), "-days", "2", "-extfile", dir + "/ext.cnf"});
  }
};

// Built on first use and then shared by the whole process, so the keys are generated once. The
// policy lambdas further down call it when a test runs, not when the parameter table is set up.
const Pki& pki() {
  static Pki p;
  return p;
}

struct Server {
  unsigned short port;
  std::unique_ptr<ChildProcess> process;
};

// Starts a TLS 1.3 server that serves a single connection (-naccept 1), so each connection needs a
// server of its own. The extra options go last, after the common ones.
Server startServer(const std::string& certKind, std::vector<std::string> extra) {
  Server s{test::freePort(), nullptr};
  std::vector<std::string> argv = {"openssl", "s_server", "-accept", "127.0.0.1:" + std::to_string(s.port),
                                   "-tls1_3", "-cert", pki().cert(certKind), "-key", pki().key(certKind),
                                   "-naccept", "1"};
  argv.insert(argv.end(), extra.begin(), extra.end());
  s.process = std::make_unique<ChildProcess>(argv);
  // s_server prints ACCEPT once it is listening. Without this wait the client could connect too
  // early and be refused.
  if (!s.process->waitFor("ACCEPT")) throw std::runtime_error("s_server did not start");
  return s;
}

ClientConfig clientConfig(Fingerprint fp, const std::string& verifyName = "127.0.0.1") {
  ClientConfig c;
  c.helloTemplate = ClientHelloTemplate::forFingerprint(fp);
  c.serverName = "cover.example.com";  // the SNI never decides what is verified
  c.certificates.verifyName = verifyName;
  c.certificates.caFile = pki().ca();
  return c;
}

using Client = TlsStream<tcp::socket>;

// Runs `body` on a connected, handshaken client; returns the handshake's error and its reason.
boost::system::error_code withClient(ClientConfig config, unsigned short port,
                                     const std::function<asio::awaitable<void>(Client&)>& body = {},
                                     std::string* reason = nullptr) {
  asio::io_context io;
  Client client(std::move(config), io);
  boost::system::error_code result;
  asio::co_spawn(
      io,
      [&]() -> asio::awaitable<void> {
        // A refused connection throws here, while the handshake below uses as_tuple and yields its
        // error as a value. That way a failed handshake can be an expected result and a failed
        // connect cannot.
        co_await client.next_layer().async_connect({asio::ip::address_v4::loopback(), port}, asio::use_awaitable);
        auto [ec] = co_await client.async_handshake(asio::experimental::as_tuple(asio::use_awaitable));
        result = ec;
        if (reason) *reason = client.lastError();
        if (!ec && body) co_await body(client);
        client.next_layer().close();
      },
      [](std::exception_ptr e) {
        // Rethrowing lets the exception leave io.run(), and so withClient, where gtest reports it
        // as a failure. Swallowing it would return a default error code, which reads as success.
        if (e) std::rethrow_exception(e);
      });
  io.run();
  return result;
}

// Reads one byte at a time so that nothing after the newline is consumed. The returned line
// includes the '\n'; if the stream ends before one arrives, async_read throws.
asio::awaitable<std::string> readLine(Client& c) {
  std::string line;
  char ch = 0;
  while (ch != '\n') {
    co_await asio::async_read(c, asio::buffer(&ch, 1), asio::use_awaitable);
    line.push_back(ch);
  }
  co_return line;
}

// suiteName is what the server is told to allow, and suite is the code point the client must then
// report for it.
struct SuiteRow {
  Fingerprint fp;
  const char* suiteName;
  uint16_t suite;
  const char* certKind;
};

class OpenSslInterop : public ::testing::TestWithParam<SuiteRow> {};

TEST_P(OpenSslInterop, HandshakeAndEchoRoundTrip) {
  const SuiteRow& row = GetParam();
  // The server is left with a single TLS 1.3 suite, so the handshake either settles on the row's
  // suite or fails.
  Server server = startServer(row.certKind, {"-ciphersuites", row.suiteName});
  std::string reason;
  auto ec = withClient(clientConfig(row.fp), server.port, [&](Client& c) -> asio::awaitable<void> {
    EXPECT_EQ(c.engine().cipherSuite(), row.suite);
    // The temporary string lives until the whole co_await expression is finished, so the buffer
    // stays valid during the write.
    co_await asio::async_write(c, asio::buffer(std::string("ping from client\n")), asio::use_awaitable);
    EXPECT_TRUE(server.process->waitFor("ping from client"));
    server.process->send("pong from server\n");
    EXPECT_EQ(co_await readLine(c), "pong from server\n");
    // Checked after the read on purpose: the server sends its session tickets after the handshake
    // and ahead of the pong, so the client meets them while reading that line.
    EXPECT_GE(c.engine().ticketsReceived(), 1u);
    co_await c.async_shutdown(asio::use_awaitable);
  }, &reason);
  EXPECT_FALSE(ec) << reason;
}

// The nine rows use nine different fingerprints and pair each of the three suites with both an EC
// and an RSA certificate at least once.
INSTANTIATE_TEST_SUITE_P(
    Suites, OpenSslInterop,
    ::testing::Values(SuiteRow{Fingerprint::Chrome120, "TLS_AES_128_GCM_SHA256", 0x1301, "ec"},
                      SuiteRow{Fingerprint::Chrome100, "TLS_AES_256_GCM_SHA384", 0x1302, "rsa"},
                      SuiteRow{Fingerprint::Firefox120, "TLS_CHACHA20_POLY1305_SHA256", 0x1303, "ec"},
                      SuiteRow{Fingerprint::Chrome133, "TLS_AES_128_GCM_SHA256", 0x1301, "rsa"},
                      SuiteRow{Fingerprint::Safari16, "TLS_AES_256_GCM_SHA384", 0x1302, "ec"},
                      SuiteRow{Fingerprint::IOS14, "TLS_CHACHA20_POLY1305_SHA256", 0x1303, "rsa"},
                      SuiteRow{Fingerprint::Edge85, "TLS_AES_128_GCM_SHA256", 0x1301, "ec"},
                      SuiteRow{Fingerprint::QQ11, "TLS_AES_128_GCM_SHA256", 0x1301, "ec"},
                      SuiteRow{Fingerprint::Randomized, "TLS_AES_128_GCM_SHA256", 0x1301, "rsa"}),
    [](const auto& row) {
      // gtest accepts just letters, digits and underscores in parameter names, and they must be
      // unique. The cast matters because isalnum is undefined for negative char values.
      std::string n = fingerprintName(row.param.fp) + "_" + row.param.suiteName;
      for (char& ch : n) {
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      }
      return n;
    });

// The server accepts P-256 alone, for which this fingerprint's first hello brings no key share, so
// the server has to ask for a second hello. The results start as false and 0, so the checks below
// fail if the body never ran.
TEST(OpenSslInterop, HelloRetryRequestForcedByGroups) {
  Server server = startServer("ec", {"-groups", "P-256"});
  bool retried = false;
  uint16_t group = 0;
  auto ec = withClient(clientConfig(Fingerprint::Chrome120), server.port, [&](Client& c) -> asio::awaitable<void> {
    retried = c.engine().retried();
    group = c.engine().keyExchangeGroup();
    co_await asio::async_write(c, asio::buffer(std::string("after retry\n")), asio::use_awaitable);
    EXPECT_TRUE(server.process->waitFor("after retry"));
  });
  EXPECT_FALSE(ec) << ec.message();
  EXPECT_TRUE(retried);
  EXPECT_EQ(group, 0x0017);
}

TEST(OpenSslInterop, ClientKeyUpdateAndCloseNotify) {
  Server server = startServer("ec", {});
  auto ec = withClient(clientConfig(Fingerprint::Chrome120), server.port, [&](Client& c) -> asio::awaitable<void> {
    // The server must be past its handshake before it can update keys.
    co_await asio::async_write(c, asio::buffer(std::string("ready\n")), asio::use_awaitable);
    EXPECT_TRUE(server.process->waitFor("ready"));
    // The server can print the next line only if it decrypted a record written after this call,
    // which shows that it followed the client's change of keys.
    c.engine().updateKeys();
    co_await asio::async_write(c, asio::buffer(std::string("after second update\n")), asio::use_awaitable);
    EXPECT_TRUE(server.process->waitFor("after second update"));
    server.process->send("Q\n");  // close_notify and end
    char b[16];
    // as_tuple turns the end of the stream into a value to compare; with plain use_awaitable it
    // would be thrown.
    auto [rec, n] = co_await c.async_read_some(asio::buffer(b), asio::experimental::as_tuple(asio::use_awaitable));
    EXPECT_EQ(rec, asio::error::eof);
    EXPECT_EQ(n, 0u);
  });
  EXPECT_FALSE(ec) << ec.message();
}

// A lower stream that writes in 7-byte pieces and reads at most 3 bytes at a time, as a
// ClientHello fragmenter would, to show that the TLS stream stacks over any async stream.
class Fragmenting {
 public:
  using executor_type = tcp::socket::executor_type;
  // The TLS stream needs just an executor and the two async_*_some operations from this class.
  // Short transfers are legal for those, so whoever calls them has to loop until its data is
  // through.
  explicit Fragmenting(asio::io_context& io) : m_socket(io) {}
  executor_type get_executor() { return m_socket.get_executor(); }
  tcp::socket& socket() { return m_socket; }
  template <class Buffers, class Token>
  auto async_read_some(const Buffers& b, Token&& token) {
    // Looks at the first buffer of the sequence alone. Transferring less than was asked for is
    // allowed, so the remaining buffers are left to later calls.
    auto first = *asio::buffer_sequence_begin(b);
    return m_socket.async_read_some(asio::buffer(first.data(), std::min<size_t>(first.size(), 3)),
                                    std::forward<Token>(token));
  }
  template <class Buffers, class Token>
  auto async_write_some(const Buffers& b, Token&& token) {
    auto first = *asio::buffer_sequence_begin(b);
    // Counts writes as they are started, not as they complete.
    ++writes;
    return m_socket.async_write_some(asio::buffer(first.data(), std::min<size_t>(first.size(), 7)),
                                     std::forward<Token>(token));
  }
  int writes = 0;

 private:
  tcp::socket m_socket;
};

TEST(OpenSslInterop, StacksOverAFragmentingLowerStream) {
  Server server = startServer("ec", {});
  asio::io_context io;
  TlsStream<Fragmenting> client(clientConfig(Fingerprint::Chrome133), io);
  // Connects synchronously through the inner socket, before the coroutine starts; a failure throws
  // straight into the test.
  client.next_layer().socket().connect({asio::ip::address_v4::loopback(), server.port});
  bool echoed = false;
  asio::co_spawn(
      io,
      [&]() -> asio::awaitable<void> {
        co_await client.async_handshake(asio::use_awaitable);
        co_await asio::async_write(client, asio::buffer(std::string("through pieces\n")), asio::use_awaitable);
        echoed = server.process->waitFor("through pieces");
      },
      [](std::exception_ptr e) {
        if (e) std::rethrow_exception(e);
      });
  io.run();
  EXPECT_TRUE(echoed) << client.lastError();
  EXPECT_GT(client.next_layer().writes, 200);  // the 1.7 KB hello alone takes over 240 pieces
}

struct CertRow {
  const char* name;
  // Applied on top of clientConfig's defaults, so a row states just what differs from a
  // configuration that verifies.
  std::function<void(CertificatePolicy&)> policy;
  const char* error;  // empty: the handshake must succeed
};

class CertificateChecks : public ::testing::TestWithParam<CertRow> {};

TEST_P(CertificateChecks, PinOrChainDecides) {
  Server server = startServer("ec", {});
  ClientConfig config = clientConfig(Fingerprint::Chrome120);
  GetParam().policy(config.certificates);
  std::string reason;
  // The empty body means that the connection is closed right after the handshake; the verdict on
  // the certificate is all that is tested.
  auto ec = withClient(config, server.port, {}, &reason);
  if (std::string(GetParam().error).empty()) {
    EXPECT_FALSE(ec) << reason;
  } else {
    EXPECT_EQ(ec, Errc::TlsFailure);
    EXPECT_NE(reason.find(GetParam().error), std::string::npos) << reason;
  }
}

// WrongPin leaves the name and CA valid, the same values with which ChainWithIpSan succeeds, so
// its failure shows that a good chain does not make up for a wrong pin.
INSTANTIATE_TEST_SUITE_P(
    Policies, CertificateChecks,
    ::testing::Values(
        CertRow{"PinForAnotherName",
                [](CertificatePolicy& p) {
                  // With the right pin, neither an unrelated name nor a missing CA file may
                  // matter: success here means that the pin alone decided.
                  p.pinSha256 = pki().pin("ec");
                  p.verifyName = "not-the-cert-name.invalid";
                  p.caFile = "/nonexistent";
                },
                ""},
        CertRow{"WrongPin", [](CertificatePolicy& p) { p.pinSha256 = pki().pin("rsa"); },
                "server cert SPKI does not match pinned fingerprint"},
        CertRow{"ChainWithIpSan", [](CertificatePolicy& p) { p.verifyName = "127.0.0.1"; }, ""},
        CertRow{"ChainWithDnsSan", [](CertificatePolicy& p) { p.verifyName = "server.test"; }, ""},
        CertRow{"ChainForTheCoverNameFails", [](CertificatePolicy& p) { p.verifyName = "cover.example.com"; },
                "certificate verify failed"},
        CertRow{"OtherIpFails", [](CertificatePolicy& p) { p.verifyName = "127.0.0.2"; }, "certificate verify failed"},
        CertRow{"SystemRootsRefuseTestCa", [](CertificatePolicy& p) { p.caFile.clear(); },
                "certificate verify failed"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(StreamCancellation, HandshakeDeadlineCancelsASilentServer) {
  using namespace asio::experimental::awaitable_operators;
  asio::io_context io;
  tcp::acceptor silent(io, {asio::ip::address_v4::loopback(), 0});
  tcp::socket held(io);
  // Accepts the connection and keeps it open in held without sending a byte, so the client waits
  // for a ServerHello that never comes.
  silent.async_accept(held, [](boost::system::error_code) {});
  Client client(clientConfig(Fingerprint::Chrome120), io);
  bool timedOut = false;
  asio::co_spawn(
      io,
      [&]() -> asio::awaitable<void> {
        co_await client.next_layer().async_connect(silent.local_endpoint(), asio::use_awaitable);
        asio::steady_timer deadline(io, std::chrono::milliseconds(50));
        // Whichever side finishes first cancels the other, but the operator returns only after
        // both have ended. A handshake that ignored cancellation would therefore hang io.run().
        // Index 1 is the timer; a handshake that failed early would give index 0, since as_tuple
        // makes its error an ordinary result.
        auto which = co_await (client.async_handshake(asio::experimental::as_tuple(asio::use_awaitable)) ||
                               deadline.async_wait(asio::use_awaitable));
        timedOut = which.index() == 1;
      },
      asio::detached);
  io.run();
  EXPECT_TRUE(timedOut);
}

}  // namespace
}  // namespace browsertls
