#include <gtest/gtest.h>

#include <QStringList>

#include "qstring_printer.h"

#include "core/smart_connect/fallback_chain_generator.h"

namespace BRELM_TEST_FILE {

using namespace brelmx;

namespace {

// One line per attempt: step, description, memory key, time-out, domain index and flags.
QStringList render(const QList<ConnectionAttempt>& chain) {
  QStringList lines;
  for (const ConnectionAttempt& a : chain) {
    QString line = QStringLiteral("%1. %2 | %3 | %4s d%5")
                       .arg(a.step)
                       .arg(a.description, a.memoryKey())
                       .arg(std::chrono::duration_cast<std::chrono::seconds>(a.timeout).count())
                       .arg(a.cdnDomainIndex);
    if (a.fipsEnabled) line += QStringLiteral(" fips");
    if (!a.ipv6Enabled) line += QStringLiteral(" v4");
    lines << line;
  }
  return lines;
}

// A cached best domain of 2: the CDN attempts go 3, 1, 2.
const FallbackChainGenerator kGenerator([] { return QList<int>{2, 0, 1}; });

RankedArm arm(const char* protocol, const char* mimicry = "teams", const char* transport = "", const char* cdn = "",
              bool useBridge = false) {
  return RankedArm{protocol, mimicry, transport, cdn, useBridge, 0.5, 0.5, 0, 0};
}

}  // namespace

TEST(FallbackChainTest, RegionGoldens) {
  struct Row {
    const char* country;
    std::optional<VPNProtocol> protocol;
    bool bridge;
    QStringList expected;
  };
  const Row rows[] = {
      {"IR", std::nullopt, true,
       {"1. Primary: VLESS + Shaparak Banking | VLESS:TCP + Reality:Shaparak Banking | 30s d0",
        "2. VLESS Direct TCP: Shaparak Banking | VLESS:Direct TCP:Shaparak Banking | 30s d0",
        "3. Alt mimicry: VLESS + WeChat | VLESS:TCP + Reality:WeChat | 25s d0",
        "4. Alt mimicry: VLESS + Microsoft Teams | VLESS:TCP + Reality:Microsoft Teams | 25s d0",
        "5. Alt mimicry: VLESS + DNS over HTTPS | VLESS:TCP + Reality:DNS over HTTPS | 25s d0",
        "6. Global mimicry: VLESS + Google Workspace | VLESS:TCP + Reality:Google Workspace | 25s d0",
        "7. Alt protocol: BrelmConnect + Shaparak Banking | BrelmConnect:Direct HTTPS:Shaparak Banking | 30s d0",
        "8. BrelmConnect FIPS: Shaparak Banking | BrelmConnect:Direct HTTPS:Shaparak Banking | 30s d0 fips",
        "9. Alt protocol: SSH Tunnel + Shaparak Banking | SSH Tunnel:Direct SSH:Shaparak Banking | 30s d0",
        "10. SSH OSSH: Shaparak Banking | SSH Tunnel:Obfuscated SSH:Shaparak Banking | 30s d0",
        "11. Last resort: VLESS (no mimicry) | VLESS:TCP + Reality:None | 30s d0",
        "12. Bridge: VLESS + Shaparak Banking | VLESS:TCP + Reality:Shaparak Banking:bridge | 45s d0"}},
      {"DE", std::nullopt, false,
       {"1. Primary: VLESS + Microsoft Teams | VLESS:TCP + Reality:Microsoft Teams | 30s d0",
        "2. VLESS Direct TCP: Microsoft Teams | VLESS:Direct TCP:Microsoft Teams | 30s d0",
        "3. VLESS WebSocket: Microsoft Teams | VLESS:WebSocket:Microsoft Teams | 30s d0",
        "4. VLESS gRPC: Microsoft Teams | VLESS:gRPC:Microsoft Teams | 30s d0",
        "5. Alt mimicry: VLESS + Google Workspace | VLESS:TCP + Reality:Google Workspace | 25s d0",
        "6. Alt mimicry: VLESS + HTTPS | VLESS:TCP + Reality:HTTPS | 25s d0",
        "7. Global mimicry: VLESS + Zoom | VLESS:TCP + Reality:Zoom | 25s d0",
        "8. Global mimicry: VLESS + DNS over HTTPS | VLESS:TCP + Reality:DNS over HTTPS | 25s d0",
        "9. Alt protocol: BrelmConnect + Microsoft Teams | BrelmConnect:Direct HTTPS:Microsoft Teams | 30s d0",
        "10. BrelmConnect FIPS: Microsoft Teams | BrelmConnect:Direct HTTPS:Microsoft Teams | 30s d0 fips",
        "11. Alt protocol: SSH Tunnel + Microsoft Teams | SSH Tunnel:Direct SSH:Microsoft Teams | 30s d0",
        "12. SSH OSSH: Microsoft Teams | SSH Tunnel:Obfuscated SSH:Microsoft Teams | 30s d0",
        "13. Last resort: VLESS (no mimicry) | VLESS:TCP + Reality:None | 30s d0"}},
      {"RU", std::nullopt, false,
       {"1. Primary: VLESS + Yandex | VLESS:TCP + Reality:Yandex | 30s d0",
        "2. VLESS Direct TCP: Yandex | VLESS:Direct TCP:Yandex | 30s d0",
        "3. CDN Fronting (domain 3): Yandex | VLESS:CDN (auto):Yandex | 35s d2",
        "4. CDN Fronting (domain 1): Yandex | VLESS:CDN (auto):Yandex | 35s d0",
        "5. CDN Fronting (domain 2): Yandex | VLESS:CDN (auto):Yandex | 35s d1",
        "6. VLESS WebSocket: Yandex | VLESS:WebSocket:Yandex | 30s d0",
        "7. VLESS gRPC: Yandex | VLESS:gRPC:Yandex | 30s d0",
        "8. Alt mimicry: VLESS + VK | VLESS:TCP + Reality:VK | 25s d0",
        "9. Alt mimicry: VLESS + Microsoft Teams | VLESS:TCP + Reality:Microsoft Teams | 25s d0",
        "10. Global mimicry: VLESS + Google Workspace | VLESS:TCP + Reality:Google Workspace | 25s d0",
        "11. Global mimicry: VLESS + Zoom | VLESS:TCP + Reality:Zoom | 25s d0",
        "12. Alt protocol: BrelmConnect + Yandex | BrelmConnect:Direct HTTPS:Yandex | 30s d0",
        "13. BrelmConnect FIPS: Yandex | BrelmConnect:Direct HTTPS:Yandex | 30s d0 fips",
        "14. Alt protocol: SSH Tunnel + Yandex | SSH Tunnel:Direct SSH:Yandex | 30s d0",
        "15. SSH OSSH: Yandex | SSH Tunnel:Obfuscated SSH:Yandex | 30s d0",
        "16. Last resort: VLESS (no mimicry) | VLESS:TCP + Reality:None | 30s d0"}},
      {"RU", VPNProtocol::wireguard, false,
       {"1. Primary: WireGuard + Yandex | WireGuard:Direct UDP:Yandex | 30s d0",
        "2. WG CDN Fronting (domain 3): Yandex | WireGuard:CDN (auto):Yandex | 35s d2",
        "3. WG CDN Fronting (domain 1): Yandex | WireGuard:CDN (auto):Yandex | 35s d0",
        "4. WG CDN Fronting (domain 2): Yandex | WireGuard:CDN (auto):Yandex | 35s d1",
        "5. Alt mimicry: WireGuard + VK | WireGuard:Direct UDP:VK | 25s d0",
        "6. Alt mimicry: WireGuard + Microsoft Teams | WireGuard:Direct UDP:Microsoft Teams | 25s d0",
        "7. Global mimicry: WireGuard + Google Workspace | WireGuard:Direct UDP:Google Workspace | 25s d0",
        "8. Global mimicry: WireGuard + Zoom | WireGuard:Direct UDP:Zoom | 25s d0",
        "9. Alt protocol: VLESS + Yandex | VLESS:TCP + Reality:Yandex | 30s d0",
        "10. VLESS WebSocket: Yandex | VLESS:WebSocket:Yandex | 30s d0",
        "11. Alt protocol: BrelmConnect + Yandex | BrelmConnect:Direct HTTPS:Yandex | 30s d0",
        "12. BrelmConnect FIPS: Yandex | BrelmConnect:Direct HTTPS:Yandex | 30s d0 fips",
        "13. Last resort: WireGuard (no mimicry) | WireGuard:Direct UDP:None | 30s d0"}},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(render(kGenerator.generate(row.bridge, QString(row.country), std::nullopt, row.protocol)), row.expected)
        << row.country;
  }
}

TEST(FallbackChainTest, RegionVariants) {
  // Iran's WireGuard starts its CDN attempts with the domestic front.
  const QStringList irWg = render(kGenerator.generate(false, QStringLiteral("ir"), std::nullopt, VPNProtocol::wireguard));
  EXPECT_EQ(irWg.mid(1, 2), (QStringList{"2. WG Arvan CDN (Iran, domain 1): Shaparak Banking | WireGuard:CDN (auto):"
                                         "Shaparak Banking | 35s d0",
                                         "3. WG CDN Fronting (domain 3): Shaparak Banking | WireGuard:CDN (auto):"
                                         "Shaparak Banking | 35s d2"}));
  // Belarus leads with BrelmConnect: its CDN variants, then FIPS and IPv4-only.
  const QStringList by = render(kGenerator.generate(false, QStringLiteral("BY"), std::nullopt, std::nullopt));
  EXPECT_EQ(by.mid(1, 5),
            (QStringList{"2. OC CDN Fronting (domain 3): Yandex | BrelmConnect:CDN (auto):Yandex | 35s d2",
                         "3. OC CDN Fronting (domain 1): Yandex | BrelmConnect:CDN (auto):Yandex | 35s d0",
                         "4. OC CDN Fronting (domain 2): Yandex | BrelmConnect:CDN (auto):Yandex | 35s d1",
                         "5. BrelmConnect FIPS: Yandex | BrelmConnect:Direct HTTPS:Yandex | 30s d0 fips",
                         "6. BrelmConnect IPv4-only: Yandex | BrelmConnect:Direct HTTPS:Yandex | 30s d0 v4"}));
  // No disguise asked: no last resort. Another protocol with a bridge: the region's optimum too.
  const auto bare = kGenerator.generate(false, QStringLiteral("DE"), MimicryProtocol::none, std::nullopt);
  EXPECT_FALSE(render(bare).join('\n').contains("Last resort"));
  EXPECT_EQ(render(kGenerator.generate(true, QStringLiteral("DE"), std::nullopt, VPNProtocol::wireguard)).mid(10),
            (QStringList{"11. Bridge: WireGuard + Microsoft Teams | WireGuard:Direct UDP:Microsoft Teams:bridge | 45s d0",
                         "12. Region optimal: VLESS + Microsoft Teams + Bridge | VLESS:TCP + Reality:Microsoft "
                         "Teams:bridge | 45s d0"}));
}

TEST(FallbackChainTest, RankingCases) {
  struct Row {
    const char* name;
    const char* country;
    QList<RankedArm> ranking;
    QSet<QString> skip;
    bool bridge;
    QStringList expected;
  };
  const Row rows[] = {
      {"unusable arms", "DE", {arm("ssh"), arm("brelmx"), arm("vless", "teams", "", "cloudflare")}, {}, false, {}},
      {"plain WireGuard moves behind the first other arm in a restricted region",
       "CN",
       {arm("wireguard", "wechat"), arm("vless", "Microsoft Teams", "plain"), arm("openconnect", "")},
       {},
       true,
       {"1. Ranked: VLESS + Microsoft Teams (plain) | VLESS:TCP + Reality:Microsoft Teams | 30s d0",
        "2. Ranked: WireGuard + WeChat | WireGuard:Direct UDP:WeChat | 30s d0",
        "3. Ranked: BrelmConnect + None | BrelmConnect:Direct HTTPS:None | 30s d0",
        "4. Bridge (last resort): WireGuard + WeChat | WireGuard:Direct UDP:WeChat:bridge | 45s d0"}},
      {"outside restricted regions the order stays; fronts, skips and bridge arms",
       "DE",
       {arm("wireguard", "zoom"), arm("wireguard", "doh", "", "arvan"), arm("brelmconnect", "x", "cdn_ws"),
        arm("vless", "dns-over-https", "ws"), arm("vless", "teams", "", "", true), arm("wireguard", "?", "", "", false)},
       {"brelmx", "vless"},
       false,
       {"1. Ranked: WireGuard + Zoom | WireGuard:Direct UDP:Zoom | 30s d0",
        "2. Ranked: WireGuard + DNS over HTTPS [Arvan] | WireGuard:CDN (auto):DNS over HTTPS | 35s d0",
        "3. Ranked: BrelmConnect + None (cdn_ws) | BrelmConnect:CDN (auto):None | 35s d0",
        "4. Ranked: WireGuard + None | WireGuard:Direct UDP:None | 30s d0"}},
      {"every arm plain WireGuard", "IR", {arm("wireguard", "teams"), arm("wireguard", "zoom")}, {}, false,
       {"1. Ranked: WireGuard + Microsoft Teams | WireGuard:Direct UDP:Microsoft Teams | 30s d0",
        "2. Ranked: WireGuard + Zoom | WireGuard:Direct UDP:Zoom | 30s d0"}},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(render(kGenerator.buildFromRanking(row.bridge, row.ranking, row.skip, QString(row.country))), row.expected)
        << row.name;
  }
  const auto ws = kGenerator.buildFromRanking(false, {arm("vless", "teams", "websocket"), arm("vless", "teams", "grpc")},
                                              {}, std::nullopt);
  EXPECT_EQ(ws[0].vlessTransport, VlessTransport::websocket);
  EXPECT_EQ(ws[1].vlessTransport, VlessTransport::grpc);
}

TEST(FallbackChainTest, MimicryWords) {
  const std::pair<const char*, std::optional<MimicryProtocol>> rows[] = {
      {"", MimicryProtocol::none},          {" None ", MimicryProtocol::none},    {"VK", MimicryProtocol::vk},
      {"vkontakte", std::nullopt},          {"MS Teams", MimicryProtocol::teams}, {"DNS over HTTPS", MimicryProtocol::doh},
      {"plain http", MimicryProtocol::https}, {"Yandex Mail", MimicryProtocol::yandex}, {"facetime", MimicryProtocol::facetime},
  };
  for (const auto& [text, expected] : rows) EXPECT_EQ(FallbackChainGenerator::mimicryFromString(text), expected) << text;
}

TEST(FallbackChainTest, ReorderByCrowdRates) {
  const auto chain = kGenerator.generate(false, QStringLiteral("RU"), std::nullopt, VPNProtocol::wireguard);
  const auto reordered =
      FallbackChainGenerator::reorderByHints(chain, {{"brelmconnect", 0.9}, {"BrelmConnect", 0.2}, {"vless", 0.5}});
  QStringList order;
  for (const auto& a : reordered) order << QString::number(a.step) + ":" + a.description.section(':', 0, 0);
  EXPECT_EQ(order, (QStringList{"1:Alt protocol", "2:VLESS WebSocket", "3:Alt protocol", "4:BrelmConnect FIPS",
                                "5:Primary", "6:WG CDN Fronting (domain 3)", "7:WG CDN Fronting (domain 1)",
                                "8:WG CDN Fronting (domain 2)", "9:Alt mimicry", "10:Alt mimicry", "11:Global mimicry",
                                "12:Global mimicry", "13:Last resort"}))
      << order.join(", ").toStdString();
  EXPECT_EQ(reordered[0].vpnProtocol, VPNProtocol::vless);  // brelmconnect's lower duplicate rate counts
  const auto wgFirst = FallbackChainGenerator::reorderByHints(chain, {{"WireGuard", 0.9}, {"vless", 0.5}});
  QList<VPNProtocol> protocols;
  for (const auto& a : wgFirst) protocols << a.vpnProtocol;
  EXPECT_EQ(protocols, QList<VPNProtocol>(9, VPNProtocol::wireguard) + QList<VPNProtocol>(2, VPNProtocol::vless) +
                           QList<VPNProtocol>(2, VPNProtocol::brelmconnect));
  EXPECT_EQ(wgFirst[8].description, chain[12].description);
  EXPECT_EQ(FallbackChainGenerator::reorderByHints(chain, {}), chain);
}

TEST(FallbackChainTest, GateByNetworkProfile) {
  const auto ru = kGenerator.generate(false, QStringLiteral("RU"), std::nullopt, std::nullopt);
  const auto steps = [](const QList<ConnectionAttempt>& chain) {
    QList<int> s;
    for (const auto& a : chain) s << a.step;
    return s;
  };
  EXPECT_EQ(FallbackChainGenerator::gateForProfile(ru, NetworkProfile::open), ru);
  EXPECT_EQ(steps(FallbackChainGenerator::gateForProfile(ru, NetworkProfile::controlHostile)),
            (QList<int>{3, 4, 5, 1, 2, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}));
  EXPECT_EQ(steps(FallbackChainGenerator::gateForProfile(ru, NetworkProfile::shutdown)), (QList<int>{2, 3, 4, 5}));
  // Iran's domestic front does not count as CDN-fronted; nothing survives, so nothing is dropped.
  const auto ranked = kGenerator.buildFromRanking(false, {arm("wireguard", "teams", "", "arvan"), arm("brelmconnect")},
                                                  {}, std::nullopt);
  EXPECT_EQ(FallbackChainGenerator::gateForProfile(ranked, NetworkProfile::shutdown), ranked);
}

}  // namespace BRELM_TEST_FILE
