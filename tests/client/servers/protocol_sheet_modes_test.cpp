#include "presentation/screens/settings/connection_settings/sheets/protocol_sheet_modes.h"

#include <gtest/gtest.h>

namespace BRELM_TEST_FILE {

namespace sheet = brelmx::protocol_sheet;
using brelmx::UserRegion;
using nlohmann::ordered_json;

namespace {

std::vector<std::string> titles(const QList<const brelmx::CMode*>& modes) {
  std::vector<std::string> out;
  for (const brelmx::CMode* m : modes) out.push_back(m->title().toStdString());
  return out;
}

struct HintsCase {
  const char* name;
  UserRegion region;
  const char* hints;  // nullptr: no hints map
  std::vector<std::string> expected;
};

class RecommendedFromHints : public testing::TestWithParam<HintsCase> {};

TEST_P(RecommendedFromHints, GivesTheModesInOrder) {
  const HintsCase& c = GetParam();
  const std::optional<ordered_json> hints = c.hints ? std::optional(ordered_json::parse(c.hints)) : std::nullopt;
  EXPECT_EQ(titles(sheet::recommendedFromHints(hints, c.region)), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RecommendedFromHints,
    testing::Values(
        HintsCase{"IranWithoutHints", UserRegion::iran, nullptr,
                  {"BrelmConnect · CDN", "VLESS · CDN Front", "SSH · CDN", "WireGuard · CDN"}},
        HintsCase{"LiveHintsAndRates", UserRegion::other,
                  R"({"recommended_vpn": "VLESS", "recommended_mimicry": "shaparak", "protocol_success_rates":
                      {"wireguard": 0.9, "vless": 0.8, "brelmconnect": 0.7}, "source": "telemetry"})",
                  {"VLESS · CDN Front", "WireGuard", "VLESS · Reality", "BrelmConnect"}},
        HintsCase{"OneHintFilledUp", UserRegion::other, R"({"recommended_vpn": "wireguard"})",
                  {"WireGuard", "VLESS · Reality", "BrelmConnect"}},
        HintsCase{"RussiaRatesFillUpStopsAtFour", UserRegion::russia,
                  R"({"recommended_vpn": "", "protocol_success_rates": {"ssh": 0.99}})",
                  {"SSH · CDN", "VLESS · Reality", "VLESS · CDN Front", "BrelmConnect · CDN"}},
        HintsCase{"EqualRatesKeepTheObjectOrder", UserRegion::other,
                  R"({"protocol_success_rates": {"brelmconnect": 0.5, "vless": 0.5, "wireguard": 0.5, "ssh": 0.5}})",
                  {"BrelmConnect", "VLESS · Reality", "WireGuard", "SSH Tunnel"}},
        HintsCase{"UnknownProtocolAndCapitalRateKey", UserRegion::other,
                  R"({"recommended_vpn": "auto", "protocol_success_rates": {"BrelmConnect": 1}})",
                  {"WireGuard", "VLESS · Reality", "BrelmConnect"}},
        HintsCase{"MembersOfTheWrongKindCountAsAbsent", UserRegion::eastAsia,
                  R"({"recommended_vpn": 7, "protocol_success_rates": ["vless"], "source": 1})",
                  {"VLESS · Reality", "WireGuard", "VLESS · CDN Front", "BrelmConnect"}}),
    [](const testing::TestParamInfo<HintsCase>& param) { return std::string(param.param.name); });

TEST(ProtocolSheetModes, HintTable) {
  const std::vector<std::tuple<const char*, const char*, const char*>> rows = {
      {"brelmconnect", "teams", "oc_cdn"},   {"brelmconnect", "reality", "oc_direct"}, {"vless", "yandex", "vless_cdn"},
      {"vless", "ws", "vless_ws"},           {"vless", "grpc", "vless_grpc"},          {"vless", "plain", "vless_direct"},
      {"vless", "", "vless_reality"},        {"wireguard", "cdn", "wg_cdn"},           {"wireguard", "", "wg_direct"},
      {"ssh", "arvan", "ssh_cdn"},           {"ssh", "websocket", "ssh_ws"},           {"ssh", "ossh", "ssh_ossh"},
      {"ssh", "x", "ssh_direct"},            {"openvpn", "cdn", "wg_direct"}};
  for (const auto& [vpn, mimicry, id] : rows) {
    EXPECT_EQ(sheet::modeFromHint(QString::fromLatin1(vpn), QString::fromLatin1(mimicry)).identifier().toStdString(), id)
        << vpn << " " << mimicry;
  }
  EXPECT_EQ(sheet::bestModeForProtocol(QStringLiteral("vless"), true)->identifier(), QStringLiteral("vless_cdn"));
  EXPECT_EQ(sheet::bestModeForProtocol(QStringLiteral("vless"), false)->identifier(), QStringLiteral("vless_reality"));
  EXPECT_EQ(sheet::bestModeForProtocol(QStringLiteral("VLESS"), false), nullptr);
}

TEST(ProtocolSheetModes, GroupsFollowTheRegionRowAndLeaveOutSsh) {
  const auto groupTitles = [](const QList<brelmx::CModeGroup>& groups) {
    std::vector<std::string> out;
    for (const auto& g : groups) out.push_back(g.title.toStdString());
    return out;
  };
  const std::vector<std::string> expected = {"VLESS", "BrelmConnect", "WireGuard"};
  EXPECT_EQ(groupTitles(sheet::orderedGroups(QStringLiteral("IR"), true)), expected);
  EXPECT_EQ(groupTitles(sheet::orderedGroups(QString(), false)), expected);
  const auto censored = sheet::orderedGroups(QStringLiteral("IR"), true);
  EXPECT_EQ(censored[0].modes.first()->identifier(), QStringLiteral("vless_cdn"));
  EXPECT_EQ(censored[1].modes.first()->identifier(), QStringLiteral("oc_cdn"));
  const auto open = sheet::orderedGroups(QString(), false);
  EXPECT_EQ(open[0].modes.first()->identifier(), QStringLiteral("vless_reality"));
  EXPECT_EQ(open[1].modes.first()->identifier(), QStringLiteral("oc_direct"));
}

TEST(ProtocolSheetModes, LiveSourcesAndAccents) {
  EXPECT_TRUE(sheet::isLive(ordered_json::parse(R"({"source": "ml"})")));
  EXPECT_TRUE(sheet::isLive(ordered_json::parse(R"({"source": "telemetry"})")));
  EXPECT_FALSE(sheet::isLive(ordered_json::parse(R"({"source": "static"})")));
  EXPECT_FALSE(sheet::isLive(std::nullopt));
  EXPECT_EQ(sheet::mode(QStringLiteral("wg_cdn")).accentColor(true), QColor::fromRgba(0xFFFF5C6C));
  EXPECT_EQ(sheet::mode(QStringLiteral("ssh_cdn")).accentColor(false), QColor::fromRgba(0xFFD81B86));
  EXPECT_EQ(sheet::mode(QStringLiteral("oc_cdn")).accentColor(false), QColor::fromRgba(0xFF049FD9));
  EXPECT_EQ(sheet::modes().size(), 13);
}

}  // namespace

}  // namespace BRELM_TEST_FILE
