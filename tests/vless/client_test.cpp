/*
 * Tests the client's states and error texts around Start and Stop, and how Config maps to and from
 * JSON. The fixture collects the library's log lines, so a test can compare the returned error,
 * the stored one and the logged one.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "brelmvless/client.h"
#include "brelmvless/log.h"

namespace brelmvless {
namespace BRELM_TEST_FILE {

class ClientTest : public ::testing::Test {
 protected:
  ClientTest() {
    setLogSink([this](std::string_view line) { lines.emplace_back(line); });
  }
  // The sink holds `this`, so it is taken off here, before the members and with them `lines` are
  // destroyed.
  ~ClientTest() override { setLogSink(nullptr); }

  static Config record(std::int64_t fd, const std::string& uuid = "b831381d-6324-4d53-ad4f-8cda48b30811") {
    Config c;
    c.ServerAddress = "10.250.0.1";
    c.ServerPort = 2096;
    c.UUID = uuid;
    c.TunFD = fd;
    return c;
  }

  std::vector<std::string> lines;
};

TEST_F(ClientTest, StartFailsAtOnceOnWhatCannotWorkAndStaysFailedUntilStop) {
  struct Case {
    Config config;
    std::string error;
  };
  // The second record has a positive descriptor, so its start gets past that check and fails on
  // the UUID; "not-a-uuid" has 10 characters, the length in the message.
  const std::vector<Case> cases = {
      {record(0), "invalid TUN FD: 0"},
      {record(7, "not-a-uuid"), "failed to create VLESS handler: invalid VLESS UUID: invalid UUID length: 10"},
  };
  for (const auto& c : cases) {
    auto client = NewClient(c.config);
    EXPECT_EQ(client->GetState(), Client::idle);
    const auto started = client->Start();
    ASSERT_FALSE(started.ok());
    EXPECT_EQ(started.error().message(), c.error);
    EXPECT_EQ(client->GetState(), Client::error);
    EXPECT_EQ(client->getError(), c.error);
    EXPECT_EQ(lines.back(), "[brelmvless] Error: " + c.error);
    // A failed start still occupies the client: another Start is refused until Stop brings it back
    // to idle.
    EXPECT_EQ(client->Start().error().message(), "client already running");
    EXPECT_TRUE(client->Stop().ok());
    EXPECT_EQ(client->GetState(), Client::idle);
  }
}

TEST_F(ClientTest, StopWithoutStartClosesNothingAndCanRepeat) {
  auto client = NewClient(record(7));
  EXPECT_TRUE(client->Stop().ok());
  EXPECT_TRUE(client->Stop().ok());
  EXPECT_EQ(client->GetState(), Client::idle);
  // Comparing the whole list also shows that creating the client logs nothing and that each Stop
  // logs one line.
  EXPECT_EQ(lines, (std::vector<std::string>{"[brelmvless] Client stopped", "[brelmvless] Client stopped"}));
  EXPECT_TRUE(client->SetTunFD(9).ok());
}

TEST(Config, ReadsAndWritesItsJsonKeys) {
  const auto j = nlohmann::json::parse(
      R"({"serverAddress":"10.250.0.1","serverPort":2096,"uuid":"u","tunFd":7,"tunMtu":1420,"realitySNI":"sni",)"
      R"("realityShortId":"ab","domainFrontCdn":"cdn","dnsOverHttps":true,"connectTimeout":5})");
  const Config c = j.get<Config>();
  EXPECT_EQ(c.ServerAddress, "10.250.0.1");
  EXPECT_EQ(c.ServerPort, 2096);
  EXPECT_EQ(c.TunFD, 7);
  EXPECT_EQ(c.RealitySNI, "sni");
  EXPECT_EQ(c.RealityShortID, "ab");
  EXPECT_EQ(c.DomainFrontCDN, "cdn");
  EXPECT_TRUE(c.DNSOverHTTPS);
  EXPECT_EQ(c.ConnectTimeout, 5);
  EXPECT_TRUE(c.Transport.empty());
  const nlohmann::json back = c;
  // Ten keys were read but 39 are written, since fields left at their defaults, such as
  // certSpkiSha256, are written too.
  EXPECT_EQ(back.size(), 39u);
  EXPECT_TRUE(back.contains("certSpkiSha256"));
  EXPECT_EQ(back.at("tunMtu"), 1420);
  EXPECT_EQ(back.get<Config>().UUID, "u");
  EXPECT_EQ(Config{}.effectiveMtu(), 1500);
  // A number given as a string is not converted, even when it holds only digits; reading the
  // record throws.
  EXPECT_THROW(nlohmann::json::parse(R"({"serverPort":"2096"})").get<Config>(), nlohmann::json::exception);
}

}  // namespace BRELM_TEST_FILE
}  // namespace brelmvless
