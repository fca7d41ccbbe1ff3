#include <gtest/gtest.h>

#include "core/utils/json_reader.h"
#include "data/api/rest/smart_connect_api.h"
#include "data/models/hints_response.h"
#include "qstring_printer.h"

namespace BRELM_TEST_FILE {

using namespace brelmx;
using Json = nlohmann::ordered_json;

namespace {

const QDateTime kParsedAt = QDateTime::fromSecsSinceEpoch(1'800'000'000);

HintsResponse parse(const char* text) { return HintsResponse::fromJson(Json::parse(text), kParsedAt); }

}  // namespace

TEST(HintsResponseTest, LenientMembers) {
  const HintsResponse empty = parse("{}");
  EXPECT_EQ(empty.recommendedMimicry, "teams");
  EXPECT_EQ(empty.source, "static");
  EXPECT_EQ(empty.timeoutAdjustment, 1.0);
  EXPECT_EQ(empty.updatedAt, kParsedAt);
  EXPECT_EQ(empty.recommendedVpnProtocol(), std::nullopt);

  const HintsResponse h = parse(R"({"protocol_success_rates":{"SSH Tunnel":0.8,"ssh":0.5,"vless":"0.9","BrelmX Native":1},
    "protocol_ranking":[{"protocol":"VLESS","cdn":"Arvan","alpha":2},7],"skip_protocols":["SSH",3],
    "updated_at":"not a date","bridge_server_id":9})");
  EXPECT_EQ(h.protocolSuccessRates, (QMap<QString, double>{{"ssh", 0.5}, {"brelmx", 1.0}}));
  ASSERT_EQ(h.protocolRanking.size(), 1);
  EXPECT_EQ(h.protocolRanking[0].toString(), "RankedArm(vless///arvan, sr=0, α=2, β=0)");
  EXPECT_EQ(h.protocolRanking[0].toJson().dump(),
            R"({"protocol":"vless","cdn":"arvan","use_bridge":false,"success_rate":0.0,"confidence":0.0,"alpha":2.0})");
  EXPECT_EQ(h.skipProtocols, QStringList{"ssh"});
  EXPECT_EQ(h.updatedAt, kParsedAt);
  EXPECT_EQ(h.bridgeServerId, 9);
  for (const char* bad : {R"({"recommended_vpn":5})", R"({"use_bridge":1})", R"({"bridge_server_id":"9"})",
                          R"({"protocol_ranking":[{"success_rate":"high"}]})", "[]"}) {
    EXPECT_THROW(parse(bad), JsonTypeError) << bad;
  }
}

TEST(HintsResponseTest, RecommendedWords) {
  const std::tuple<const char*, std::optional<VPNProtocol>, const char*, std::optional<MimicryProtocol>> rows[] = {
      {"WireGuard", VPNProtocol::wireguard, "Teams", MimicryProtocol::teams},
      {"ssh tunnel", VPNProtocol::ssh, "none", std::nullopt},
      {"brelmx", VPNProtocol::brelmx, "yandex", MimicryProtocol::yandex},
      {"auto", std::nullopt, "Microsoft Teams", std::nullopt},
      {"openconnect", std::nullopt, "", std::nullopt},
  };
  for (const auto& [vpn, protocol, mimicry, profile] : rows) {
    HintsResponse h;
    h.recommendedVpn = vpn;
    h.recommendedMimicry = mimicry;
    EXPECT_EQ(h.recommendedVpnProtocol(), protocol) << vpn;
    EXPECT_EQ(h.recommendedMimicryProtocol(), profile) << mimicry;
  }
}

TEST(HintsResponseTest, DefaultsAndWrittenForm) {
  const HintsResponse ir = HintsResponse::defaultsForRegion(QStringLiteral("ir"), kParsedAt);
  EXPECT_EQ(ir.recommendedVpn, "brelmconnect");
  EXPECT_EQ(ir.protocolSuccessRates.value("wireguard"), 0.4);
  EXPECT_EQ(HintsResponse::defaultsForRegion(QStringLiteral("CN"), kParsedAt).timeoutAdjustment, 1.2);
  EXPECT_EQ(HintsResponse::defaultsForRegion(QStringLiteral("RU"), kParsedAt).recommendedMimicry, "yandex");
  const HintsResponse other = HintsResponse::defaultsForRegion(std::nullopt, kParsedAt);
  EXPECT_EQ(other.recommendedVpn, "wireguard");
  EXPECT_EQ(other.confidence, 0.3);
  EXPECT_EQ(other.toString(), "HintsResponse(vpn: wireguard, mimicry: teams, bridge: false, confidence: 0.3, source: static)");
  EXPECT_EQ(ir.toJson().dump(),
            R"({"recommended_vpn":"brelmconnect","recommended_mimicry":"shaparak","use_bridge":false,)"
            R"("protocol_success_rates":{"brelmconnect":0.85,"vless":0.7,"wireguard":0.4},"timeout_adjustment":1.0,)"
            R"("updated_at":")" +
                kParsedAt.toString(Qt::ISODateWithMs).toStdString() + R"(","confidence":0.3,"source":"static"})");
}

TEST(HintsResponseTest, TelemetryPayloadKeys) {
  TelemetryReport r;
  r.protocol = "all";
  r.serverId = "3";
  r.userId = "anonymous";
  r.duration = std::chrono::microseconds(2999);
  r.asn = 15169;
  r.cdnDomain = QString();
  const Json payload =
      SmartConnectApi::buildTelemetryPayload(r, QDateTime::fromMSecsSinceEpoch(5, Qt::UTC));
  EXPECT_EQ(payload.dump(),
            R"({"user_id":"anonymous","server_id":"3","protocol":"all","used_bridge":false,"success":false,)"
            R"("duration_ms":2,"asn":15169,"platform":"linux","timestamp":"1970-01-01T00:00:00.005Z"})");
}

}  // namespace BRELM_TEST_FILE
