/*
 * Feeds literal JSON to the fromJson readers of the smart DNS records and checks the values,
 * defaults and type errors that come out. The cases stand in tables, and a loop parses them in
 * turn and names the current one with SCOPED_TRACE, so a failing check says which case it belongs
 * to. The general rule is that an absent or null field takes its default, while a present value of
 * the wrong type throws JsonTypeError. Fields that are more lenient, such as whitelist ids, the
 * service type and the expiry date, have tests of their own.
 */
#include <gtest/gtest.h>

#include <functional>

#include "core/utils/json_reader.h"
#include "features/smart_dns/records/dns_config.h"
#include "features/smart_dns/records/dns_category.h"
#include "features/smart_dns/records/dns_regional_server.h"
#include "features/smart_dns/records/dns_user_rule.h"
#include "features/smart_dns/records/dns_user_stats.h"
#include "features/smart_dns/records/dns_whitelisted_ip.h"

namespace brelmx {
namespace BRELM_TEST_FILE {

using Json = nlohmann::ordered_json;

struct ReadCase {
  const char* name;
  const char* json;
  std::function<void(const Json&)> check;
};

// An ASSERT inside a check leaves only that check, and the next case still runs. A thrown
// JsonTypeError leaves the loop, and the rest of the table goes unread.
void runTable(const std::vector<ReadCase>& cases) {
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.name);
    c.check(Json::parse(c.json));
  }
}

TEST(DnsRecords, SnakeCaseComesFirstAndNullFallsThroughToCamelCase) {
  runTable({
      {"null snake, camel set", R"({"primary_dns": null, "primaryDns": "10.0.0.1"})",
       [](const Json& j) { EXPECT_EQ(DnsConfig::fromJson(j).primaryDns, "10.0.0.1"); }},
      {"both set", R"({"primary_dns": "10.0.0.2", "primaryDns": "10.0.0.1"})",
       [](const Json& j) { EXPECT_EQ(DnsConfig::fromJson(j).primaryDns, "10.0.0.2"); }},
      {"empty object", "{}",
       [](const Json& j) {
         const DnsConfig c = DnsConfig::fromJson(j);
         EXPECT_EQ(c.primaryDns, "");
         EXPECT_FALSE(c.secondaryDns);
         EXPECT_EQ(c.maxWhitelistedIps, 10);
         EXPECT_EQ(c.whitelistExpiryDays, 30);
       }},
      {"camel stats", R"({"totalQueries": 7, "total_queries": null})",
       [](const Json& j) { EXPECT_EQ(DnsUserStats::fromJson(j).totalQueries, 7); }},
      {"whitelist camel address", R"({"ipAddress": "192.0.2.1", "deviceType": "tv"})",
       [](const Json& j) {
         const DnsWhitelistedIp ip = DnsWhitelistedIp::fromJson(j);
         EXPECT_EQ(ip.ipAddress, "192.0.2.1");
         EXPECT_EQ(ip.deviceType, QStringLiteral("tv"));
         EXPECT_TRUE(ip.active);
       }},
  });
}

