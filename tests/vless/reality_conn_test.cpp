#include <gtest/gtest.h>
#include <openssl/rand.h>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <thread>

#include "brelmvless/flow_dialer.h"
#include "brelmvless/reality_auth.h"
#include "reality_test_server.h"
#include "run_coroutine.h"
#include "tls_peers.h"

namespace brelmvless {
namespace BRELM_TEST_FILE {

namespace asio = boost::asio;
using asio::ip::tcp;
using namespace std::chrono_literals;
using testing::RealityTestServer;

constexpr const char* kUuid = "5b7e1c2d-8a94-4f03-b6e1-2c3d4e5f6a7b";
constexpr const char* kRefused =
    "reality: server did not return a Reality-signed certificate (auth/short_id/pub_key mismatch or non-Reality server)";

std::string hexOf(const std::vector<std::uint8_t>& b) {
  std::string s;
  char two[3];
  for (auto x : b) {
    std::snprintf(two, sizeof two, "%02x", x);
    s += two;
  }
  return s;
}

std::array<std::uint8_t, 32> randomKey() {
  std::array<std::uint8_t, 32> k{};
  RAND_bytes(k.data(), 32);
  return k;
}

// A TCP echo on loopback, one thread per connection.
class Echo {
 public:
  Echo() {
    m_thread = std::thread([this] {
      for (;;) {
        boost::system::error_code ec;
        auto s = std::make_unique<tcp::socket>(m_acceptor.accept(ec));
        if (ec) return;
        tcp::socket& peer = *s;
        m_peerSockets.push_back(std::move(s));
        m_peers.emplace_back([&peer] {
          char buf[16384];
          boost::system::error_code e;
          for (std::size_t n; (n = peer.read_some(asio::buffer(buf), e)) > 0 && !e;) {
            asio::write(peer, asio::buffer(buf, n), e);
          }
        });
      }
    });
  }
  ~Echo() {
    // A shut-down socket wakes the blocked accept or read; closing it alone would not.
    ::shutdown(m_acceptor.native_handle(), SHUT_RDWR);
    m_thread.join();
    // Every peer ends before its socket and the io_context go.
    for (auto& s : m_peerSockets) ::shutdown(s->native_handle(), SHUT_RDWR);
    for (auto& t : m_peers) t.join();
  }
  std::uint16_t port() const { return m_acceptor.local_endpoint().port(); }

 private:
  asio::io_context m_io;
  tcp::acceptor m_acceptor{m_io, {asio::ip::address_v4::loopback(), 0}};
  std::thread m_thread;
  std::vector<std::unique_ptr<tcp::socket>> m_peerSockets;
  std::vector<std::thread> m_peers;
};

// v2ray's plain VLESS inbound on loopback, the server our REALITY server relays to.
class V2rayVless {
 public:
  V2rayVless() : m_port(browsertls::test::freePort()) {
    std::ofstream(m_dir.path() / "v2ray.json")
        << R"({"log":{"loglevel":"warning"},"inbounds":[{"listen":"127.0.0.1","port":)" << m_port
        << R"(,"protocol":"vless","settings":{"clients":[{"id":")" << kUuid
        << R"("}],"decryption":"none"}}],"outbounds":[{"protocol":"freedom"}]})";
    m_process = std::make_unique<browsertls::test::ChildProcess>(
        std::vector<std::string>{"v2ray", "-config", (m_dir.path() / "v2ray.json").string()}, false);
    for (int i = 0; i < 100; ++i) {
      asio::io_context io;
      tcp::socket s(io);
      boost::system::error_code ec;
      s.connect({asio::ip::address_v4::loopback(), m_port}, ec);
      if (!ec) return;
      std::this_thread::sleep_for(50ms);
    }
    throw std::runtime_error("v2ray did not come up");
  }
  std::uint16_t port() const { return m_port; }

 private:
  brelm::testing::TempDir m_dir{"reality-v2ray"};
  std::uint16_t m_port;
  std::unique_ptr<browsertls::test::ChildProcess> m_process;
};

