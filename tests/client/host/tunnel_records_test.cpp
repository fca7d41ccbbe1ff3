#include <gtest/gtest.h>

#include <fstream>

#include "core/platform/brelmconnect_channel.h"
#include "core/platform/channel_answers.h"
#include "core/platform/ssh_channel.h"
#include "core/platform/vless_channel.h"
#include "core/platform/wireguard_channel.h"
#include "sample_tunnel_records.h"

namespace brelmx {
namespace BRELM_TEST_FILE {

using Json = nlohmann::ordered_json;

Json golden(const char* name) {
  std::ifstream file(std::string(CONNECT_MAPS_DIR) + "/" + name);
  EXPECT_TRUE(file) << name;
  return Json::parse(file);
}

// The four maps against the files the service's tests read too; key order included.
TEST(ConnectMapsTest, EqualTheSharedGoldenFiles) {
  using samples::brelmConnect;
  using samples::ssh;
  using samples::vless;
  using samples::wireGuard;
  EXPECT_EQ(WireGuardChannel::connectMap(wireGuard(), FragmentConfig::preset(TlsFragmentMode::aggressive)),
            golden("wireguard.json"));
  EXPECT_EQ(VlessChannel::connectMap(vless(), FragmentConfig::preset(TlsFragmentMode::light), {}), golden("vless.json"));
  EXPECT_EQ(BrelmConnectChannel::connectMap(brelmConnect(), std::nullopt, {}), golden("brelmconnect.json"));
  EXPECT_EQ(SshChannel::connectMap(ssh()), golden("ssh.json"));
}

TEST(ConnectMapsTest, FrontedVlessDropsRealityDisguiseAndFragmentation) {
  VlessConfig config = samples::vless();
  config.cdnHost = QStringLiteral("s12.front.example");
  const Json map = VlessChannel::connectMap(config, FragmentConfig::preset(TlsFragmentMode::aggressive), {});
  EXPECT_EQ(map["mimicryProfile"], "none");
  EXPECT_EQ(map["realityEnabled"], false);
  EXPECT_EQ(map["useHttpsTunnel"], false);
  EXPECT_EQ(map["cdnFronting"], true);
  EXPECT_EQ(map["fragmentMode"], "off");
  EXPECT_FALSE(map.contains("mtuOverride"));
  EXPECT_EQ(map["tunnelPort"], 8443);
}

TEST(ConnectMapsTest, FragmentationKeysOnlyWhenASettingIsPassed) {
  EXPECT_FALSE(WireGuardChannel::connectMap(samples::wireGuard(), std::nullopt).contains("fragmentEnabled"));
  EXPECT_FALSE(BrelmConnectChannel::connectMap(samples::brelmConnect(), std::nullopt, {}).contains("fragmentEnabled"));
  WireGuardConfig fronted = samples::wireGuard();
  fronted.cdnHost = QStringLiteral("s12.front.example");
  fronted.cdnPath = QStringLiteral("/api/v2/sync");
  const Json map = WireGuardChannel::connectMap(fronted, FragmentConfig::preset(TlsFragmentMode::aggressive));
  EXPECT_EQ(map["fragmentEnabled"], false);
  EXPECT_EQ(map["useHttpsTunnel"], false);
}

TEST(ConnectMapsTest, SshOverTheCdnAndItsDefaults) {
  SshConfig config = samples::ssh();
  config.transport = QStringLiteral("ossh_cdn");
  config.wsPath.reset();
  config.osshPort.reset();
  const Json map = SshChannel::connectMap(config);
  EXPECT_EQ(map["mimicryProfile"], "none");
  EXPECT_EQ(map["useHttpsTunnel"], false);
  EXPECT_EQ(map["cdnFronting"], true);
  EXPECT_EQ(map["wsPath"], "/api/v2/terminal");
  EXPECT_EQ(map["osshPort"], 0);
  for (const auto& [key, value] : map.items()) EXPECT_FALSE(value.is_null()) << key;
}

TEST(ChannelAnswersTest, StateTextsAndDebugLines) {
  const QVariantMap noState{{QStringLiteral("code"), 3}};
  EXPECT_EQ(ChannelAnswers::stateText(QStringLiteral("connected")), "connected");
  EXPECT_EQ(ChannelAnswers::stateText(QVariantMap{{QStringLiteral("state"), QStringLiteral("error")}}), "error");
  EXPECT_EQ(ChannelAnswers::stateText(noState), "unknown");
  EXPECT_EQ(ChannelAnswers::stateText(7), "unknown");
  EXPECT_EQ(ChannelAnswers::sshStateText(noState), R"({"code":3})");
  EXPECT_EQ(ChannelAnswers::sshStateText(QVariantMap{{QStringLiteral("state"), 2}}), "2");
  EXPECT_EQ(ChannelAnswers::debugLines(QStringList{QStringLiteral("a"), QStringLiteral("b")}), "a\nb");
  EXPECT_EQ(ChannelAnswers::debugLines(QVariantList{QStringLiteral("a"), 1}), "a\n1");
  EXPECT_EQ(ChannelAnswers::debugLines(QVariant()), "No logs available");
  EXPECT_EQ(ChannelAnswers::debugLines(QStringLiteral("x")), "x");
}

TEST(ChannelAnswersTest, ConnectAndDisconnectAnswers) {
  const auto map = [](std::initializer_list<std::pair<QString, QVariant>> entries) {
    QVariantMap m;
    for (const auto& [k, v] : entries) m.insert(k, v);
    return QVariant(m);
  };
  EXPECT_FALSE(ChannelAnswers::brelmConnectConnected(QStringLiteral("connected")));
  EXPECT_TRUE(ChannelAnswers::brelmConnectConnected(map({{"state", "connected"}})));
  EXPECT_FALSE(ChannelAnswers::sshSucceeded(map({{"state", "connected"}})));
  EXPECT_TRUE(ChannelAnswers::sshSucceeded(map({{"success", true}})));
  EXPECT_TRUE(ChannelAnswers::disconnected(map({{"state", "disconnected"}})));
  EXPECT_FALSE(ChannelAnswers::disconnected(QStringLiteral("disconnected")));
  EXPECT_EQ(ChannelAnswers::statistics(map({{"bytesSent", 5}, {"extra", 1}})),
            (QVariantMap{{"bytesSent", 5}, {"bytesReceived", 0}, {"state", QString()}}));
}

TEST(TunnelRecordsTest, CdnFrontingOfEachRecord) {
  WireGuardConfig wg = samples::wireGuard();
  wg.cdnHost = QStringLiteral("front.example");
  EXPECT_FALSE(wg.isCdnFronting());
  wg.cdnPath = QString();
  EXPECT_FALSE(wg.isCdnFronting());
  wg.cdnPath = QStringLiteral("/api/v2/sync");
  EXPECT_TRUE(wg.isCdnFronting());
  VlessConfig vless = samples::vless();
  vless.cdnHost = QStringLiteral("front.example");
  EXPECT_TRUE(vless.isCdnFronting());
  BrelmConnectConfig bc = samples::brelmConnect();
  bc.cdnHost = QStringLiteral("front.example");
  EXPECT_TRUE(bc.isCdnFronting());
}

TEST(TunnelRecordsTest, WireGuardConfigFile) {
  WireGuardConfig config = samples::wireGuard();
  config.allocatedIp.clear();
  config.dns = {QStringLiteral("1.1.1.1"), QStringLiteral("1.0.0.1")};
  EXPECT_EQ(config.toConfigFile(),
            "[Interface]\nPrivateKey = \nAddress = /32\nDNS = 1.1.1.1, 1.0.0.1\nMTU = 1420\n\n[Peer]\nPublicKey = \n"
            "Endpoint = vpn1.brelm.example:8443\nAllowedIPs = 0.0.0.0/0, ::/0\nPersistentKeepalive = 25\n");
}

TEST(TunnelRecordsTest, SshEffectivePort) {
  struct Row {
    const char* transport;
    bool osshEnabled;
    std::optional<int> osshPort;
    int expected;
  };
  const Row rows[] = {{"ssh", true, 2222, 22},  {"ossh", true, std::nullopt, 22}, {"ossh", true, 2222, 2222},
                      {"ossh_ws", true, 2222, 2222}, {"ossh_cdn", true, 2222, 2222}, {"ossh_cdn", false, 2222, 22}};
  for (const Row& row : rows) {
    SshConfig config = samples::ssh();
    config.transport = QString::fromLatin1(row.transport);
    config.osshEnabled = row.osshEnabled;
    config.osshPort = row.osshPort;
    EXPECT_EQ(config.effectivePort(), row.expected) << row.transport;
  }
}

TEST(TunnelRecordsTest, JsonFormsAndTextForms) {
  const Json ssh = samples::ssh().toJson();
  EXPECT_EQ(ssh.size(), 18u);
  EXPECT_FALSE(ssh.contains("authToken"));
  BrelmConnectConfig bc = samples::brelmConnect();
  bc.cdnHost.reset();
  const Json bcJson = bc.toJson();
  EXPECT_EQ(bcJson.size(), 35u);
  EXPECT_EQ(bcJson["cdnHost"], "");
  EXPECT_EQ(samples::wireGuard().toJson().size(), 17u);
  EXPECT_TRUE(samples::wireGuard().toJson()["allowedIPs"].is_null());
  EXPECT_EQ(samples::vless().toJson().size(), 24u);
  EXPECT_EQ(samples::vless().toString(), "VlessConfig(endpoint: vpn1.brelm.example:443, sni: www.apple.com, protocol: teams)");
  EXPECT_EQ(samples::ssh().toString(), "SshConfig(endpoint=vpn1.brelm.example:2222, transport=ossh, ossh=true)");
  EXPECT_EQ(bc.toString(),
            "BrelmConnectConfig(server: gw.brelm.example:443, FIPS: true, IPv6: false, protocol: teams, uTLS: chrome, "
            "WebSocket: false, region: null, CDN: false)");
  bc.cdnHost = QStringLiteral("f.example");
  EXPECT_TRUE(bc.toString().endsWith(QStringLiteral("CDN: true host=f.example)")));
}

}  // namespace BRELM_TEST_FILE
}  // namespace brelmx
