#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "brelmvless/vless_handler.h"
#include "memory_connection.h"
#include "run_coroutine.h"

namespace brelmvless {
namespace BRELM_TEST_FILE {

using Bytes = std::vector<std::uint8_t>;

struct Case {
  std::string name;
  std::deque<Bytes> reads;
  std::string data;   // what the first read gives
  std::string error;  // or how it fails
};

TEST(VlessReadConn, TheFirstReadRemovesTheResponseHeader) {
  const std::vector<Case> cases = {
      {"no addons", {{0, 0, 'd', 'a', 't', 'a'}}, "data", ""},
      {"addons dropped", {{0, 3, 9, 9, 9, 'd'}}, "d", ""},
      {"header in pieces", {{0}, {0}, {'x'}}, "x", ""},
      {"other version", {{1, 7, 'x'}}, "", "unexpected VLESS response version: got 0x01 (want 0x00), addonLen=0x07"},
      {"server closed at once", {}, "", "read VLESS response header (got 0 bytes, first=0x): EOF"},
      {"header cut short", {{0}}, "", "read VLESS response header (got 1 bytes, first=0x00): EOF"},
      {"addons cut short", {{0, 5, 1, 2}}, "", "read VLESS response addon (5 bytes): EOF"},
  };
  for (const auto& c : cases) {
    auto inner = std::make_unique<testing::MemoryConnection>();
    inner->reads = c.reads;
    auto conn = WrapReadConn(std::move(inner));
    char buffer[16];
    auto n = testing::runCoroutine(conn->readSome(boost::asio::buffer(buffer)));
    if (c.error.empty()) {
      ASSERT_TRUE(n.ok()) << c.name << ": " << n.error().message();
      EXPECT_EQ(std::string(buffer, n.value()), c.data) << c.name;
    } else {
      ASSERT_FALSE(n.ok()) << c.name;
      EXPECT_EQ(n.error().message(), c.error) << c.name;
    }
  }
}

TEST(VlessReadConn, LaterReadsGiveTheFlowsBytesUnchanged) {
  auto inner = std::make_unique<testing::MemoryConnection>();
  inner->reads = {{0, 0, 'a'}, {0, 0, 'b'}};
  auto* memory = inner.get();
  auto conn = WrapReadConn(std::move(inner));
  char buffer[8];
  EXPECT_EQ(testing::runCoroutine(conn->readSome(boost::asio::buffer(buffer))).value(), 1u);
  EXPECT_EQ(testing::runCoroutine(conn->readSome(boost::asio::buffer(buffer))).value(), 3u);
  EXPECT_EQ(std::string(buffer, 3), std::string("\0\0b", 3));
  EXPECT_EQ(testing::runCoroutine(conn->readSome(boost::asio::buffer(buffer))).value(), 0u);  // the end
  conn->close();
  EXPECT_EQ(memory->closes, 1);
}

}  // namespace BRELM_TEST_FILE
}  // namespace brelmvless
