/*
 * Checks the bytes a VLESSHandler puts before a flow and how it sends them. Handlers are made from
 * a Config, which is where the user id is parsed or refused; BuildRequestHeader then turns a
 * destination into bytes without touching a connection, and SendRequest writes those bytes to a
 * MemoryConnection and hands back a wrapped one for the replies. The sending tests keep a plain
 * pointer to the MemoryConnection to look at it after its owner has been passed on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "brelmvless/vless_handler.h"
#include "memory_connection.h"
#include "run_coroutine.h"

namespace brelmvless {
namespace BRELM_TEST_FILE {

using Bytes = std::vector<std::uint8_t>;
using testing::MemoryConnection;
using testing::runCoroutine;

const char* kUuid = "b831381d-6324-4d53-ad4f-8cda48b30811";
// Must stay the same id as the text above, since the expected headers are built from these bytes.
const Bytes kUuidBytes = {0xb8, 0x31, 0x38, 0x1d, 0x63, 0x24, 0x4d, 0x53,
                          0xad, 0x4f, 0x8c, 0xda, 0x48, 0xb3, 0x08, 0x11};

Bytes concat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

std::unique_ptr<VLESSHandler> handlerFor(const Config& config) {
  auto h = NewVLESSHandler(config);
  // An ASSERT cannot stand in a function that returns a value, so a refused config is recorded
  // with its message by EXPECT.
  EXPECT_TRUE(h.ok()) << h.error().message();
  return std::move(h.value());
}

struct HeaderCase {
  std::string name;
  std::string host;
  std::uint16_t port;
  std::uint8_t command;
  Bytes address;  // type byte and address
};

TEST(VlessHandler, HeaderBytesFollowTheDestination) {
  Config config;
  config.UUID = kUuid;
  const auto handler = handlerFor(config);
  const std::string name = "srv.lab.test";
  // A name goes out as type 2, one length byte and its characters: 2, 12 and the twelve bytes of
  // the name here.
  Bytes domain = {2, static_cast<std::uint8_t>(name.size())};
  domain.insert(domain.end(), name.begin(), name.end());
  // An IPv4-mapped IPv6 address must leave as type 1 with four bytes, not as type 3 with sixteen.
  const std::vector<HeaderCase> cases = {
      {"ipv4", "192.0.2.10", 443, kCommandTcp, {1, 192, 0, 2, 10}},
      {"ipv4-mapped ipv6", "::ffff:10.0.0.1", 80, kCommandTcp, {1, 10, 0, 0, 1}},
      {"ipv6", "2001:db8::1", 53, kCommandUdp, {3, 0x20, 0x01, 0x0d, 0xb8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}},
      {"domain", name, 8080, kCommandTcp, domain},
  };
  for (const auto& c : cases) {
    auto header = handler->BuildRequestHeader(c.host, c.port, c.command);
    ASSERT_TRUE(header.ok()) << c.name;
    // Version 0, the user id, an addons length of 0, the command, then the port with its high byte
    // first: 443 gives 01 bb and 8080 gives 1f 90.
    const Bytes expected = concat({{0}, kUuidBytes, {0, c.command, static_cast<std::uint8_t>(c.port >> 8),
                                                     static_cast<std::uint8_t>(c.port)},
                                   c.address});
    EXPECT_EQ(header.value(), expected) << c.name;
  }
}

TEST(VlessHandler, RefusesANameLongerThanTheLengthByteBeforeWriting) {
  Config config;
  config.UUID = kUuid;
  const auto handler = handlerFor(config);
  // One byte holds the name's length, so 255 is the longest that fits and 256 would wrap to 0.
  EXPECT_TRUE(handler->BuildRequestHeader(std::string(255, 'a'), 80, kCommandTcp).ok());
  const auto header = handler->BuildRequestHeader(std::string(256, 'a'), 80, kCommandTcp);
  ASSERT_FALSE(header.ok());
  EXPECT_EQ(header.error().message(), "destination name too long: 256 bytes (at most 255)");

  std::unique_ptr<Connection> conn = std::make_unique<MemoryConnection>();
  // Read again after the refused send, so the connection must still be alive then, with nothing
  // written to it.
  auto* memory = static_cast<MemoryConnection*>(conn.get());
  auto sent = runCoroutine(handler->SendRequest(conn, std::string(256, 'a'), 80, kCommandTcp));
  ASSERT_FALSE(sent.ok());
  EXPECT_TRUE(memory->writes.empty());
  EXPECT_FALSE(handler->initialized());
}

TEST(VlessHandler, VisionFlowAddsTheFlowAddon) {
  Config config;
  config.UUID = kUuid;
  config.Flow = "xtls-rprx-vision";
  config.RealityEnabled = true;
  const std::string flow = "xtls-rprx-vision";
  const Bytes expected =
      concat({{0}, kUuidBytes, {0x12, 0x0A, 0x10}, Bytes(flow.begin(), flow.end()), {1, 0x01, 0xBB, 1, 1, 2, 3, 4}});
  EXPECT_EQ(handlerFor(config)->BuildRequestHeader("1.2.3.4", 443, kCommandTcp).value(), expected);

  // Vision runs only inside TLS and only for TCP: a server refuses the flow on anything else.
  EXPECT_EQ(handlerFor(config)->BuildRequestHeader("1.2.3.4", 53, kCommandUdp).value()[17], 0);
  Config plain = config;
  plain.RealityEnabled = false;
  EXPECT_EQ(handlerFor(plain)->BuildRequestHeader("1.2.3.4", 443, kCommandTcp).value()[17], 0);

  config.Flow = "xtls-rprx-direct";  // another flow name: no addons in the header
  const auto header = handlerFor(config)->BuildRequestHeader("1.2.3.4", 443, kCommandTcp).value();
  EXPECT_EQ(header[17], 0);
  // Version, user id, addons length, command, port, address type and IPv4 address: 26 bytes with
  // no room for an addon.
  EXPECT_EQ(header.size(), 1u + 16 + 1 + 1 + 2 + 1 + 4);
}

TEST(VlessHandler, EveryUuidFormGivesTheSameBytes) {
  // Upper case, braces, a urn prefix in either case and bare hex digits are all accepted, and must
  // not change the bytes sent.
  for (const std::string& text : {std::string(kUuid), std::string("B831381D-6324-4D53-AD4F-8CDA48B30811"),
                                 "{" + std::string(kUuid) + "}", "urn:uuid:" + std::string(kUuid),
                                 "URN:UUID:" + std::string(kUuid), std::string("b831381d63244d53ad4f8cda48b30811")}) {
    Config config;
    config.UUID = text;
    auto h = NewVLESSHandler(config);
    ASSERT_TRUE(h.ok()) << text;
    EXPECT_EQ(Bytes(h.value()->uuid().begin(), h.value()->uuid().end()), kUuidBytes) << text;
  }
}

TEST(VlessHandler, RefusesUuidTextsThatDoNotParse) {
  // The message tells which check refused the text. Lengths 0 and 35 fit no form; the next two
  // have the right 36 characters but a bad digit or separator; the last has the 45 of the urn form
  // and fails on its prefix.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", "invalid VLESS UUID: invalid UUID length: 0"},
      {"b831381d-6324-4d53-ad4f-8cda48b3081", "invalid VLESS UUID: invalid UUID length: 35"},
      {"b831381d-6324-4d53-ad4f-8cda48b3081g", "invalid VLESS UUID: invalid UUID format"},
      {"b831381d+6324-4d53-ad4f-8cda48b30811", "invalid VLESS UUID: invalid UUID format"},
      {"urn:uxid:b831381d-6324-4d53-ad4f-8cda48b30811", "invalid VLESS UUID: invalid urn prefix: \"urn:uxid:\""},
  };
  for (const auto& [text, message] : cases) {
    Config config;
    config.UUID = text;
    auto h = NewVLESSHandler(config);
    ASSERT_FALSE(h.ok()) << text;
    EXPECT_EQ(h.error().message(), message);
  }
}

TEST(VlessHandler, SendRequestWritesTheHeaderAloneAndWrapsTheConnection) {
  Config config;
  config.UUID = kUuid;
  auto handler = handlerFor(config);
  auto owned = std::make_unique<MemoryConnection>();
  auto* memory = owned.get();
  // The server's reply starts with a version byte and an addons length of 0; the wrapped
  // connection must strip both, so that the caller reads "hi" alone.
  memory->reads = {{0, 0, 'h', 'i'}};
  // SendRequest takes the caller's unique_ptr by reference, so it needs a variable of exactly this
  // type.
  std::unique_ptr<Connection> conn = std::move(owned);
  auto wrapped = runCoroutine(handler->SendRequest(conn, "192.0.2.10", 443, kCommandTcp));
  ASSERT_TRUE(wrapped.ok());
  // The header goes out during SendRequest itself and does not wait for the flow's first data.
  ASSERT_EQ(memory->writes.size(), 1u);
  EXPECT_EQ(memory->writes[0], handler->BuildRequestHeader("192.0.2.10", 443, kCommandTcp).value());
  EXPECT_TRUE(handler->initialized());
  char data[8];
  auto n = runCoroutine(wrapped.value()->readSome(boost::asio::buffer(data)));
  ASSERT_TRUE(n.ok());
  EXPECT_EQ(std::string(data, n.value()), "hi");
}

TEST(VlessHandler, AWriteFailureLeavesTheConnectionWithTheCaller) {
  Config config;
  config.UUID = kUuid;
  auto handler = handlerFor(config);
  auto owned = std::make_unique<MemoryConnection>();
  // Set before the connection is moved into `conn`, while its own type is still at hand.
  owned->writeFailure = "broken pipe";
  std::unique_ptr<Connection> conn = std::move(owned);
  auto sent = runCoroutine(handler->SendRequest(conn, "192.0.2.10", 443, kCommandTcp));
  ASSERT_FALSE(sent.ok());
  EXPECT_EQ(sent.error().message(), "failed to send VLESS request: broken pipe");
  // The caller still owns the connection after the failure and decides what becomes of it.
  EXPECT_NE(conn, nullptr);
}

}  // namespace BRELM_TEST_FILE
}  // namespace brelmvless
