/*
 * Holds the server's frame writer and header reader to shared golden bytes, so both ends of the
 * tunnel agree on the format.
 */
#include <gtest/gtest.h>

#include "cstp_golden_frames.h"
#include "tunnel/cstp_frame.h"

namespace brelmvpn::devserver {
namespace BRELM_TEST_FILE {

TEST(CstpFrame, TheServerWritesTheSameBytesAsTheClientReads) {
  EXPECT_EQ(cstpFrame(0x00, golden::kIPv4Header.data(), golden::kIPv4Header.size()), golden::kDataFrame);
  // A null payload is fine with length 0; the frame is then the header alone.
  EXPECT_EQ(cstpFrame(0x02, nullptr, 0), golden::kBrelmDPDResponse);
  EXPECT_EQ(cstpFrame(0x04, nullptr, 0), golden::kDPDResponse);
}

TEST(CstpFrame, HeadersOfTheClientsFrames) {
  const struct {
    const golden::Bytes* frame;
    std::uint8_t type;
    // Counts the payload only, so control frames have 0.
    std::size_t length;
  } rows[] = {{&golden::kDataFrame, 0x00, 20}, {&golden::kBrelmDPDRequest, 0x01, 0}, {&golden::kKeepalive, 0x07, 0},
              {&golden::kDisconnect, 0x05, 0}};
  for (const auto& row : rows) {
    const auto header = readCstpHeader(row.frame->data());
    // Stops the test here, since the lines below dereference the header.
    ASSERT_TRUE(header);
    EXPECT_EQ(header->type, row.type);
    EXPECT_EQ(header->length, row.length);
  }
  // One wrong letter in the magic is enough to get no header.
  const std::uint8_t bad[8] = {'S', 'T', 'X', 1, 0, 0, 0, 0};
  EXPECT_FALSE(readCstpHeader(bad));
}

}  // namespace BRELM_TEST_FILE
}  // namespace brelmvpn::devserver
