/*
 * Pins down how JsonReader treats values that are not quite what a field asks for. Strict readers
 * throw JsonTypeError, lenient ones convert or fall back, and the static helpers keep arithmetic
 * and narrowing inside the 64-bit or int range. The later tests cover unwrapping a "data" envelope
 * and renaming keys to camel case. Most tests parse a small body and read it through several
 * methods, so the differences between the policies stand side by side.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "core/utils/json_reader.h"

namespace BRELM_TEST_FILE {

using brelmx::JsonReader;
using brelmx::JsonTypeError;
using Json = JsonReader::Json;

namespace {

TEST(JsonReaderPolicies, StrictIntegerTakesOnlyWholeNumbers) {
  struct Case {
    const char* body;
    bool reads;
  };
  // 5.0 is refused although it has no fraction: what counts is how the number is written, not its
  // value.
  for (const Case& c : {Case{R"({"n":5})", true}, Case{R"({"n":"5"})", false}, Case{R"({"n":5.0})", false}}) {
    const Json body = Json::parse(c.body);
    const JsonReader reader(body);
    if (c.reads) {
      EXPECT_EQ(reader.integer({"n"}), 5) << c.body;
    } else {
      EXPECT_THROW(reader.integer({"n"}), JsonTypeError) << c.body;
    }
  }
}

TEST(JsonReaderPolicies, LenientDecimalReadsTextAndFallsBackToZero) {
  // Text is trimmed and parsed, while unreadable text and a boolean give 0. Null and a missing key
  // give no value at all, so a caller can still tell "absent" from "zero".
  const Json body = Json::parse(R"({"a":"12.50","b":"n/a","c":7,"d":true,"e":null,"f":" 3.5 "})");
  const JsonReader reader(body);
  EXPECT_DOUBLE_EQ(*reader.lenientDecimal({"a"}), 12.5);
  EXPECT_DOUBLE_EQ(*reader.lenientDecimal({"b"}), 0.0);
  EXPECT_DOUBLE_EQ(*reader.lenientDecimal({"c"}), 7.0);
  EXPECT_DOUBLE_EQ(*reader.lenientDecimal({"d"}), 0.0);
  EXPECT_FALSE(reader.lenientDecimal({"e"}));
  EXPECT_FALSE(reader.lenientDecimal({"missing"}));
  EXPECT_DOUBLE_EQ(*reader.lenientDecimal({"f"}), 3.5);
}

// A backend number becomes a whole one only within the 64-bit range: beyond it the field is a type
// error, never a cast out of range.
TEST(JsonReaderPolicies, LenientWholeNumberDropsTheFractionWithinTheRange) {
  // The fraction is cut off towards zero, so "-7.5" gives -7 and not -8.
  const Json body{{"a", 12.9}, {"b", "-7.5"}, {"c", "words"}, {"huge", 1e300}, {"hugeText", "1e30"}};
  const JsonReader reader(body);
  EXPECT_EQ(reader.lenientWholeNumber({"a"}), 12);
  EXPECT_EQ(reader.lenientWholeNumber({"b"}), -7);
  EXPECT_EQ(reader.lenientWholeNumber({"c"}), 0);
  EXPECT_FALSE(reader.lenientWholeNumber({"missing"}));
  EXPECT_THROW(reader.lenientWholeNumber({"huge"}), JsonTypeError);
  // A number given as text meets the same range check as a real one: 1e30 lies far above the limit
  // of about 9.22e18.
  EXPECT_THROW(reader.lenientWholeNumber({"hugeText"}), JsonTypeError);
  // The lower limit, minus two to the power 63, is exact as a double and still allowed. INT64_MAX
  // is not: the nearest double is two to the power 63, already one too many, so the upper limit
  // must be exclusive.
  EXPECT_EQ(JsonReader::checkedWhole(-9223372036854775808.0), INT64_MIN);
  EXPECT_FALSE(JsonReader::checkedWhole(9223372036854775808.0));
  EXPECT_FALSE(JsonReader::checkedWhole(std::nan("")));
}

// An unsigned above INT64_MAX never wraps into a negative number, whichever reader takes it.
TEST(JsonReaderPolicies, UnsignedBeyondTheSignedRangeIsNoWholeNumber) {
  // A plain cast would turn "big" into -1 and the value in "map" into INT64_MIN; "edge" is the
  // largest number that still fits.
  const Json body = Json::parse(R"({"big":18446744073709551615,"edge":9223372036854775807,"map":{"a":9223372036854775808}})");
  const JsonReader reader(body);
  EXPECT_EQ(reader.integer({"edge"}), INT64_MAX);
  EXPECT_THROW(reader.integer({"big"}), JsonTypeError);
  EXPECT_THROW(reader.requiredInteger({"big"}), JsonTypeError);
  EXPECT_THROW(reader.wholeNumber({"big"}), JsonTypeError);
  EXPECT_THROW(reader.integerOrDecimalText({"big"}), JsonTypeError);
  EXPECT_THROW(reader.integerMap({"map"}), JsonTypeError);
  // The lenient reader reports no value where the strict ones throw.
  EXPECT_EQ(reader.lenientInteger({"big"}), std::nullopt);
}

TEST(JsonReaderPolicies, SumsAndNarrowingStayInRange) {
  // The sum may reach the limit but not pass it, at either end of the range.
  EXPECT_EQ(JsonReader::checkedSum(INT64_MAX - 1, 1), INT64_MAX);
  EXPECT_EQ(JsonReader::checkedSum(INT64_MAX, 1), std::nullopt);
  EXPECT_EQ(JsonReader::checkedSum(INT64_MIN, -1), std::nullopt);
  EXPECT_EQ(JsonReader::saturatedInt(INT64_MAX), INT_MAX);
  EXPECT_EQ(JsonReader::saturatedInt(INT64_MIN), INT_MIN);
  EXPECT_EQ(JsonReader::saturatedInt(-7), -7);
  // The product is 7 below INT64_MAX, so one more unit of 60 no longer fits.
  EXPECT_EQ(JsonReader::checkedProduct(153722867280912930, 60), 9223372036854775800);
  EXPECT_EQ(JsonReader::checkedProduct(153722867280912931, 60), std::nullopt);
  // The positive counterpart of INT64_MIN is one above INT64_MAX, which makes this an overflow
  // although neither factor looks large.
  EXPECT_EQ(JsonReader::checkedProduct(INT64_MIN, -1), std::nullopt);
  // An amount shown as a whole one: its whole part, or the range's end it lies beyond.
  EXPECT_EQ(JsonReader::saturatedWhole(2.9), 2);
  EXPECT_EQ(JsonReader::saturatedWhole(-2.9), -2);
  EXPECT_EQ(JsonReader::saturatedWhole(1e300), INT64_MAX);
  EXPECT_EQ(JsonReader::saturatedWhole(-1e300), INT64_MIN);
  EXPECT_EQ(JsonReader::saturatedWhole(std::numeric_limits<double>::infinity()), INT64_MAX);
  // NaN lies beyond neither end of the range, so it becomes 0 instead of a limit.
  EXPECT_EQ(JsonReader::saturatedWhole(std::nan("")), 0);
}

TEST(JsonReaderPolicies, LenientIdFromAnyValue) {
  const Json body = Json::parse(R"({"a":42,"b":"42","c":"abc"})");
  const JsonReader reader(body);
  EXPECT_EQ(reader.lenientInteger({"a"}).value_or(0), 42);
  EXPECT_EQ(reader.lenientInteger({"b"}).value_or(0), 42);
  // With value_or(0) this holds whether the reader returns no value or a zero.
  EXPECT_EQ(reader.lenientInteger({"c"}).value_or(0), 0);
}

// Both helpers unwrap an object under "data". They part when "data" holds something else:
// dataObjectElseWhole returns the whole body, dataObjectOrWhole throws.
TEST(JsonReaderPolicies, DataEnvelopeVariants) {
  const Json wrapped = Json::parse(R"({"data":{"x":1}})");
  const Json top = Json::parse(R"({"x":2})");
  const Json notObject = Json::parse(R"({"data":[1],"x":3})");
  EXPECT_EQ(JsonReader::dataObjectElseWhole(wrapped).at("x"), 1);
  EXPECT_EQ(JsonReader::dataObjectElseWhole(top).at("x"), 2);
  // Read whole, the "data" key included.
  EXPECT_EQ(JsonReader::dataObjectElseWhole(notObject), notObject);
  EXPECT_EQ(JsonReader::dataObjectOrWhole(wrapped).at("x"), 1);
  EXPECT_THROW(JsonReader::dataObjectOrWhole(notObject), JsonTypeError);
}

TEST(JsonReaderPolicies, CamelCaseKeyTable) {
  // Underscores are dropped and the character after them is raised to upper case; the rest keeps
  // its case. So "public_IP" gives "publicIP", a leading underscore gives a capital first letter,
  // and a double one counts like a single one.
  const std::pair<const char*, const char*> cases[] = {
      {"public_ip", "publicIp"},   {"port_forward_rules", "portForwardRules"},
      {"latency_ms", "latencyMs"}, {"ipv4_address", "ipv4Address"},
      {"port_2", "port2"},         {"_private", "Private"},
      {"trailing_", "trailing"},   {"a__b", "aB"},
      {"public_IP", "publicIP"},   {"Plan_type", "PlanType"},
      {"plain", "plain"},          {"", ""},
  };
  for (const auto& [key, expected] : cases) EXPECT_EQ(JsonReader::camelCaseKey(key), expected) << key;
}

TEST(JsonReaderPolicies, CamelCaseKeysNestingAndCollisions) {
  // Renaming goes into nested objects and objects directly in a list, but not into a list inside a
  // list, so "deep_key" stays. Both "public_ip" and "publicIp" end up under one name, and the
  // value "b" is the one kept.
  const Json body = Json::parse(R"({
    "plan_type": "MULTI_REGION",
    "sub_object": {"inner_key": 1},
    "rule_list": [{"external_port": 80}, [{"deep_key": 2}], 3],
    "public_ip": "a", "other_key": 0, "publicIp": "b"
  })");
  const Json converted = JsonReader::camelCaseKeys(body);
  const Json expected = Json::parse(R"({
    "planType": "MULTI_REGION",
    "subObject": {"innerKey": 1},
    "ruleList": [{"externalPort": 80}, [{"deep_key": 2}], 3],
    "publicIp": "b", "otherKey": 0
  })");
  EXPECT_EQ(converted.dump(), expected.dump());
}

}  // namespace

}  // namespace BRELM_TEST_FILE
