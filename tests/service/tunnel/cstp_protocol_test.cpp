#include <gtest/gtest.h>

#include <boost/beast/http/fields.hpp>

#include <string>
#include <utility>
#include <vector>

#include "cstp_golden_frames.h"
#include "internal/tunnel/cstp_frame_parser.h"
#include "internal/tunnel/cstp_handshake.h"

namespace brelmvpn::tunnel {
namespace BRELM_TEST_FILE {

using golden::Bytes;

Bytes cat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

BrelmConnectConfig config() {
  BrelmConnectConfig c;
  c.ServerEndpoint = "vpn.example.net";
  c.Password = "sess-123";
  return c;
}

TEST(CSTPConnectRequest, IsWrittenByteForByteWithoutOfferingCompression) {
  auto request = buildCSTPConnectRequest(config(), "Mozilla/5.0 Test");
  ASSERT_TRUE(request);
  EXPECT_EQ(*request,
            "CONNECT /CSCOSSLC/tunnel HTTP/1.1\r\n"
            "Host: vpn.example.net\r\n"
            "User-Agent: Mozilla/5.0 Test\r\n"
            "Cookie: webvpn=sess-123\r\n"
            "X-CSTP-Version: 1\r\n"
            "X-CSTP-Hostname: BrelmVPN-Client\r\n"
            "X-CSTP-MTU: 1406\r\n"
            "X-CSTP-Address-Type4: ipv4\r\n"
            "X-CSTP-Full-IPv4-Capability: true\r\n"
            "\r\n");
  auto v6 = config();
  v6.IPv6Enabled = true;
  request = buildCSTPConnectRequest(v6, "UA");
  ASSERT_TRUE(request);
  EXPECT_NE(request->find("X-CSTP-Full-IPv4-Capability: true\r\nX-CSTP-Address-Type6: ipv6\r\n"
                          "X-CSTP-Full-IPv6-Capability: true\r\n\r\n"),
            std::string::npos);
}

TEST(CSTPConnectRequest, RefusesSettingsThatWouldAddHeaders) {
  const std::vector<std::pair<std::string, std::string>> rows = {
      {"cookie", "Cookie"}, {"host", "Host"}, {"agent", "User-Agent"}};
  for (const auto& [field, name] : rows) {
    auto c = config();
    std::string agent = "UA";
    if (field == "cookie") c.Password = "x\r\nX-Evil: 1";
    if (field == "host") c.ServerEndpoint = "a\nb";
    if (field == "agent") agent = "UA\r";
    auto request = buildCSTPConnectRequest(c, agent);
    ASSERT_FALSE(request) << field;
    EXPECT_EQ(request.error().message(), "the " + name + " value holds a line break");
  }
}

CSTPTunnelParams expect(std::string ip, std::int64_t mtu, std::vector<std::string> dns = {}, std::string session = {},
                        std::chrono::seconds keepalive = {}, std::chrono::seconds dpd = {}) {
  return {std::move(ip), mtu, std::move(dns), std::move(session), keepalive, dpd};
}

struct HeaderRow {
  const char* name;
  std::vector<std::pair<std::string, std::string>> headers;
  CSTPTunnelParams expected;
};

TEST(CSTPHeaders, TableOfAnswers) {
  using std::chrono::seconds;
  const std::vector<HeaderRow> rows = {
      {"address-ip4 wins", {{"X-CSTP-Address", "10.0.0.5"}, {"X-CSTP-Address-IP4", "10.0.0.6"}}, expect("10.0.0.6", 1406)},
      {"empty ip4 keeps address", {{"X-CSTP-Address", "10.0.0.5/24"}, {"X-CSTP-Address-IP4", ""}}, expect("10.0.0.5/24", 1406)},
      {"names in any case", {{"x-cstp-address", "10.1.0.2"}, {"X-Cstp-Mtu", "1300"}}, expect("10.1.0.2", 1300)},
      {"leading number of mtu", {{"X-CSTP-MTU", "1399 bytes"}}, expect("", 1399)},
      {"unreadable mtu", {{"X-CSTP-MTU", "big"}}, expect("", 1406)},
      {"negative mtu stays", {{"X-CSTP-MTU", "-5"}}, expect("", -5)},
      {"first value counts", {{"X-CSTP-MTU", "1200"}, {"X-CSTP-MTU", "1300"}}, expect("", 1200)},
      {"dns order",
       {{"X-CSTP-DNS-Secondary", "10.0.0.3"}, {"X-CSTP-DNS", "10.0.0.1"}, {"X-CSTP-DNS-Primary", "10.0.0.2"}},
       expect("", 1406, {"10.0.0.1", "10.0.0.2", "10.0.0.3"})},
      {"empty dns skipped", {{"X-CSTP-DNS", ""}, {"X-CSTP-DNS-Primary", "1.1.1.1"}}, expect("", 1406, {"1.1.1.1"})},
      {"session and timers",
       {{"X-CSTP-Session-ID", "abc"}, {"X-CSTP-DPD", "45"}, {"X-CSTP-Keepalive", "15"}},
       expect("", 1406, {}, "abc", seconds(15), seconds(45))},
      {"zero and negative timers ignored", {{"X-CSTP-DPD", "0"}, {"X-CSTP-Keepalive", "-3"}}, expect("", 1406)},
      {"netmask is not read", {{"X-CSTP-Address", "10.0.0.9"}, {"X-CSTP-Netmask", "255.255.255.0"}}, expect("10.0.0.9", 1406)},
  };
  for (const auto& row : rows) {
    boost::beast::http::fields fields;
    for (const auto& [n, v] : row.headers) fields.insert(n, v);
    CSTPTunnelParams params;
    parseCSTPHeaders(fields, params);
    EXPECT_EQ(params, row.expected) << row.name;
  }
}

TEST(CSTPHeaders, KeepaliveIntervalFollowsTheDPDAnnouncement) {
  using std::chrono::seconds;
  EXPECT_EQ(cstpKeepaliveInterval(seconds(45)), seconds(20));
  EXPECT_EQ(cstpKeepaliveInterval(seconds(10)), seconds(10));
  EXPECT_EQ(cstpKeepaliveInterval(seconds(30)), seconds(30));
  EXPECT_EQ(cstpKeepaliveInterval(seconds(0)), seconds(20));
}

TEST(CSTPFrames, EncodeMatchesTheGoldenLayout) {
  EXPECT_EQ(encodeCSTPFrame(kCSTPData, golden::kIPv4Header.data(), golden::kIPv4Header.size()), golden::kDataFrame);
  EXPECT_EQ(encodeCSTPFrame(kCSTPBrelmDPDRequest, nullptr, 0), golden::kBrelmDPDRequest);
  EXPECT_EQ(encodeCSTPFrame(kCSTPBrelmDPDResponse, nullptr, 0), golden::kBrelmDPDResponse);
  EXPECT_EQ(encodeCSTPFrame(kCSTPDPDResponse, nullptr, 0), golden::kDPDResponse);
  EXPECT_EQ(encodeCSTPFrame(kCSTPKeepalive, nullptr, 0), golden::kKeepalive);
}

struct ParseRow {
  const char* name;
  Bytes input;
  std::vector<CSTPItem> items;
  std::string error;  // empty: the stream goes on
};

std::vector<ParseRow> parseRows() {
  const Bytes four = {1, 2, 3, 4};
  const Bytes v6 = [] {
    Bytes p(44, 0);
    p[0] = 0x60;
    p[5] = 4;  // payload length 4
    return p;
  }();
  return {
      {"data frame", golden::kDataFrame, {{golden::kIPv4Header, 0}}, ""},
      {"dpd request answered", golden::kDPDRequest, {{{}, kCSTPDPDResponse}}, ""},
      {"brelm dpd request answered", golden::kBrelmDPDRequest, {{{}, kCSTPBrelmDPDResponse}}, ""},
      {"responses and keepalive ignored",
       cat({golden::kBrelmDPDResponse, golden::kDPDResponse, golden::kKeepalive, {'S', 'T', 'F', 1, 0, 0, 0, 0}}),
       {{}, {}, {}, {}},
       ""},
      {"unknown control type ignored", {'S', 'T', 'F', 9, 0x09, 7, 0, 0}, {{}}, ""},
      {"disconnect frame", golden::kDisconnect, {}, "server disconnected"},
      {"type 5 with payload is a packet", cat({{'S', 'T', 'F', 1, 0x05, 0, 0, 4}, four}), {{four, 0}}, ""},
      {"compressed frame dropped", cat({{'S', 'T', 'F', 1, 0x08, 0, 0, 4}, four, golden::kDataFrame}),
       {{}, {golden::kIPv4Header, 0}}, ""},
      {"bad magic", {0x53, 0x54, 0x58, 1, 0, 0, 0, 0}, {}, "invalid CSTP magic: [83 84 88]"},
      {"bare ipv4 packet", golden::kIPv4Header, {{golden::kIPv4Header, 0}}, ""},
      {"bare ipv4 too short", {0x45, 0, 0, 19}, {}, "invalid IPv4 total length: 19"},
      {"bare ipv6 packet", v6, {{v6, 0}}, ""},
      {"bare dpd bytes", {0x01, 0x03}, {{{}, kCSTPBrelmDPDResponse}, {{}, kCSTPDPDResponse}}, ""},
      {"bare ignored bytes", {0x00, 0x02, 0x04, 0x07, 0x06, 0x0f}, {{}, {}, {}, {}, {}, {}}, ""},
      {"bare disconnect", {0x07, 0x05, 0x01}, {{}}, "server disconnected"},
      {"unknown first byte", {0x20}, {}, "unknown packet type: first byte 0x20"},
      {"items before an error are kept", cat({golden::kDataFrame, {0xff}}), {{golden::kIPv4Header, 0}},
       "unknown packet type: first byte 0xff"},
  };
}

TEST(CSTPFrames, ParserTable) {
  for (const auto& row : parseRows()) {
    CSTPFrameParser parser;
    std::vector<CSTPItem> items;
    auto fed = parser.feed(row.input.data(), row.input.size(), items);
    EXPECT_EQ(items, row.items) << row.name;
    EXPECT_EQ(fed ? std::string() : fed.error().message(), row.error) << row.name;
  }
}

TEST(CSTPFrames, AnySplitOfTheStreamGivesTheSameItems) {
  for (const auto& row : parseRows()) {
    CSTPFrameParser parser;
    std::vector<CSTPItem> items;
    std::string error;
    for (std::uint8_t b : row.input) {
      if (auto fed = parser.feed(&b, 1, items); !fed) {
        error = fed.error().message();
        break;
      }
    }
    EXPECT_EQ(items, row.items) << row.name;
    EXPECT_EQ(error, row.error) << row.name;
  }
}

TEST(CSTPFrames, RawModeIsSetByTheFirstUnframedPacket) {
  CSTPFrameParser parser;
  std::vector<CSTPItem> items;
  ASSERT_TRUE(parser.feed(golden::kDataFrame.data(), golden::kDataFrame.size(), items));
  EXPECT_FALSE(parser.rawIPMode());
  ASSERT_TRUE(parser.feed(golden::kIPv4Header.data(), golden::kIPv4Header.size(), items));
  EXPECT_TRUE(parser.rawIPMode());
}

TEST(CSTPFrames, AFailedStreamStaysFailed) {
  CSTPFrameParser parser;
  std::vector<CSTPItem> items;
  const std::uint8_t bad = 0x20;
  ASSERT_FALSE(parser.feed(&bad, 1, items));
  EXPECT_FALSE(parser.feed(golden::kDataFrame.data(), golden::kDataFrame.size(), items));
  EXPECT_TRUE(items.empty());
}

}  // namespace BRELM_TEST_FILE
}  // namespace brelmvpn::tunnel