// A present value of the wrong type fails the record, also in a field nothing reads, and the
// error names the field.
TEST(DnsRecords, WrongTypesFailNamingTheField) {
  // Numbers are not converted: 30.0 is refused for an integer field although it is whole, because
  // the JSON library parses it as floating point, and "10" is refused as text.
  const std::vector<std::pair<std::function<void(const Json&)>, const char*>> readers{
      {[](const Json& j) { DnsConfig::fromJson(j); }, R"({"max_whitelisted_ips": "10"})"},
      {[](const Json& j) { DnsConfig::fromJson(j); }, R"({"whitelist_expiry_days": 30.0})"},
      {[](const Json& j) { DnsUserRule::fromJson(j); }, R"({"id": 17.9})"},
      {[](const Json& j) { DnsUserRule::fromJson(j); }, R"({"user_id": "3"})"},
      {[](const Json& j) { DnsRegionalServer::fromJson(j); }, R"({"latency": 12.5})"},
      {[](const Json& j) { DnsRegionalServer::fromJson(j); }, R"({"healthy": "yes"})"},
      {[](const Json& j) { DnsService::fromJson(j); }, R"({"regions": ["US", 5]})"},
      {[](const Json& j) { DnsService::fromJson(j); }, R"({"domains": "a.example"})"},
      {[](const Json& j) { DnsWhitelistedIp::fromJson(j); }, R"({"active": 1})"},
      {[](const Json& j) { DnsServiceCategory::fromJson(j); }, R"({"services": {"id": "x"}})"},
      {[](const Json& j) { DnsServiceCategory::fromJson(j); }, R"({"services": [{"id": "x"}, "y"]})"},
      {[](const Json& j) { DnsRegionalCategory::fromJson(j); }, R"({"services": [{"enabled": "no"}]})"},
  };
  for (const auto& [read, json] : readers) {
    SCOPED_TRACE(json);
    const Json value = Json::parse(json);
    // Every row has one top-level key, so the first key is the field under test.
    const std::string field = value.begin().key();
    try {
      read(value);
      ADD_FAILURE() << "read without a type error";
    } catch (const JsonTypeError& e) {
      // An element that is not an object fails without a field of its own to name.
      if (field != "services") {
        // The three rows under services never get here; for them the error type alone counts.
        EXPECT_NE(std::string(e.what()).find(field), std::string::npos) << e.what();
      }
    }
  }
}

// The two records read the same id differently: a whitelist entry takes what it can, while a rule
// throws on a boolean or a number with a fraction. So 17.9 becomes 17 in the one and an error in
// the other, and -3.7 becomes -3, cut towards zero and not rounded down to -4. A text that is no
// number, "4x", gives no id in both.
TEST(DnsRecords, IdsOfRulesAndWhitelistEntries) {
  struct IdCase {
    const char* id;
    std::optional<qint64> whitelist;
    std::optional<qint64> rule;  // nullopt with ruleFails
    bool ruleFails;
  };
  const std::vector<IdCase> cases{
      {"17", 17, 17, false},           {"\"42\"", 42, 42, false},        {"\"4x\"", std::nullopt, std::nullopt, false},
      {"17.9", 17, std::nullopt, true}, {"-3.7", -3, std::nullopt, true}, {"true", std::nullopt, std::nullopt, true},
      {"null", std::nullopt, std::nullopt, false},
  };
  for (const IdCase& c : cases) {
    SCOPED_TRACE(c.id);
    // The id is spliced in as raw JSON, so the case decides its type: "42" with its quotes is a
    // string, 17 a number.
    const Json json = Json::parse(std::string(R"({"id": )") + c.id + "}");
    EXPECT_EQ(DnsWhitelistedIp::fromJson(json).id, c.whitelist);
    if (c.ruleFails) {
      EXPECT_THROW(DnsUserRule::fromJson(json), JsonTypeError);
    } else {
      EXPECT_EQ(DnsUserRule::fromJson(json).id, c.rule);
    }
  }
}

// Lower case, a trailing blank and even a number end as streaming without an error, unlike a wrong
// type in the fields tested above.
TEST(DnsRecords, OnlyTheExactWordRegionalIsRegional) {
  const std::vector<std::pair<const char*, DnsServiceType>> cases{
      {R"({"service_type": "REGIONAL"})", DnsServiceType::regional},
      {R"({"service_type": "regional"})", DnsServiceType::streaming},
      {R"({"service_type": "Regional "})", DnsServiceType::streaming},
      {R"({"service_type": 1})", DnsServiceType::streaming},
      {R"({"serviceType": "REGIONAL"})", DnsServiceType::regional},
      {R"({"service_type": null, "serviceType": "REGIONAL"})", DnsServiceType::regional},
      {"{}", DnsServiceType::streaming},
  };
  for (const auto& [json, type] : cases) {
    SCOPED_TRACE(json);
    EXPECT_EQ(DnsUserRule::fromJson(Json::parse(json)).serviceType, type);
  }
  EXPECT_EQ(dnsServiceTypeWire(DnsServiceType::regional), "REGIONAL");
  EXPECT_EQ(dnsServiceTypeWire(DnsServiceType::streaming), "STREAMING");
}

