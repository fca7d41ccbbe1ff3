/*
 * Pins down how BrelmXServer is read from JSON and what it derives from its fields: the country
 * code, the load, the endpoint for a region, equality and hash. The parsing tests go through
 * read(), while the load and endpoint tests set the fields directly. Tests built on a table stream
 * the row's input into the failure message, so a failing row can be told from the others.
 */
#include "data/models/brelm_x_server.h"

#include <gtest/gtest.h>

#include "core/utils/json_reader.h"

namespace brelmx {
namespace BRELM_TEST_FILE {

using Json = nlohmann::ordered_json;

// Malformed text would throw nlohmann's own parse error, so a JsonTypeError below comes from
// fromJson.
BrelmXServer read(const char* text) { return BrelmXServer::fromJson(Json::parse(text)); }

TEST(BrelmXServerTest, EmptyObjectGivesEveryDefault) {
  const BrelmXServer s = read("{}");
  EXPECT_EQ(s.id, "0");
  EXPECT_EQ(s.name, "Unknown Server");
  EXPECT_EQ(s.port, 443);
  EXPECT_EQ(s.countryCode, "");
  EXPECT_EQ(s.protocols, (QList<MimicryProtocol>{MimicryProtocol::https, MimicryProtocol::teams}));
  EXPECT_EQ(s.maxConnections, 100);
  EXPECT_FALSE(s.latencyMs.has_value());
  EXPECT_TRUE(s.enabled);
  EXPECT_TRUE(s.isOnline);
  EXPECT_FALSE(s.hidden);
  EXPECT_EQ(s.deploymentType, DeploymentType::brelmDc);
}

TEST(BrelmXServerTest, KeysAreReadFirstPresentFirst) {
  EXPECT_EQ(read(R"({"id": 42})").id, "42");
  // The name prefers host_name over hostname, giving "a", while the hostname field reads its own
  // key, giving "b".
  const BrelmXServer named = read(R"({"host_name": "a", "hostname": "b"})");
  EXPECT_EQ(named.name, "a");
  EXPECT_EQ(named.hostname, "b");
  // One key can fill two fields: with no location sent, the region doubles as the location.
  const BrelmXServer region = read(R"({"region": "westeurope"})");
  EXPECT_EQ(region.location, "westeurope");
  EXPECT_EQ(region.region, "westeurope");
  // A null counts as missing, so the search moves on to host_name.
  EXPECT_EQ(read(R"({"name": null, "host_name": "h"})").name, "h");
}

TEST(BrelmXServerTest, EnabledFollowsHiddenOnlyWhenMissing) {
  const BrelmXServer hidden = read(R"({"hidden": true})");
  EXPECT_FALSE(hidden.enabled);
  const BrelmXServer both = read(R"({"hidden": true, "enabled": true})");
  EXPECT_TRUE(both.enabled);
  EXPECT_TRUE(both.hidden);
}

TEST(BrelmXServerTest, EmptyKeyTextIsAbsentAndStopsTheSearch) {
  // Unlike the null name above, an empty text ends the search: "k" under the second spelling is
  // never used, and the field ends up without a value.
  const BrelmXServer s = read(R"({"reality_public_key": "", "realityPublicKey": "k", "wireguard_public_key": "w",
                                  "cert_spki_sha256": ""})");
  EXPECT_FALSE(s.realityPublicKey.has_value());
  EXPECT_EQ(s.wireguardPublicKey, "w");
  EXPECT_FALSE(s.certSpkiSha256.has_value());
}

TEST(BrelmXServerTest, ProtocolWords) {
  // Words match in any case. An unknown one becomes https in its place instead of being dropped,
  // and order and duplicates are kept, so four words give four entries.
  EXPECT_EQ(read(R"({"protocols": ["ZOOM", "wireguard", "teams", "teams"]})").protocols,
            (QList<MimicryProtocol>{MimicryProtocol::zoom, MimicryProtocol::https, MimicryProtocol::teams,
                                    MimicryProtocol::teams}));
  // An empty list, a bare string and null all give the default pair; only a wrong element inside a
  // list is a type error, as tested further down.
  for (const char* text : {R"({"protocols": []})", R"({"protocols": "zoom"})", R"({"protocols": null})"}) {
    EXPECT_EQ(read(text).protocols, (QList<MimicryProtocol>{MimicryProtocol::https, MimicryProtocol::teams})) << text;
  }
}

TEST(BrelmXServerTest, CountryCodeDerivation) {
  // Two letters are taken as a code and put in upper case, so "uk" gives UK, while "  uk " with
  // its blanks is looked up as a name and gives GB. A name has to match as a whole. An explicit
  // country_code wins and stays as sent, in lower case here.
  const std::pair<const char*, const char*> rows[] = {
      {R"({"country": "germany"})", "DE"},  {R"({"country": "  uk "})", "GB"},
      {R"({"country": "uk"})", "UK"},       {R"({"country": "Atlantis"})", ""},
      {R"({"country": ""})", ""},           {R"({"country": "x"})", ""},
      {R"({"country": "Czechia"})", "CZ"},  {R"({"country": "Netherlands, edited"})", ""},
      {R"({"country": "sdnalrehteN"})", ""},  {R"({"country": "germany", "country_code": "fr"})", "fr"},
  };
  for (const auto& [text, code] : rows) EXPECT_EQ(read(text).countryCode, code) << text;
}

TEST(BrelmXServerTest, DeploymentWords) {
  // Case is ignored, and "type" is read as well as "deployment_type". An unknown word such as
  // "moon" gives the same value as a missing key.
  const std::pair<const char*, DeploymentType> rows[] = {
      {R"({"deployment_type": "PARTNER"})", DeploymentType::partnerDc},
      {R"({"deployment_type": "partner_dc"})", DeploymentType::partnerDc},
      {R"({"type": "home"})", DeploymentType::community},
      {R"({"deployment_type": "other"})", DeploymentType::community},
      {R"({"deployment_type": "cisco"})", DeploymentType::brelmDc},
      {R"({"deployment_type": "moon"})", DeploymentType::brelmDc},
  };
  for (const auto& [text, type] : rows) EXPECT_EQ(read(text).deploymentType, type) << text;
}

TEST(BrelmXServerTest, WrongTypesAreTypeErrors) {
  // Nothing is converted between types. Even the id, which accepts the whole number 42 as text,
  // refuses 4.5 and true.
  for (const char* text : {R"({"port": "443"})", R"({"enabled": 1})", R"({"id": 4.5})", R"({"id": true})",
                           R"({"name": 7})", R"({"protocols": ["zoom", 3]})", R"({"max_connections": "9"})"}) {
    EXPECT_THROW(read(text), JsonTypeError) << text;
  }
  EXPECT_THROW(BrelmXServer::fromJson(Json::array()), JsonTypeError);
}

TEST(BrelmXServerTest, LoadPercentage) {
  // 30 of 120 is 25 percent. Results are held to 0 to 100, so 150 of 100 gives 100 and -5 gives 0.
  // A maximum of 0 counts as full, even with no connections, which also avoids dividing by zero.
  const std::tuple<int, int, double> rows[] = {{30, 120, 25.0}, {150, 100, 100.0}, {0, 0, 100.0},
                                               {5, 0, 100.0},   {-5, 100, 0.0},    {0, 100, 0.0}};
  for (const auto& [current, max, load] : rows) {
    BrelmXServer s;
    s.currentConnections = current;
    s.maxConnections = max;
    EXPECT_DOUBLE_EQ(s.loadPercentage(), load) << current << "/" << max;
  }
}

TEST(BrelmXServerTest, EndpointForRegion) {
  struct Row {
    // Optional, so that a missing hostname and an empty one can be tested apart.
    std::optional<QString> hostname;
    std::optional<QString> country;
    const char* expected;
  };
  const Row rows[] = {
      {QStringLiteral("vpn.example.net"), QStringLiteral("ir"), "1.2.3.4"},
      {QStringLiteral("vpn.example.net"), QStringLiteral("DE"), "vpn.example.net"},
      {QStringLiteral("vpn.example.net"), std::nullopt, "vpn.example.net"},
      {QStringLiteral("single"), std::nullopt, "single"},
      {QStringLiteral("10.0.0.1"), std::nullopt, "1.2.3.4"},
      {QStringLiteral("999.1.1.1"), std::nullopt, "1.2.3.4"},
      {QStringLiteral("fd00::1"), std::nullopt, "1.2.3.4"},
      {QStringLiteral("host:8443"), std::nullopt, "1.2.3.4"},
      {QStringLiteral(""), std::nullopt, "1.2.3.4"},
      {std::nullopt, std::nullopt, "1.2.3.4"},
  };
  for (const Row& row : rows) {
    BrelmXServer s;
    s.ipAddress = QStringLiteral("1.2.3.4");
    s.hostname = row.hostname;
    EXPECT_EQ(s.endpointForRegion(row.country), row.expected) << row.hostname.value_or("null").toStdString();
  }
}

TEST(BrelmXServerTest, EqualityLeavesOutLoadAndFlags) {
  // Both get the same id but differ in connections and in hidden, and so also in enabled, which
  // follows hidden when missing.
  const BrelmXServer a = read(R"({"id": 1, "current_connections": 3, "hidden": false})");
  const BrelmXServer b = read(R"({"id": 1, "current_connections": 9, "hidden": true})");
  EXPECT_EQ(a, b);
  // Equal servers must hash alike, or a QSet or QHash would treat them as different keys.
  EXPECT_EQ(qHash(a), qHash(b));
  // Latency does count for equality. copyWith(40) returns a changed copy with the other fields
  // kept, and leaves the original without a latency.
  EXPECT_NE(a, a.copyWith(40));
  EXPECT_EQ(a.copyWith(40).latencyMs, 40);
  EXPECT_EQ(a.copyWith(40).currentConnections, 3);
}

}  // namespace BRELM_TEST_FILE
}  // namespace brelmx