asio::awaitable<std::string> roundTrip(Connection& c, const std::string& text) {
  auto w = co_await c.writeAll(asio::buffer(text));
  if (!w) co_return "write: " + w.error().message();
  std::string got;
  std::vector<char> buf(65536);
  while (got.size() < text.size()) {
    auto r = co_await c.readSome(asio::buffer(buf));
    if (!r) co_return got + " (" + r.error().message() + ")";
    if (r.value() == 0) co_return got + " (eof)";
    got.append(buf.data(), r.value());
  }
  co_return got;
}

struct RealityRig {
  explicit RealityRig(std::uint16_t coverPort) {
    RealityTestServer::Settings s;
    s.privateKey = randomKey();
    s.shortIds = {{0xab, 0xcd, 0, 0, 0, 0, 0, 0}};
    s.coverAddress = "127.0.0.1";
    s.coverPort = coverPort;
    s.vlessAddress = "127.0.0.1";
    s.vlessPort = v2ray.port();
    server = std::make_unique<RealityTestServer>(s);
  }
  Config config() const {
    Config c;
    c.ServerAddress = "127.0.0.1";
    c.ServerPort = server->port();
    c.UUID = kUuid;
    c.RealityEnabled = true;
    c.RealityPubKey = server->publicKeyText();
    c.RealityShortID = "abcd";
    c.RealitySNI = "server.test";
    c.ConnectTimeout = 10;
    return c;
  }
  // Dials a flow and, when it stands, sends `text` and reads as many bytes back, all on one
  // I/O context; gives the dial's error or what came back.
  Result<std::string> dialAndEcho(const Config& c, const std::string& destination, const std::string& text) {
    auto handler = NewVLESSHandler(c);
    FlowDialer dialer(c, *handler.value());
    return ::brelmvless::testing::runCoroutine([&]() -> asio::awaitable<Result<std::string>> {
      auto conn = co_await dialer.dialVLESS("tcp", destination, 10s);
      if (!conn) co_return conn.error();
      auto got = co_await roundTrip(*conn.value(), text);
      conn.value()->close();
      co_return got;
    }());
  }

  V2rayVless v2ray;
  std::unique_ptr<RealityTestServer> server;
};

TEST(Reality, KeysShortIdsAndFingerprintNamesAreReadAsTheClientExpects) {
  struct IdCase {
    std::string text;
    std::vector<std::uint8_t> bytes;
    std::string error;
  };
  for (const auto& c : std::vector<IdCase>{
           {"", {}, ""},
           {"a", {0x0a}, ""},
           {"ABcd", {0xab, 0xcd}, ""},
           {"0123456789abcdef", {0x01, 0x23, 0x45, 0x67, 0x89, 0xab, 0xcd, 0xef}, ""},
           {"0123456789abcdef0", {}, "reality: short id '0123456789abcdef0' is >16 hex chars"},
           {"zz", {}, "reality: bad short id hex: "}}) {
    const auto r = parseShortID(c.text);
    if (c.error.empty()) {
      ASSERT_TRUE(r.ok()) << c.text << ": " << r.error().message();
      EXPECT_EQ(r.value(), c.bytes) << c.text;
    } else {
      ASSERT_FALSE(r.ok()) << c.text;
      EXPECT_EQ(r.error().message().rfind(c.error, 0), 0u) << r.error().message();
    }
  }
  // One key, two spellings; 31 and 33 bytes fail on their length.
  const std::string url = "q83vEjRWeJCrze8SNFZ4kKvN7xI0VniQq83vEjRWeJA";
  const std::string standard = "q83vEjRWeJCrze8SNFZ4kKvN7xI0VniQq83vEjRWeJA=";
  EXPECT_EQ(decodeRealityPublicKey(url).value(), decodeRealityPublicKey(standard).value());
  EXPECT_EQ(decodeRealityPublicKey("").error().message(), "reality: empty server public key");
  EXPECT_EQ(decodeRealityPublicKey("q83vEjRWeJCrze8SNFZ4kKvN7xI0VniQq83vEjRWeA").error().message(),
            "reality: pub key must be 32 bytes, got 31");
  EXPECT_EQ(decodeRealityPublicKey("q83vEjRWeJCrze8SNFZ4kKvN7xI0VniQq83vEjRWeJCr").error().message(),
            "reality: pub key must be 32 bytes, got 33");
  EXPECT_EQ(decodeRealityPublicKey("not base64!").error().message().rfind("reality: decode server pub key: ", 0), 0u);

  for (const auto& [name, valid] : std::vector<std::pair<std::string, bool>>{
           {"cover.lab.test", true}, {"www.example.com", true}, {"_dmarc.example", true}, {"a", true},
           {"", false}, {"host\r\nX-Injected: 1", false}, {std::string("nul\0name", 8), false}, {"two words", false},
           {"-lead.example", false}, {"trail-.example", false}, {"a..b", false}, {".a", false},
           {std::string(64, 'x') + ".example", false}, {std::string(254, 'a'), false}}) {
    EXPECT_EQ(isValidServerName(name), valid) << name;
  }

  using F = browsertls::Fingerprint;
  const std::vector<std::pair<std::string, F>> names = {
      {"", F::Chrome133},     {"chrome", F::Chrome133}, {"Chrome", F::Chrome133}, {"firefox", F::Firefox120},
      {"safari", F::Safari16}, {"ios", F::IOS14},       {"android", F::Android11}, {"edge", F::Edge85},
      {"360", F::Browser360}, {"qq", F::QQ11},          {"random", F::Randomized}, {"opera", F::Chrome133}};
  for (const auto& [name, fp] : names) EXPECT_EQ(getClientHelloID(name), fp) << name;
}

