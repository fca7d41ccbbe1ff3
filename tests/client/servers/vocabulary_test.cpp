#include <gtest/gtest.h>

#include "core/constants/mimicry_protocols.h"
#include "core/constants/vpn_protocols.h"
#include "core/smart_connect/region_config.h"
#include "data/models/fragment_config.h"

namespace brelmx {
namespace BRELM_TEST_FILE {

using namespace std::chrono_literals;

TEST(VocabularyTest, CanonicalWireProtocol) {
  const std::pair<const char*, const char*> rows[] = {
      {"  sSh TuNnel ", "ssh"}, {"SSHTUNNEL", "ssh"}, {"BrelmX Native", "brelmx"}, {"VLESS", "vless"},
      {" Other Thing ", "other thing"}, {"wireguard", "wireguard"}};
  for (const auto& [in, out] : rows) EXPECT_EQ(canonicalWireProtocol(QString::fromUtf8(in)), out) << in;
  for (VPNProtocol p : allVpnProtocols()) EXPECT_EQ(canonicalWireProtocol(name(p)), wireText(p));
}

TEST(VocabularyTest, AvailabilityAndSharedWireTexts) {
  for (VPNProtocol p : allVpnProtocols()) {
    EXPECT_EQ(isAvailable(p), p != VPNProtocol::ssh && p != VPNProtocol::brelmx) << textForm(p).toStdString();
  }
  for (VlessTransport t : allVlessTransports()) EXPECT_EQ(isAvailable(t), t != VlessTransport::http2);
  EXPECT_EQ(apiValue(VlessTransport::arvanCdn), apiValue(VlessTransport::cdnFronting));
  EXPECT_EQ(apiValue(SshTransport::osshArvan), "ossh_cdn");
  EXPECT_EQ(name(WireGuardTransport::direct), "Direct UDP");
  EXPECT_EQ(textForm(VPNProtocol::auto_), "VPNProtocol.auto");
  EXPECT_EQ(textForm(SshTransport::osshWs), "SshTransport.osshWs");
}

TEST(VocabularyTest, MimicryProfiles) {
  EXPECT_TRUE(recommendedRegions(MimicryProtocol::none).isEmpty());
  EXPECT_EQ(recommendedRegions(MimicryProtocol::teams), QStringList{"*"});
  EXPECT_EQ(recommendedRegions(MimicryProtocol::vk), (QStringList{"RU", "BY", "KZ"}));
  EXPECT_EQ(wireName(MimicryProtocol::shaparak), "shaparak");
  EXPECT_EQ(name(MimicryProtocol::doh), "DNS over HTTPS");
  EXPECT_EQ(textForm(MimicryProtocol::wechat), "MimicryProtocol.wechat");
  EXPECT_EQ(allMimicryProtocols().size(), 11u);
}

TEST(VocabularyTest, RegionRows) {
  for (const char* code : {"ir", "Ir", "IR"}) EXPECT_EQ(RegionConfig::forCountry(QString(code)).regionName, "Iran");
  for (std::optional<QString> code : {std::optional<QString>(QStringLiteral("DE")), std::optional<QString>(QString()),
                                      std::optional<QString>(), std::optional<QString>(QStringLiteral(" IR"))}) {
    EXPECT_EQ(RegionConfig::forCountry(code).countryCode, "*");
  }
  EXPECT_FALSE(RegionConfig::isRestrictedRegion(QStringLiteral("hk")));
  EXPECT_TRUE(RegionConfig::isNoAutoSelectCountry(QStringLiteral("hk")));
  EXPECT_TRUE(RegionConfig::isRestrictedRegion(QStringLiteral("by")));
  EXPECT_FALSE(RegionConfig::isRestrictedRegion(std::nullopt));
  const RegionConfig& by = RegionConfig::forCountry(QStringLiteral("BY"));
  EXPECT_EQ(by.primaryProtocol, VPNProtocol::brelmconnect);
  EXPECT_EQ(by.toString(), "RegionConfig(region: Belarus, vpn: BrelmConnect, mimicry: Yandex, bridgeLikely: true)");
}

TEST(VocabularyTest, AdjustTimeout) {
  const RegionConfig& global = RegionConfig::forCountry(std::nullopt);
  const RegionConfig& china = RegionConfig::forCountry(QStringLiteral("CN"));
  const RegionConfig& hk = RegionConfig::forCountry(QStringLiteral("HK"));
  EXPECT_EQ(global.adjustTimeout(10s), 10000ms);
  EXPECT_EQ(china.adjustTimeout(10s), 12000ms);
  EXPECT_EQ(china.adjustTimeout(15s), 18000ms);
  EXPECT_EQ(hk.adjustTimeout(15s), 16500ms);
  EXPECT_EQ(china.adjustTimeout(1500us), 1ms);
  EXPECT_EQ(hk.adjustTimeout(5ms), 6ms);  // 5.5 rounds away from zero
}

TEST(VocabularyTest, FragmentPresets) {
  EXPECT_EQ(FragmentConfig::preset(TlsFragmentMode::off).toMap().size(), 9u);
  const auto aggressive = FragmentConfig::preset(TlsFragmentMode::aggressive).toMap();
  EXPECT_EQ(aggressive.size(), 10u);
  EXPECT_EQ(aggressive["mtuOverride"], 900);
  EXPECT_EQ(aggressive["fragmentMode"], "aggressive");
  EXPECT_EQ(FragmentConfig::forRegion(QStringLiteral("ir")).fragmentMode, TlsFragmentMode::aggressive);
  EXPECT_EQ(FragmentConfig::forRegion(QStringLiteral("ir ")).fragmentMode, TlsFragmentMode::off);
  EXPECT_EQ(FragmentConfig::forRegion(QStringLiteral("BY")).fragmentMode, TlsFragmentMode::light);
  FragmentConfig expected = FragmentConfig::preset(TlsFragmentMode::off);
  expected.mtuOverride = 900;
  EXPECT_EQ(FragmentConfig::forTransport(QStringLiteral("cdn_ws"), FragmentConfig::preset(TlsFragmentMode::aggressive)),
            expected);
  EXPECT_EQ(FragmentConfig::forTransport(QStringLiteral("tcp"), FragmentConfig::preset(TlsFragmentMode::light)),
            FragmentConfig::preset(TlsFragmentMode::light));
  const FragmentConfig split = FragmentConfig::preset(TlsFragmentMode::light).copyWith(std::nullopt, true);
  EXPECT_TRUE(split.tcpSplitEnabled);
  EXPECT_FALSE(split.mtuOverride.has_value());
  EXPECT_EQ(tlsFragmentModeFromWord(QStringLiteral("Aggressive")), TlsFragmentMode::off);
}

}  // namespace BRELM_TEST_FILE
}  // namespace brelmx
