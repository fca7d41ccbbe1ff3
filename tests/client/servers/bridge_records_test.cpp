/*
 * Checks how bridge servers and bridge settings are read from JSON, which defaults fill the gaps,
 * and that what toJson() writes can be read back to an equal record.
 */
#include <gtest/gtest.h>

#include "core/utils/json_reader.h"
#include "data/models/bridge_server.h"
#include "data/models/bridge_settings.h"

namespace brelmx {
namespace BRELM_TEST_FILE {

using Json = nlohmann::ordered_json;

TEST(BridgeRecordsTest, MinimalBridgeTakesTheDefaults) {
  const BridgeServer b = BridgeServer::fromJson(Json::parse(R"({"id": 12, "ip_address": "10.0.0.9"})"));
  EXPECT_EQ(b.id, "12");
  EXPECT_EQ(b.name, "Bridge Server");
  EXPECT_EQ(b.ipAddress, "10.0.0.9");
  EXPECT_EQ(b.country, "");
  EXPECT_EQ(b.countryCode, "");
  EXPECT_FALSE(b.port.has_value());
  EXPECT_EQ(b.protocols, (QStringList{"wireguard", "vless", "openconnect"}));
  EXPECT_TRUE(b.online);
  // With no id at all the field holds the text "null", not an empty string.
  EXPECT_EQ(BridgeServer::fromJson(Json::object()).id, "null");
}

TEST(BridgeRecordsTest, CountryDoublesAsCodeAndLoadTakesAnyNumber) {
  // A two-letter country fills the code as well, and the whole number 3 is accepted as a load of
  // 3.0. An empty protocol list stays empty, whereas a missing one gives the three defaults.
  const BridgeServer b = BridgeServer::fromJson(
      Json::parse(R"({"country": "DE", "current_load": 3, "protocols": [], "is_active": false, "id": "b-1"})"));
  EXPECT_EQ(b.countryCode, "DE");
  EXPECT_EQ(b.country, "DE");
  EXPECT_EQ(b.load, 3.0);
  EXPECT_TRUE(b.protocols.isEmpty());
  EXPECT_FALSE(b.online);
  EXPECT_EQ(b.id, "b-1");
}

TEST(BridgeRecordsTest, WrongTypesAreTypeErrors) {
  // The latency has to be a whole number, so 1.5 is refused although a load may have a fraction.
  for (const char* text : {R"({"port": "8443"})", R"({"online": 1})", R"({"protocols": ["vless", 2]})",
                           R"({"load": "0.5"})", R"({"latency_ms": 1.5})"}) {
    EXPECT_THROW(BridgeServer::fromJson(Json::parse(text)), JsonTypeError) << text;
  }
  EXPECT_THROW(BridgeSettings::fromJson(Json::parse(R"({"enabled": "yes"})")), JsonTypeError);
}

TEST(BridgeRecordsTest, ToJsonWritesEveryKeyInOrder) {
  BridgeServer b;
  b.id = QStringLiteral("7");
  b.port = 9443;
  const Json json = b.toJson();
  std::vector<std::string> keys;
  // ordered_json keeps keys in the order they were added; plain nlohmann::json would sort them by
  // name and hide a change of order.
  for (const auto& [key, value] : json.items()) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"id", "name", "location", "country", "countryCode", "ipAddress", "port",
                                            "protocols", "online", "load", "latencyMs", "priority", "maxSessions",
                                            "certSpkiSha256"}));
  EXPECT_EQ(json["port"], 9443);
  EXPECT_TRUE(json["location"].is_null());
  // The written keys are camelCase while the inputs above use snake_case, so fromJson has to
  // understand both.
  EXPECT_EQ(BridgeServer::fromJson(json), b);
}

TEST(BridgeRecordsTest, SettingsReadIdsAsText) {
  const BridgeSettings s = BridgeSettings::fromJson(Json::parse(R"({"selected_bridge_id": 5})"));
  EXPECT_EQ(s.selectedBridgeId, "5");
  EXPECT_FALSE(s.enabled);
  EXPECT_TRUE(s.autoSelect);
  EXPECT_EQ(BridgeSettings::fromJson(Json::object()), BridgeSettings::defaults());
  // The id came in as the number 5 but is written as the string "5"; reading it back gives the
  // same settings.
  EXPECT_EQ(BridgeSettings::fromJson(s.toJson()), s);
  EXPECT_EQ(s.toJson().dump(), R"({"enabled":false,"selectedBridgeId":"5","autoSelect":true,"lastUsedBridgeId":null})");
}

}  // namespace BRELM_TEST_FILE
}  // namespace brelmx