// The block sealed by the library opens with python3-cryptography's X25519, HKDF and AES-GCM.
TEST(Reality, TheSealedSessionIdOpensWithAnIndependentImplementation) {
  const auto serverPrivate = randomKey();
  std::uint8_t serverPublic[32];
  {
    EVP_PKEY* k = EVP_PKEY_new_raw_private_key(EVP_PKEY_X25519, nullptr, serverPrivate.data(), 32);
    std::size_t n = 32;
    EVP_PKEY_get_raw_public_key(k, serverPublic, &n);
    EVP_PKEY_free(k);
  }
  std::array<std::uint8_t, 32> pub{};
  std::copy(serverPublic, serverPublic + 32, pub.begin());
  auto hello = browsertls::ClientHello::build(
      browsertls::ClientHelloTemplate::forFingerprint(browsertls::Fingerprint::Chrome133), "www.example.com");
  const std::array<std::uint8_t, 8> shortId{0x01, 0x23, 0x45, 0x67, 0x89, 0xab, 0xcd, 0xef};
  auto authKey = sealSessionId(hello, pub, shortId, 0x6789abcd, "chrome");
  ASSERT_TRUE(authKey.ok()) << authKey.error().message();
  std::vector<std::uint8_t> clientPublic;
  for (const auto& s : hello.keyShares()) {
    if (s.group() == browsertls::kGroupX25519) clientPublic = s.publicKey();
  }
  const std::string command = std::string("python3 ") + REALITY_OPEN_TOOL + " " + hexOf(hello.marshal()) + " " +
                              hexOf(clientPublic) + " " +
                              hexOf(std::vector<std::uint8_t>(serverPrivate.begin(), serverPrivate.end()));
  FILE* p = ::popen(command.c_str(), "r");
  ASSERT_NE(p, nullptr);
  char line[512] = {};
  const bool read = std::fgets(line, sizeof line, p) != nullptr;
  EXPECT_EQ(::pclose(p), 0) << "python3-cryptography missing?";
  ASSERT_TRUE(read);
  EXPECT_EQ(std::string(line), hexOf(authKey.value()) + " 190c0800" + "6789abcd" + "0123456789abcdef\n");
}

