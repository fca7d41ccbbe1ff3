#include "internal/tunnel/connect_config.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

namespace brelmvpn::tunnel {
namespace BRELM_TEST_FILE {

struct ParseRow {
  const char* name;
  const char* payload;
  std::function<void(const ConnectConfig&)> check;  // empty when an error is expected
  std::string errorPrefix = {};
};

class ParseConnectConfigRows : public ::testing::TestWithParam<ParseRow> {};

TEST_P(ParseConnectConfigRows, AliasesDefaultsAndErrors) {
  auto table = nlohmann::json::parse(GetParam().payload);
  auto parsed = ParseConnectConfig(table);
  if (!GetParam().errorPrefix.empty()) {
    ASSERT_FALSE(parsed);
    EXPECT_EQ(parsed.error().message().rfind(GetParam().errorPrefix, 0), 0u) << parsed.error().message();
    return;
  }
  ASSERT_TRUE(parsed) << parsed.error().message();
  GetParam().check(*parsed);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ParseConnectConfigRows,
    ::testing::Values(
        ParseRow{"defaults", R"({"protocol":"wireguard"})",
                 [](const ConnectConfig& c) {
                   EXPECT_EQ(c.Protocol, "wireguard");
                   EXPECT_EQ(c.MTU, 1420);
                   EXPECT_EQ(c.ServerPort, 8443);
                   EXPECT_EQ(c.HttpsPort, 8443);
                   EXPECT_EQ(c.CstpPort, 8443);
                   EXPECT_EQ(c.DtlsPort, 8443);
                   EXPECT_TRUE(c.DNS.empty());
                 }},
        ParseRow{"serverEndpointOnly", R"({"serverEndpoint":"vpn.example:51820"})",
                 [](const ConnectConfig& c) { EXPECT_EQ(c.ServerAddress, "vpn.example:51820"); }},
        ParseRow{"serverEndpointOverEmptyAddress", R"({"serverAddress":"","serverEndpoint":"a:1","host":"b"})",
                 [](const ConnectConfig& c) { EXPECT_EQ(c.ServerAddress, "a:1"); }},
        ParseRow{"addressKeptOverHost", R"({"serverAddress":"a","host":"b"})",
                 [](const ConnectConfig& c) { EXPECT_EQ(c.ServerAddress, "a"); }},
        ParseRow{"hostAlias", R"({"host":"b"})", [](const ConnectConfig& c) { EXPECT_EQ(c.ServerAddress, "b"); }},
        ParseRow{"authTokenFillsEmptyAccessToken", R"({"accessToken":"","authToken":"t"})",
                 [](const ConnectConfig& c) { EXPECT_EQ(c.AccessToken, "t"); }},
        ParseRow{"passwordFillsAccessToken", R"({"password":"p"})",
                 [](const ConnectConfig& c) {
                   EXPECT_EQ(c.AccessToken, "p");
                   EXPECT_EQ(c.Password, "p");
                 }},
        ParseRow{"nullAccessTokenStaysEmpty", R"({"accessToken":null,"authToken":"t"})",
                 [](const ConnectConfig& c) { EXPECT_EQ(c.AccessToken, ""); }},
        ParseRow{"allocatedAliasesInOrder", R"({"allocatedIPv4":"10.0.0.4","allocatedIp":"10.0.0.2/32"})",
                 [](const ConnectConfig& c) { EXPECT_EQ(c.AllocatedIP, "10.0.0.2/32"); }},
        ParseRow{"lowerCaseKeyWinsInByteOrder", R"({"allocatedIP":"10.0.0.1","allocatedIp":"10.0.0.2"})",
                 [](const ConnectConfig& c) { EXPECT_EQ(c.AllocatedIP, "10.0.0.2"); }},
        ParseRow{"caseInsensitiveField", R"({"realitySni":"sni","MTU":1300})",
                 [](const ConnectConfig& c) {
                   EXPECT_EQ(c.RealitySNI, "sni");
                   EXPECT_EQ(c.MTU, 1300);
                 }},
        ParseRow{"vlessUuid", R"({"vlessUuid":"u-1"})", [](const ConnectConfig& c) { EXPECT_EQ(c.UUID, "u-1"); }},
        ParseRow{"transportFeedsSshTransport", R"({"transport":"ws"})",
                 [](const ConnectConfig& c) {
                   EXPECT_EQ(c.Transport, "ws");
                   EXPECT_EQ(c.SSHTransport, "ws");
                 }},
        ParseRow{"sshTransportKept", R"({"transport":"ws","sshTransport":"plain"})",
                 [](const ConnectConfig& c) { EXPECT_EQ(c.SSHTransport, "plain"); }},
        ParseRow{"serverPortFeedsCstp", R"({"serverPort":443})",
                 [](const ConnectConfig& c) {
                   EXPECT_EQ(c.ServerPort, 443);
                   EXPECT_EQ(c.CstpPort, 443);
                 }},
        ParseRow{"serverPortZero", R"({"serverPort":0})",
                 [](const ConnectConfig& c) {
                   EXPECT_EQ(c.ServerPort, 8443);
                   EXPECT_EQ(c.CstpPort, 8443);
                 }},
        ParseRow{"cstpKept", R"({"serverPort":443,"cstpPort":4443})",
                 [](const ConnectConfig& c) { EXPECT_EQ(c.CstpPort, 4443); }},
        ParseRow{"mtuOverride", R"({"mtu":0,"mtuOverride":1280})",
                 [](const ConnectConfig& c) { EXPECT_EQ(c.MTU, 1280); }},
        ParseRow{"negativeOverrideIgnored", R"({"mtu":1300,"mtuOverride":-5})",
                 [](const ConnectConfig& c) { EXPECT_EQ(c.MTU, 1300); }},
        ParseRow{"dnsList", R"({"dns":["1.1.1.1","9.9.9.9"]})",
                 [](const ConnectConfig& c) { EXPECT_EQ(c.DNS, (std::vector<std::string>{"1.1.1.1", "9.9.9.9"})); }},
        ParseRow{"fractionalMtu", R"({"mtu":1420.5})", {}, "failed to unmarshal config: "},
        ParseRow{"textForInt", R"({"serverPort":"443"})", {}, "failed to unmarshal config: "},
        ParseRow{"numberForBool", R"({"useDtls":1})", {}, "failed to unmarshal config: "},
        ParseRow{"dnsNotList", R"({"dns":"1.1.1.1"})", {}, "failed to unmarshal config: "},
        ParseRow{"dnsItemNotText", R"({"dns":[1]})", {}, "failed to unmarshal config: "},
        ParseRow{"numberForText", R"({"protocol":5})", {}, "failed to unmarshal config: "}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(ParseConnectConfig, TheErrorNamesTheField) {
  auto table = nlohmann::json::parse(R"({"mtu":1420.5})");
  auto parsed = ParseConnectConfig(table);
  ASSERT_FALSE(parsed);
  EXPECT_EQ(parsed.error().message(), "failed to unmarshal config: cannot unmarshal number 1420.5 into field \"mtu\" of type int");
}

TEST(ParseConnectConfig, WritesTheAliasCopiesIntoTheTable) {
  auto table = nlohmann::json::parse(R"({"host":"h","serverPort":1})");
  ASSERT_TRUE(ParseConnectConfig(table));
  EXPECT_EQ(table["serverAddress"], "h");
  EXPECT_EQ(table["cstpPort"], 1);
}

struct FragmentRow {
  const char* name;
  const char* payload;
  FragmentConfig expected;
};

class FragmentRows : public ::testing::TestWithParam<FragmentRow> {};

TEST_P(FragmentRows, GetFragmentConfig) {
  auto table = nlohmann::json::parse(GetParam().payload);
  auto parsed = ParseConnectConfig(table);
  ASSERT_TRUE(parsed);
  EXPECT_EQ(parsed->GetFragmentConfig(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, FragmentRows,
    ::testing::Values(
        FragmentRow{"off", R"({"fragmentMode":"light"})", {}},
        FragmentRow{"moderateWithMaxDelay", R"({"fragmentEnabled":true,"fragmentMode":"moderate","fragmentMaxDelay":100})",
                    {true, "moderate", 10, 50, 200, 10, 100, false, 0}},
        FragmentRow{"light", R"({"fragmentEnabled":true,"fragmentMode":"light"})",
                    {true, "light", 50, 100, 500, 5, 15, false, 0}},
        FragmentRow{"aggressive", R"({"fragmentEnabled":true,"fragmentMode":"aggressive"})",
                    {true, "aggressive", 1, 1, 50, 20, 50, false, 0}},
        FragmentRow{"cdnFrontingWins",
                    R"({"fragmentEnabled":true,"fragmentMode":"light","cdnFronting":true,"tcpSplitEnabled":true})", {}},
        FragmentRow{"capitalModeIsOff", R"({"fragmentEnabled":true,"fragmentMode":"Light"})", {}},
        FragmentRow{"overridesOnOffPreset", R"({"fragmentEnabled":true,"fragmentMinChunk":7})",
                    {false, "off", 0, 7, 0, 0, 0, false, 0}},
        FragmentRow{"tcpSplitDefaultSegment", R"({"fragmentEnabled":true,"tcpSplitEnabled":true})",
                    {false, "off", 0, 0, 0, 0, 0, true, 512}},
        FragmentRow{"tcpSplitSegment", R"({"fragmentEnabled":true,"fragmentMode":"light","tcpSplitEnabled":true,"tcpSegmentSize":64})",
                    {true, "light", 50, 100, 500, 5, 15, true, 64}}),
    [](const auto& row) { return std::string(row.param.name); });

// The connect maps exactly as the client's channel wrappers send them (the client's tests
// build the same files), read the way a connect request reads its payload.
nlohmann::json connectMap(const char* name) {
  std::ifstream file(std::string(CONNECT_MAPS_DIR) + "/" + name);
  EXPECT_TRUE(file) << name;
  return nlohmann::json::parse(file);
}

TEST(ClientConnectMaps, WireGuard) {
  auto table = connectMap("wireguard.json");
  auto parsed = ParseConnectConfig(table);
  ASSERT_TRUE(parsed) << parsed.error().message();
  EXPECT_EQ(parsed->Protocol, "wireguard");
  EXPECT_EQ(parsed->ServerAddress, "vpn1.brelm.example:8443");
  EXPECT_EQ(parsed->MimicryProfile, "teams");
  EXPECT_EQ(parsed->AccessToken, "access-token-wg");
  EXPECT_EQ(parsed->RefreshToken, "refresh-token-wg");
  EXPECT_EQ(parsed->PrivateKey, "");
  EXPECT_EQ(parsed->DNS, (std::vector<std::string>{"1.1.1.1", "1.0.0.1"}));
  EXPECT_EQ(parsed->MTU, 900);  // the aggressive preset's override
  EXPECT_TRUE(parsed->UseHttpsTunnel);
  EXPECT_FALSE(parsed->CdnFronting);
  EXPECT_EQ(parsed->CertSpkiSha256, "n4bQgYhMfWWaL+qgxVrQFaO/TxsrC4Is0V1sFbDwCgg=");
  EXPECT_EQ(parsed->GetFragmentConfig(), (FragmentConfig{true, "aggressive", 1, 1, 50, 20, 50, true, 512}));
}

TEST(ClientConnectMaps, Vless) {
  auto table = connectMap("vless.json");
  auto parsed = ParseConnectConfig(table);
  ASSERT_TRUE(parsed) << parsed.error().message();
  EXPECT_EQ(parsed->Protocol, "vless");
  EXPECT_EQ(parsed->UUID, "0b6ae6c4-7b73-4c1c-9f34-1f9a2f4c2d10");
  EXPECT_EQ(parsed->ServerAddress, "vpn1.brelm.example");
  EXPECT_EQ(parsed->ServerPort, 443);
  EXPECT_TRUE(parsed->RealityEnabled);
  EXPECT_EQ(parsed->RealityPublicKey, "Gq1TjmDoQxAd3d6dS0mE4rWxbm5c7hFJ5Zt9Jr2Lz0A");
  EXPECT_EQ(parsed->RealitySNI, "www.apple.com");
  EXPECT_EQ(parsed->RealityShortID, "ab12");
  EXPECT_EQ(parsed->Transport, "tcp");
  EXPECT_EQ(parsed->WSPath, "/vless-ws");
  EXPECT_EQ(parsed->AllocatedIP, "10.0.0.2/32");
  EXPECT_EQ(parsed->AccessToken, "access-token-vless");
  EXPECT_EQ(parsed->GetFragmentConfig(), (FragmentConfig{true, "light", 50, 100, 500, 5, 15, false, 0}));
}

TEST(ClientConnectMaps, BrelmConnect) {
  auto table = connectMap("brelmconnect.json");
  auto parsed = ParseConnectConfig(table);
  ASSERT_TRUE(parsed) << parsed.error().message();
  EXPECT_EQ(parsed->Protocol, "brelmconnect");
  EXPECT_EQ(parsed->ServerAddress, "gw.brelm.example");
  EXPECT_EQ(parsed->CstpPort, 443);
  EXPECT_EQ(parsed->DtlsPort, 443);
  EXPECT_EQ(parsed->Password, "tunnel-password-bc");
  EXPECT_EQ(parsed->AccessToken, "access-token-bc");
  EXPECT_EQ(parsed->AllocatedIP, "10.10.0.7");
  EXPECT_TRUE(parsed->FIPSEnabled);
  EXPECT_FALSE(parsed->IPv6Enabled);
  EXPECT_EQ(parsed->GetFragmentConfig(), FragmentConfig{});
}

TEST(ClientConnectMaps, Ssh) {
  auto table = connectMap("ssh.json");
  auto parsed = ParseConnectConfig(table);
  ASSERT_TRUE(parsed) << parsed.error().message();
  EXPECT_EQ(parsed->Protocol, "ssh");
  EXPECT_EQ(parsed->ServerAddress, "vpn1.brelm.example");
  EXPECT_EQ(parsed->SSHPort, 22);
  EXPECT_EQ(parsed->OSSHPort, 2222);
  EXPECT_TRUE(parsed->OSSHEnabled);
  EXPECT_EQ(parsed->OSSHKeyword, "obfs-keyword");
  EXPECT_EQ(parsed->SSHTransport, "ossh");
  EXPECT_EQ(parsed->WSPath, "/api/v2/terminal");
  EXPECT_EQ(parsed->AllocatedIP, "10.9.0.2");
  EXPECT_EQ(parsed->AccessToken, "access-token-ssh");
  EXPECT_TRUE(parsed->UseHttpsTunnel);
}

}  // namespace BRELM_TEST_FILE
}  // namespace brelmvpn::tunnel
