/*
 * Checks how a static IP dashboard is read from JSON: which gaps and unknown words get a default,
 * and which wrong types make the whole read throw. The inputs are written with the backend's
 * snake_case keys and pass through the same key conversion before parsing.
 */
#include <gtest/gtest.h>

#include "core/utils/json_reader.h"
#include "features/static_ip/records/static_ip_dashboard.h"

namespace BRELM_TEST_FILE {

using brelmx::JsonReader;
using brelmx::JsonTypeError;
using brelmx::PortForwardStatus;
using brelmx::StaticIpAllocation;
using brelmx::StaticIpAllocationStatus;
using brelmx::StaticIpDashboard;
using brelmx::StaticIpPlanType;
using Json = JsonReader::Json;

namespace {

// fromJson looks for camelCase keys, so they are converted first; without that step plan_type
// would count as missing.
StaticIpDashboard read(const char* snakeCase) {
  return StaticIpDashboard::fromJson(JsonReader::camelCaseKeys(Json::parse(snakeCase)));
}

// An id may be a number or numeric text; text that is no number, and a missing id, both give 0.
TEST(StaticIpRecords, IdsFromAnyValue) {
  const StaticIpDashboard d = read(R"({"allocations":[{"id":42},{"id":"42"},{"id":"abc"},{}]})");
  ASSERT_EQ(d.allocations.size(), 4u);
  EXPECT_EQ(d.allocations[0].id, 42);
  EXPECT_EQ(d.allocations[1].id, 42);
  EXPECT_EQ(d.allocations[2].id, 0);
  EXPECT_EQ(d.allocations[3].id, 0);
}

// Unknown status words such as "gone" and "nonsense" become pending, absent counts take their
// defaults, and a region without a name shows its code. Words are matched in either case: "ACTIVE"
// and "active", "udp".
TEST(StaticIpRecords, DefaultsAndWireWords) {
  const StaticIpDashboard d = read(R"({
    "subscription": {"plan_type": "professional", "status": "ACTIVE"},
    "allocations": [{"status": "active", "port_forward_rules": [{"status": "nonsense", "protocol": "udp"}]},
                    {"status": "gone"}],
    "available_regions": [{"region": "eu-central"}]
  })");
  ASSERT_TRUE(d.subscription);
  EXPECT_EQ(d.subscription->planType, StaticIpPlanType::pro);
  EXPECT_EQ(d.subscription->regionsIncluded, 1);
  EXPECT_EQ(d.subscription->portForwardsPerRegion, 1);
  EXPECT_EQ(d.subscription->regionsUsed, 0);
  EXPECT_FALSE(d.subscription->expiresAt);
  EXPECT_EQ(d.allocations[0].status, StaticIpAllocationStatus::active);
  EXPECT_EQ(d.allocations[1].status, StaticIpAllocationStatus::pending);
  EXPECT_EQ(d.allocations[0].portForwardRules[0].status, PortForwardStatus::pending);
  EXPECT_EQ(d.allocations[0].portForwardRules[0].protocol, brelmx::PortForwardProtocol::udp);
  EXPECT_EQ(d.availableRegions[0].displayName, QStringLiteral("eu-central"));
  EXPECT_FALSE(d.availableRegions[0].latencyMs);
}

// Each body has one value of the wrong type. Unlike an id, the count "2" is not converted from
// text, and no partial dashboard comes back.
TEST(StaticIpRecords, WrongShapesFailTheWholeDashboard) {
  for (const char* body : {R"({"allocations":[1]})", R"({"allocations":[{"port_forwards_used":"2"}]})",
                           R"({"allocations":[{"allocated_at":"yesterday"}]})",
                           R"({"subscription":{"price_monthly":"9.5"}})"}) {
    EXPECT_THROW(read(body), JsonTypeError) << body;
  }
}

TEST(StaticIpRecords, EmptyReplyIsAnEmptyDashboard) {
  const StaticIpDashboard d = read("{}");
  EXPECT_FALSE(d.subscription);
  EXPECT_TRUE(d.allocations.empty());
  EXPECT_TRUE(d.availableRegions.empty());
}

}  // namespace

}  // namespace BRELM_TEST_FILE
