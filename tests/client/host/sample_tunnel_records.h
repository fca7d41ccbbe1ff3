/*
 * Four inline functions build filled-in config records from fixed literals and return them by
 * value. A caller gets a record of its own and may change a field without touching what the next
 * caller sees. The functions keep no state and can be called in any order. The shared connect-map
 * files hold the same values, so a literal changed here has to change there too.
 */
#pragma once

#include "data/models/brelmconnect_config.h"
#include "data/models/ssh_config.h"
#include "data/models/vless_config.h"
#include "data/models/wireguard_config.h"

// One record of each protocol as the protocol clients fill them; the shared connect-map files
// are these records sent with the fragmentation settings that the map test names.
namespace brelmx::samples {

inline WireGuardConfig wireGuard() {
  WireGuardConfig c;
  c.gateway = QStringLiteral("10.8.0.1");
  c.dns = {QStringLiteral("1.1.1.1"), QStringLiteral("1.0.0.1")};
  // Host and port share one string here; the other three records keep the port in a field of its
  // own.
  c.serverEndpoint = QStringLiteral("vpn1.brelm.example:8443");
  c.protocol = QStringLiteral("teams");
  c.authToken = QStringLiteral("access-token-wg");
  c.refreshToken = QStringLiteral("refresh-token-wg");
  c.certSpkiSha256 = QStringLiteral("n4bQgYhMfWWaL+qgxVrQFaO/TxsrC4Is0V1sFbDwCgg=");
  return c;
}

inline VlessConfig vless() {
  VlessConfig c;
  c.vlessUuid = QStringLiteral("0b6ae6c4-7b73-4c1c-9f34-1f9a2f4c2d10");
  c.serverEndpoint = QStringLiteral("vpn1.brelm.example");
  c.serverPort = 443;
  c.realityPublicKey = QStringLiteral("Gq1TjmDoQxAd3d6dS0mE4rWxbm5c7hFJ5Zt9Jr2Lz0A");
  c.realitySni = QStringLiteral("www.apple.com");
  c.flow = QStringLiteral("xtls-rprx-vision");
  c.protocol = QStringLiteral("teams");
  c.authToken = QStringLiteral("access-token-vless");
  c.transport = QStringLiteral("tcp");
  // Filled although the transport is tcp, so both fields carry a value at once.
  c.grpcServiceName = QStringLiteral("vless-grpc");
  c.shortIds = QStringList{QStringLiteral("ab12"), QStringLiteral("cd34")};
  c.fingerprint = QStringLiteral("chrome");
  // Written with its prefix length, unlike the bare addresses of the two records below.
  c.allocatedIP = QStringLiteral("10.0.0.2/32");
  c.dns = {QStringLiteral("1.1.1.1"), QStringLiteral("8.8.8.8")};
  c.useMimicryTunnel = false;
  return c;
}

inline BrelmConnectConfig brelmConnect() {
  BrelmConnectConfig c;
  c.serverAddr = QStringLiteral("gw.brelm.example");
  c.serverPort = 443;
  // The same number as serverPort but a separate field; a test that must tell the two apart has to
  // change one of them.
  c.dtlsPort = 443;
  c.username = QStringLiteral("u-42");
  c.password = QStringLiteral("tunnel-password-bc");
  c.allocatedIPv4 = QStringLiteral("10.10.0.7");
  c.gatewayIPv4 = QStringLiteral("10.10.0.1");
  c.fipsEnabled = true;
  c.dtlsCiphers = QStringLiteral("OC-DTLS1_2-AES256-GCM:OC-DTLS1_2-AES128-GCM");
  c.dns = {QStringLiteral("8.8.8.8"), QStringLiteral("8.8.4.4")};
  c.protocol = QStringLiteral("teams");
  c.authToken = QStringLiteral("access-token-bc");
  c.utlsFingerprint = QStringLiteral("chrome");
  c.sessionCookie = QStringLiteral("cookie-1");
  c.previousSessionId = QStringLiteral("session-1");
  return c;
}

inline SshConfig ssh() {
  SshConfig c;
  c.serverEndpoint = QStringLiteral("vpn1.brelm.example");
  c.port = 22;
  c.osshPort = 2222;
  c.hostKeyFingerprint = QStringLiteral("SHA256:nThbg6kXUpJWGl7E1IGOCspRomTxdCARLviKw6E5SY8");
  c.username = QStringLiteral("tunnel-7");
  c.allocatedIp = QStringLiteral("10.9.0.2");
  c.gateway = QStringLiteral("10.9.0.1");
  c.dns = {QStringLiteral("1.1.1.1"), QStringLiteral("8.8.8.8")};
  c.authToken = QStringLiteral("access-token-ssh");
  // The transport name, osshEnabled, osshKeyword and osshPort describe one mode, so they change
  // together.
  c.transport = QStringLiteral("ossh");
  c.protocol = QStringLiteral("teams");
  c.osshEnabled = true;
  c.osshKeyword = QStringLiteral("obfs-keyword");
  c.wsPath = QStringLiteral("/api/v2/terminal");
  return c;
}

}  // namespace brelmx::samples
