// The VLESS record of a connect configuration as the client sends it, and the refusals of
// fields the library could not use.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "internal/tunnel/vless_settings.h"

namespace brelmvpn::tunnel {
namespace BRELM_TEST_FILE {

constexpr const char* kKey = "Gq1TjmDoQxAd3d6dS0mE4rWxbm5c7hFJ5Zt9Jr2Lz0A";

// The client's own VLESS connect map (REALITY with Vision), read as a connect request reads it.
ConnectConfig clientConfig() {
  std::ifstream file(std::string(CONNECT_MAPS_DIR) + "/vless.json");
  EXPECT_TRUE(file);
  auto table = nlohmann::json::parse(file);
  auto parsed = ParseConnectConfig(table);
  EXPECT_TRUE(parsed) << parsed.error().message();
  return *parsed;
}

TEST(VlessSettings, TheClientsRealityMapBecomesARealityVisionRecord) {
  auto record = VlessSettingsOf(clientConfig());
  ASSERT_TRUE(record) << record.error().message();
  BrelmVlessConfig expected;
  expected.ServerAddress = "vpn1.brelm.example";
  expected.ServerPort = 443;
  expected.ServerName = "vpn1.brelm.example";
  expected.UUID = "0b6ae6c4-7b73-4c1c-9f34-1f9a2f4c2d10";
  expected.Flow = "xtls-rprx-vision";
  expected.RealityEnabled = true;
  expected.RealityPublicKey = kKey;
  expected.RealityShortID = "ab12";
  expected.RealitySNI = "www.apple.com";
  expected.Fingerprint = "chrome";
  // The light preset: the hello cut once into pieces of its first chunk, after its least delay.
  expected.TLSFragmentEnabled = true;
  expected.TLSFragmentSize = 50;
  expected.TLSFragmentDelayMs = 5;
  expected.TLSFragmentCount = 1;
  EXPECT_EQ(*record, expected);
  EXPECT_EQ(VlessRoadName(*record), "REALITY + Vision");
}

// Each transport the client sends, from the same map with what that transport changes.
TEST(VlessSettings, EveryCarriedTransportKeepsItsOwnFields) {
  struct Row {
    const char* name;
    std::function<void(ConnectConfig&)> change;
    std::function<void(BrelmVlessConfig&)> expect;
    const char* road;
  };
  const auto noReality = [](ConnectConfig& c) {
    c.RealityEnabled = false;
    c.RealityPublicKey.clear();
    c.Flow.clear();
  };
  const std::vector<Row> rows{
      {"plain tcp",
       [&](ConnectConfig& c) {
         noReality(c);
         c.Transport = "plain_tcp";
         c.ServerAddress = "203.0.113.9";
         c.ServerPort = 8443;
       },
       [](BrelmVlessConfig& v) {
         v.ServerAddress = "203.0.113.9";
         v.ServerPort = 2096;
       },
       "plain TCP"},
      {"reality without vision", [](ConnectConfig& c) { c.Flow.clear(); }, [](BrelmVlessConfig& v) {
         v.ServerAddress = v.ServerName = "vpn1.brelm.example";
         v.ServerPort = 443;
         v.RealityEnabled = true;
         v.RealityPublicKey = kKey;
         v.RealityShortID = "ab12";
         v.RealitySNI = "www.apple.com";
         v.TLSFragmentEnabled = true;
         v.TLSFragmentSize = 50;
         v.TLSFragmentDelayMs = 5;
         v.TLSFragmentCount = 1;
       },
       "REALITY"},
      {"websocket",
       [&](ConnectConfig& c) {
         noReality(c);
         c.Transport = "ws";
       },
       [](BrelmVlessConfig& v) {
         v.ServerAddress = v.ServerName = "vpn1.brelm.example";
         v.ServerPort = 443;
         v.Transport = "ws";
         v.WSPath = "/vless-ws";
       },
       "WebSocket over TLS"},
      {"websocket by its long name, to an address",
       [&](ConnectConfig& c) {
         noReality(c);
         c.Transport = "websocket";
         c.ServerAddress = "10.250.0.1:8443";
         c.WSHost = "ws.example";
       },
       [](BrelmVlessConfig& v) {
         v.ServerAddress = "10.250.0.1";
         v.ServerPort = 443;
         v.Transport = "ws";
         v.WSPath = "/vless-ws";
         v.WSHost = "ws.example";
       },
       "WebSocket over TLS"},
      {"cdn",
       [&](ConnectConfig& c) {
         noReality(c);
         c.Transport = "cdn_ws";
         c.CdnFronting = true;
         c.CdnHost = "front.example";
         c.CdnPath = "/api/v2/data";
       },
       [](BrelmVlessConfig& v) {
         v.ServerAddress = v.ServerName = "vpn1.brelm.example";
         v.ServerPort = 443;
         v.Transport = "cdn_ws";
         v.WSPath = "/api/v2/data";
         v.WSHost = "front.example";
       },
       "CDN WebSocket over TLS"},
      {"grpc",
       [&](ConnectConfig& c) {
         noReality(c);
         c.Transport = "grpc";
         c.CertSpkiSha256 = "pin=";
       },
       [](BrelmVlessConfig& v) {
         v.ServerAddress = v.ServerName = "vpn1.brelm.example";
         v.ServerPort = 443;
         v.Transport = "grpc";
         v.GRPCServiceName = "vless-grpc";
         v.CertSpkiSha256 = "pin=";
       },
       "gRPC over TLS"},
      {"mimicry tunnel",
       [&](ConnectConfig& c) {
         noReality(c);
         c.Transport = "plain_tcp";
         c.ServerPort = 2096;
         c.UseMimicryTunnel = true;
         c.TunnelPort = 8445;
       },
       [](BrelmVlessConfig& v) {
         v.ServerAddress = v.ServerName = "vpn1.brelm.example";
         v.ServerPort = 2096;
         v.UseMimicryTunnel = true;
         v.TunnelPort = 8445;
         v.AuthToken = "access-token-vless";
         v.MimicryType = "teams";
       },
       "mimicry tunnel"},
      {"mimicry connection",
       [&](ConnectConfig& c) {
         noReality(c);
         c.Transport = "plain_tcp";
         c.ServerPort = 8445;
         c.MimicryEnabled = true;
         c.MimicryProfile = "zoom";
       },
       [](BrelmVlessConfig& v) {
         v.ServerAddress = v.ServerName = "vpn1.brelm.example";
         v.ServerPort = 8445;
         v.MimicryEnabled = true;
         v.MimicryType = "zoom";
       },
       "mimicry connection"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ConnectConfig c = clientConfig();
    row.change(c);
    auto record = VlessSettingsOf(c);
    ASSERT_TRUE(record) << record.error().message();
    BrelmVlessConfig expected;
    expected.UUID = c.UUID;
    expected.Fingerprint = "chrome";
    row.expect(expected);
    EXPECT_EQ(*record, expected);
    EXPECT_EQ(VlessRoadName(*record), row.road);
  }
}

TEST(VlessSettings, AFieldTheLibraryCouldNotUseIsRefusedByName) {
  struct Row {
    const char* name;
    std::function<void(ConnectConfig&)> change;
    std::string error;
  };
  const auto ws = [](ConnectConfig& c) {
    c.Transport = "ws";
    c.RealityEnabled = false;
    c.Flow.clear();
  };
  const std::string carried = "(the service carries plain_tcp, tcp, ws, grpc and cdn_ws)";
  const std::vector<Row> rows{
      {"no transport", [](ConnectConfig& c) { c.Transport.clear(); }, "VLESS connect names no transport " + carried},
      {"unknown transport", [](ConnectConfig& c) { c.Transport = "quic\n"; },
       "unknown VLESS transport \"quic\\n\" " + carried + " — choose another transport, WireGuard, or Auto"},
      {"http/2", [](ConnectConfig& c) { c.Transport = "h2"; },
       "VLESS transport \"h2\" is not supported by the Linux desktop service (it carries plain_tcp, tcp, ws, grpc and "
       "cdn_ws) — choose another transport, WireGuard, or Auto"},
      {"no uuid", [](ConnectConfig& c) { c.UUID.clear(); }, "VLESS requires a UUID (control plane must supply it)"},
      {"port", [](ConnectConfig& c) { c.ServerPort = 70000; }, "VLESS serverPort 70000 is not a port (1 to 65535)"},
      {"reality off", [](ConnectConfig& c) { c.RealityEnabled = false; },
       "VLESS transport \"tcp\" is TCP with REALITY: it needs realityEnabled and a realityPublicKey"},
      {"key of 31 bytes", [](ConnectConfig& c) { c.RealityPublicKey = "Gq1TjmDoQxAd3d6dS0mE4rWxbm5c7hFJ5Zt9Jr2Lz0"; },
       "VLESS realityPublicKey is not 32 bytes of base64url: reality: pub key must be 32 bytes, got 31"},
      {"key not base64", [](ConnectConfig& c) { c.RealityPublicKey = "Gq1TjmDoQxAd3d6dS0mE4rWxbm5c7hFJ5Zt9Jr2Lz0*"; },
       "VLESS realityPublicKey is not 32 bytes of base64url: reality: decode server pub key: illegal base64 data: "
       "length 43"},
      {"short id", [](ConnectConfig& c) { c.RealityShortID = "zz"; },
       "VLESS realityShortId is not up to 16 hexadecimal digits: reality: bad short id hex: encoding/hex: invalid "
       "byte: 'z'"},
      {"no cover name", [](ConnectConfig& c) { c.RealitySNI.clear(); },
       "VLESS realitySNI is empty: REALITY needs the cover site's name"},
      {"cover name", [](ConnectConfig& c) { c.RealitySNI = "www.apple.com\r\nX: y"; },
       "VLESS realitySNI \"www.apple.com\\r\\nX: y\" is not a host name"},
      {"flow", [](ConnectConfig& c) { c.Flow = "xtls-rprx-direct"; },
       "VLESS flow \"xtls-rprx-direct\" is unknown (only \"xtls-rprx-vision\" or none)"},
      {"vision outside reality",
       [&](ConnectConfig& c) {
         ws(c);
         c.Flow = "xtls-rprx-vision";
       },
       "VLESS flow \"xtls-rprx-vision\" runs only inside REALITY (transport \"tcp\")"},
      {"path without slash",
       [&](ConnectConfig& c) {
         ws(c);
         c.WSPath = "vless-ws";
       },
       "VLESS wsPath \"vless-ws\": path must start with '/'"},
      {"path with a line break",
       [&](ConnectConfig& c) {
         ws(c);
         c.WSPath = "/a\r\nHost: b";
       },
       "VLESS wsPath \"/a\\r\\nHost: b\": path contains a line break"},
      {"empty path",
       [&](ConnectConfig& c) {
         ws(c);
         c.WSPath.clear();
       },
       "VLESS wsPath is empty: the WebSocket transport needs its path"},
      {"ws host",
       [&](ConnectConfig& c) {
         ws(c);
         c.WSHost = "a b";
       },
       "VLESS wsHost \"a b\": host is not a host name or address"},
      {"cdn without a front",
       [&](ConnectConfig& c) {
         ws(c);
         c.Transport = "cdn_ws";
       },
       "VLESS transport \"cdn_ws\" needs cdnHost, the front's name"},
      {"grpc service name",
       [](ConnectConfig& c) {
         c.Transport = "grpc";
         c.RealityEnabled = false;
         c.Flow.clear();
         c.GRPCServiceName = "a b";
       },
       "VLESS grpcServiceName \"a b\": name has a character outside RFC 3986 paths"},
      {"mimicry tunnel without a token",
       [](ConnectConfig& c) {
         c.UseMimicryTunnel = true;
         c.AccessToken.clear();
       },
       "VLESS useMimicryTunnel needs the accessToken the tunnel sends"},
      {"mimicry tunnel port",
       [](ConnectConfig& c) {
         c.UseMimicryTunnel = true;
         c.TunnelPort = 0;
       },
       "VLESS tunnelPort 0 is not a port (1 to 65535)"},
      {"mimicry profile",
       [](ConnectConfig& c) {
         c.UseMimicryTunnel = true;
         c.MimicryProfile = "te&ams";
       },
       "VLESS mimicryProfile \"te&ams\": name may hold only a-z, 0-9, '_' and '-'"},
      {"mimicry connection beside reality", [](ConnectConfig& c) { c.MimicryEnabled = true; },
       "VLESS mimicryEnabled runs only on transport \"plain_tcp\", not \"tcp\""},
      {"mimicry connection profile",
       [](ConnectConfig& c) {
         c.Transport = "plain_tcp";
         c.RealityEnabled = false;
         c.Flow.clear();
         c.MimicryEnabled = true;
         c.MimicryProfile = "zo/om";
       },
       "VLESS mimicryProfile \"zo/om\": name may hold only a-z, 0-9, '_' and '-'"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ConnectConfig c = clientConfig();
    ASSERT_TRUE(VlessSettingsOf(c));
    row.change(c);
    auto record = VlessSettingsOf(c);
    ASSERT_FALSE(record);
    EXPECT_EQ(record.error().message(), row.error);
  }
}

}  // namespace BRELM_TEST_FILE
}  // namespace brelmvpn::tunnel
