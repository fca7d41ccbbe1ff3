#include <gtest/gtest.h>

#include <boost/asio/write.hpp>

#include "browsertls/client_engine.h"
#include "browsertls/session_cache.h"
#include "hello_capture.h"
#include "tls_peers.h"

// Resumption as the browsers do it: a later connection to the same server offers the TLS 1.3
// ticket an earlier one got (its PSK extension last, bound by the binder), and OpenSSL's
// s_server, which issues tickets, takes it.
namespace browsertls {
namespace BRELM_TEST_FILE {

using namespace test;

struct Outcome {
  bool resumed = false;
  size_t certificates = 0;
  size_t tickets = 0;
  std::vector<uint16_t> helloExtensions;
};

// One connection: a line each way, so the tickets that follow the handshake are read.
Outcome connectOnce(Server& server, Fingerprint fp, SessionCache& cache, const std::string& verifyName = "127.0.0.1") {
  ClientConfig config = clientConfig(fp, verifyName);
  config.sessions = &cache;
  Outcome out;
  std::string reason;
  auto ec = withClient(std::move(config), server.port, [&](Client& c) -> asio::awaitable<void> {
    out.resumed = c.engine().resumed();
    out.certificates = c.engine().peerCertificates().size();
    const Bytes hello = c.engine().hello().marshal();
    Bytes record = {0x16, 3, 1, static_cast<uint8_t>(hello.size() >> 8), static_cast<uint8_t>(hello.size())};
    record.insert(record.end(), hello.begin(), hello.end());
    out.helloExtensions = parseHello(record).extensionTypes;
    co_await asio::async_write(c, asio::buffer(std::string("ping\n")), asio::use_awaitable);
    EXPECT_TRUE(server.process->waitFor("ping"));
    server.process->send("pong\n");
    EXPECT_EQ(co_await readLine(c), "pong\n");
    out.tickets = c.engine().ticketsReceived();
  }, &reason);
  EXPECT_FALSE(ec) << reason;
  return out;
}

class Resumption : public ::testing::TestWithParam<Fingerprint> {};

TEST_P(Resumption, TheNextConnectionOffersTheTicketAndTheServerTakesIt) {
  Server server = startOpenSsl("ec", {"-naccept", "3"});
  SessionCache cache;
  const Outcome first = connectOnce(server, GetParam(), cache);
  EXPECT_FALSE(first.resumed);
  EXPECT_EQ(first.certificates, 1u);
  EXPECT_GE(first.tickets, 1u);
  EXPECT_EQ(std::count(first.helloExtensions.begin(), first.helloExtensions.end(), 0x0029), 0);
  EXPECT_EQ(cache.servers(), 1u);

  const Outcome second = connectOnce(server, GetParam(), cache);
  EXPECT_TRUE(second.resumed);
  EXPECT_EQ(second.certificates, 0u);
  ASSERT_FALSE(second.helloExtensions.empty());
  EXPECT_EQ(second.helloExtensions.back(), 0x0029) << "pre_shared_key goes last";

  // The same server judged by another name is another entry: nothing to offer it.
  const Outcome other = connectOnce(server, GetParam(), cache, "server.test");
  EXPECT_FALSE(other.resumed);
  EXPECT_EQ(other.certificates, 1u);
}

INSTANTIATE_TEST_SUITE_P(Browsers, Resumption,
                         ::testing::Values(Fingerprint::Chrome133, Fingerprint::Chrome120, Fingerprint::Firefox120,
                                           Fingerprint::Safari16),
                         [](const auto& p) { return testName(fingerprintName(p.param)); });

}  // namespace BRELM_TEST_FILE
}  // namespace browsertls