// Expired means strictly before now: 11:59:59Z is, 12:00:00Z is not. Offsets are taken into
// account, so 13:59:59+02:00 counts as 11:59:59Z. An entry with an absent or unreadable date does
// not expire.
TEST(DnsRecords, WhitelistExpiry) {
  const QDateTime now(QDate(2026, 6, 1), QTime(12, 0, 0), Qt::UTC);
  const std::vector<std::pair<const char*, bool>> cases{
      {"{}", false},
      {R"({"expires_at": "soon"})", false},
      {R"({"expires_at": "2026-06-01T11:59:59Z"})", true},
      {R"({"expires_at": "2026-06-01T12:00:00Z"})", false},
      {R"({"expires_at": "2026-06-01T13:59:59+02:00"})", true},
      {R"({"expiresAt": "2026-06-01T12:00:01.500Z"})", false},
  };
  for (const auto& [json, expired] : cases) {
    SCOPED_TRACE(json);
    EXPECT_EQ(DnsWhitelistedIp::fromJson(Json::parse(json)).isExpiredAt(now), expired);
  }
  // Without a zone the text is the machine's local time.
  const QDateTime local = now.toLocalTime().addSecs(-1);
  // For a local time Qt::ISODate writes no offset, so the text carries no zone, and the check does
  // not depend on the zone the machine is set to.
  const Json json{{"expires_at", local.toString(Qt::ISODate).toStdString()}};
  EXPECT_TRUE(DnsWhitelistedIp::fromJson(json).isExpiredAt(now));
}

// Domains and regions are read differently: the 3 among the domains becomes the text "3", while
// the 5 among the regions in the table of wrong types is an error.
TEST(DnsRecords, DefaultsOfCategoriesServicesAndServers) {
  runTable({
      {"no services", R"({"name": "Video"})",
       [](const Json& j) { EXPECT_TRUE(DnsServiceCategory::fromJson(j).services.empty()); }},
      {"null services", R"({"services": null})",
       [](const Json& j) { EXPECT_TRUE(DnsRegionalCategory::fromJson(j).services.empty()); }},
      {"services read in order", R"({"services": [{"id": "a", "regions": ["US"]}, {"id": "b", "enabled": false}]})",
       [](const Json& j) {
         const DnsServiceCategory c = DnsServiceCategory::fromJson(j);
         // Fatal, because the checks below index the list.
         ASSERT_EQ(c.services.size(), 2u);
         EXPECT_EQ(c.services[0].id, "a");
         EXPECT_EQ(c.services[0].regions, QStringList{"US"});
         EXPECT_TRUE(c.services[0].enabled);
         EXPECT_FALSE(c.services[1].enabled);
       }},
      {"carried domains are only checked to be a list", R"({"domains": ["a.example", 3]})",
       [](const Json& j) { EXPECT_EQ(DnsService::fromJson(j).domains, (QStringList{"a.example", "3"})); }},
      {"server defaults", R"({"ipv4": "192.0.2.53"})",
       [](const Json& j) {
         const DnsRegionalServer s = DnsRegionalServer::fromJson(j);
         EXPECT_EQ(s.priority, 1);
         EXPECT_TRUE(s.healthy);
         EXPECT_FALSE(s.latency);
         EXPECT_EQ(s.withLatency(12).latency, 12);
         EXPECT_EQ(s.withLatency(12).ipv4, s.ipv4);
       }},
      {"regional service defaults", "{}",
       [](const Json& j) {
         const DnsRegionalService s = DnsRegionalService::fromJson(j);
         EXPECT_TRUE(s.requiresIranIp);
         EXPECT_TRUE(s.enabled);
       }},
  });
  // An empty object reads as all defaults, but a root that is an array is an error.
  EXPECT_THROW(DnsConfig::fromJson(Json::array()), JsonTypeError);
}

}  // namespace BRELM_TEST_FILE
}  // namespace brelmx