TEST(Reality, AnAcceptedClientCarriesVlessToTheServerBehind) {
  auto cover = browsertls::test::startOpenSsl("ec", {"-www"});
  Echo echo;
  RealityRig rig(cover.port);
  for (const std::string fingerprint : {"", "firefox", "safari"}) {
    Config c = rig.config();
    c.RealityFingerprint = fingerprint;
    const std::string big(100000, 'r');
    auto echoed = rig.dialAndEcho(c, "127.0.0.1:" + std::to_string(echo.port()), big);
    ASSERT_TRUE(echoed.ok()) << fingerprint << ": " << echoed.error().message() << " / " << rig.server->lastRefusal();
    EXPECT_EQ(echoed.value(), big) << fingerprint;
  }
  EXPECT_EQ(rig.server->authenticated(), 3);
  EXPECT_EQ(rig.server->passedToCover(), 0);
}

// Each refusal completes an ordinary TLS handshake (with the cover site, or a TLS server that
// is no REALITY server at all) and sends no VLESS byte.
TEST(Reality, ClientsTheServerDoesNotKnowGetTheCoverSiteAndAreRefused) {
  struct Case {
    const char* what;
    void (*change)(Config&, std::uint16_t coverPort);
    int passedToCover;
  };
  const std::vector<Case> cases = {
      {"wrong public key", [](Config& c, std::uint16_t) { c.RealityPubKey = "q83vEjRWeJCrze8SNFZ4kKvN7xI0VniQq83vEjRWeJA"; }, 1},
      {"wrong short id", [](Config& c, std::uint16_t) { c.RealityShortID = "abce"; }, 1},
      {"a TLS server that is no REALITY server", [](Config& c, std::uint16_t cover) { c.ServerPort = cover; }, 0},
  };
  for (const auto& k : cases) {
    auto cover = browsertls::test::startOpenSsl("ec", {"-www"});
    RealityRig rig(cover.port);
    Config c = rig.config();
    k.change(c, cover.port);
    auto conn = rig.dialAndEcho(c, "127.0.0.1:9", "x");
    ASSERT_FALSE(conn.ok()) << k.what;
    EXPECT_EQ(conn.error().message(), std::string("dial server: Reality TLS handshake failed: ") + kRefused) << k.what;
    EXPECT_EQ(rig.server->passedToCover(), k.passedToCover) << k.what;
    EXPECT_EQ(rig.server->authenticated(), 0) << k.what;
    EXPECT_EQ(rig.server->vlessBytes(), 0) << k.what;
  }
}

TEST(Reality, AServerNameWithLineBreaksIsRefusedBeforeTheHello) {
  auto cover = browsertls::test::startOpenSsl("ec", {"-www"});
  RealityRig rig(cover.port);
  Config c = rig.config();
  c.RealitySNI = "cover.example\r\nHost: other";
  auto r = rig.dialAndEcho(c, "127.0.0.1:9", "x");
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error().message(), "dial server: Reality TLS handshake failed: reality: SNI is not a valid host name");
  EXPECT_EQ(rig.server->authenticated() + rig.server->passedToCover(), 0) << "nothing reached the server";
}

TEST(Reality, ARecordThatCannotHandshakeFailsBeforeAnyConnection) {
  Config c;
  c.ServerAddress = "127.0.0.1";
  c.ServerPort = 9;
  c.UUID = kUuid;
  c.RealityEnabled = true;
  c.RealityPubKey = "q83vEjRWeJCrze8SNFZ4kKvN7xI0VniQq83vEjRWeJA";
  c.RealityShortID = "abcd";
  // nothing listens on port 9: the TCP dial fails first
  auto handler = NewVLESSHandler(c);
  FlowDialer dialer(c, *handler.value());
  auto r = ::brelmvless::testing::runCoroutine(dialer.dialVLESS("tcp", "1.2.3.4:80", 5s));
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error().message().rfind("dial server: TCP dial failed: ", 0), 0u) << r.error().message();
}

}  // namespace BRELM_TEST_FILE
}  // namespace brelmvless
