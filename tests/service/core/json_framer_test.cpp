/*
 * Checks the cutting of a byte stream into whole JSON objects and arrays, along with JSON encoding
 * and the text helpers. Input is appended in pieces of any size, and next() is called until it no
 * longer reports a complete value.
 */
#include "internal/core/json_framer.h"

#include <gtest/gtest.h>

#include "internal/core/json_wire.h"
#include "internal/core/text.h"

namespace brelmvpn::core {
namespace BRELM_TEST_FILE {

using State = JsonFramer::State;

std::vector<std::string> frameAll(JsonFramer& f) {
  std::vector<std::string> out;
  // Any other state ends the loop, so a refusal looks like a lack of input here; tests of refusals
  // call next() themselves.
  for (auto frame = f.next(); frame.state == State::complete; frame = f.next()) out.push_back(frame.text);
  return out;
}

TEST(JsonFramer, ValuesBackToBackAndAcrossPieces) {
  JsonFramer f;
  // Brackets and the escaped quote inside the string must not change the nesting depth.
  f.append(R"( {"a":"}{\"x"} [1,{"b":[]}])");
  f.append("\n{\"c\":");
  EXPECT_EQ(frameAll(f), (std::vector<std::string>{R"({"a":"}{\"x"})", R"([1,{"b":[]}])"}));
  EXPECT_TRUE(f.midValue());
  f.append("1}");
  EXPECT_EQ(frameAll(f), (std::vector<std::string>{R"({"c":1})"}));
  EXPECT_FALSE(f.midValue());
}

TEST(JsonFramer, EveryByteSeparately) {
  // The quote after the escaped backslash closes the string, so escape state must survive from one
  // append to the next.
  const std::string text = R"({"id":"a\\","p":{"q":"]"}})";
  JsonFramer f;
  std::vector<std::string> got;
  for (char c : text) {
    f.append(std::string_view(&c, 1));
    auto more = frameAll(f);
    got.insert(got.end(), more.begin(), more.end());
  }
  EXPECT_EQ(got, (std::vector<std::string>{text}));
}

TEST(JsonFramer, RefusesScalarsAndOversizedValuesForGood) {
  JsonFramer scalar;
  scalar.append("42 {}");
  EXPECT_EQ(scalar.next().state, State::invalid);
  // Even a valid value is refused now, since the framer does not recover after invalid input.
  scalar.append("{}");
  EXPECT_EQ(scalar.next().state, State::invalid);

  JsonFramer capped(16);
  capped.append(R"({"k":"0123456789"})");  // 18 bytes
  auto frame = capped.next();
  EXPECT_EQ(frame.state, State::tooLarge);
  EXPECT_EQ(frame.error, "message exceeds 16 bytes");

  JsonFramer exact(8);
  // The cap is inclusive and counts each value alone: 15 bytes are buffered under a limit of 8,
  // yet both pass.
  exact.append(R"({"k":1}{"k":12})");  // 7 bytes fit, then 8
  EXPECT_EQ(exact.next().state, State::complete);
  EXPECT_EQ(exact.next().state, State::complete);

  JsonFramer open(8);
  open.append(R"({"k":"unterminated)");
  EXPECT_EQ(open.next().state, State::tooLarge);  // no need to wait for the end
}

TEST(JsonWire, EncodeEscapesMarkupAndLineSeparators) {
  JsonWire::Json v = {{"t", "<a href=\"x\">&\xe2\x80\xa8"}};
  EXPECT_EQ(JsonWire::encode(v), R"({"t":"\u003ca href=\"x\"\u003e\u0026\u2028"})");
}

TEST(Text, TrimParseAndTruncate) {
  EXPECT_EQ(trimSpace(" \t 12 \n"), "12");
  // This is 2^32 - 1, the largest value that fits; one more is refused instead of wrapping to 0.
  EXPECT_EQ(parseUint32("4294967295"), 4294967295u);
  EXPECT_FALSE(parseUint32("4294967296"));
  EXPECT_FALSE(parseUint32("+1"));
  EXPECT_FALSE(parseUint32(""));
  EXPECT_EQ(truncateText(std::string(2000, 'x')).size(), 1024u);
  // A two-byte character straddling the limit is dropped whole.
  EXPECT_EQ(truncateText(std::string(1023, 'x') + "\xc3\xa9z"), std::string(1023, 'x'));
}

}  // namespace BRELM_TEST_FILE
}  // namespace brelmvpn::core
