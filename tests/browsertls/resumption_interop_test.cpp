#include <gtest/gtest.h>

#include <boost/asio/write.hpp>

#include "browsertls/client_engine.h"
#include "browsertls/session_cache.h"
#include "hello_capture.h"
#include "tls_peers.h"

// Resumption as the browsers do it: a later connection to the same server offers the ticket an
// earlier one got (TLS 1.3: its PSK extension last, bound by the binder; TLS 1.2: in
// session_ticket), and OpenSSL's s_server, which issues tickets, takes it.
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

struct ResumptionRow {
  const char* name;
  Fingerprint fp;
  const char* version;  // s_server's version option
};

class Resumption : public ::testing::TestWithParam<ResumptionRow> {};

TEST_P(Resumption, TheNextConnectionOffersTheTicketAndTheServerTakesIt) {
  const ResumptionRow& row = GetParam();
  const bool tls13 = std::string(row.version) == "-tls1_3";
  Server server = startOpenSsl("ec", {"-naccept", "4"}, false, row.version);
  SessionCache cache;
  const Outcome first = connectOnce(server, row.fp, cache);
  EXPECT_FALSE(first.resumed);
  EXPECT_EQ(first.certificates, 1u);
  EXPECT_GE(first.tickets, 1u);
  EXPECT_EQ(std::count(first.helloExtensions.begin(), first.helloExtensions.end(), 0x0029), 0);
  EXPECT_EQ(cache.servers(), 1u);

  const Outcome second = connectOnce(server, row.fp, cache);
  EXPECT_TRUE(second.resumed);
  EXPECT_EQ(second.certificates, 0u);
  ASSERT_FALSE(second.helloExtensions.empty());
  if (tls13) {
    EXPECT_EQ(second.helloExtensions.back(), 0x0029) << "pre_shared_key goes last";
  } else {
    // The session goes on with the ticket the server renewed, or with the same one.
    EXPECT_TRUE(connectOnce(server, row.fp, cache).resumed) << "third connection";
  }

  // The same server judged by another name is another entry: nothing to offer it.
  const Outcome other = connectOnce(server, row.fp, cache, "server.test");
  EXPECT_FALSE(other.resumed);
  EXPECT_EQ(other.certificates, 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Browsers, Resumption,
    ::testing::Values(ResumptionRow{"Chrome133Tls13", Fingerprint::Chrome133, "-tls1_3"},
                      ResumptionRow{"Chrome120Tls13", Fingerprint::Chrome120, "-tls1_3"},
                      ResumptionRow{"Firefox120Tls13", Fingerprint::Firefox120, "-tls1_3"},
                      ResumptionRow{"Safari16Tls13", Fingerprint::Safari16, "-tls1_3"},
                      ResumptionRow{"Chrome133Tls12", Fingerprint::Chrome133, "-tls1_2"},
                      ResumptionRow{"Firefox120Tls12", Fingerprint::Firefox120, "-tls1_2"},
                      ResumptionRow{"Browser360Tls12", Fingerprint::Browser360, "-tls1_2"}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace BRELM_TEST_FILE
}  // namespace browsertls
