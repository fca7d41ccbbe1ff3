/*
 * Drives the development server from the client's side: tests start their own DevserverProcess,
 * often with extra command-line flags, send it HTTP requests and compare the status codes and JSON
 * that come back. Because no process is shared between tests, each one can change accounts, logs
 * and scripted failures freely, and flags take effect when a new process is started. Most flows
 * run through login(), whose reply carries the tokens under "data"; bearer() then turns the access
 * token into the header for later calls. Helpers based on OpenSSL and ffprobe work out expected
 * values independently, so the server is not compared with itself. Refused flags are checked by
 * calling DevConfig::parse directly in the test process.
 */
#include "core/dev_config.h"
#include "devserver_process.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>

namespace brelmvpn::devtest {
namespace BRELM_TEST_FILE {

using nlohmann::json;

// Passed with requests that carry a JSON body. It is a list like any other header list, so code
// that also needs a token can append these entries to the result of bearer().
const DevserverProcess::Headers kJson{{"Content-Type", "application/json"}};

// Gives a list with the Authorization entry alone; callers that also send a JSON body append
// Content-Type themselves.
DevserverProcess::Headers bearer(const std::string& token) { return {{"Authorization", "Bearer " + token}}; }

// Returns the whole reply document, so callers pick "data" out of it. The status check is an
// EXPECT, which records a failure but lets the function go on; a reply without "data" then throws
// at the caller's at("data").
json login(const DevserverProcess& server, const std::string& email, const std::string& password) {
  const auto reply = server.request("POST", "/api/v1/auth/login",
                                    json{{"email", email}, {"password", password}}.dump(), kJson);
  // The body is printed on failure because it carries the server's reason for the refusal.
  EXPECT_EQ(reply.status, 200) << reply.body;
  return reply.json();
}

// Base64url decoding of a token part, written here apart from the server's own.
std::string decodePart(std::string part) {
  // Base64url writes '-' and '_' where plain base64 has '+' and '/', and token parts leave out the
  // '=' padding. EVP_DecodeBlock knows just the plain alphabet and wants a length divisible by
  // four, so both differences are undone first.
  for (auto& c : part) c = c == '-' ? '+' : c == '_' ? '/' : c;
  while (part.size() % 4) part += '=';
  // Four characters decode to three bytes, so a buffer as long as the text has room to spare.
  std::string out(part.size(), '\0');
  // The returned count is three bytes for every four characters, with padding counted as if it
  // were data.
  const int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                reinterpret_cast<const unsigned char*>(part.data()), static_cast<int>(part.size()));
  // Takes off the bytes that came from padding. A part of 10 characters is padded to 12 and
  // decodes to 9 bytes; two '=' at the end leave the 7 real ones. Without this the text would end
  // in zero bytes and json::parse would reject it.
  out.resize(static_cast<std::size_t>(n) - std::count(part.end() - 2, part.end(), '='));
  return out;
}

// RFC 6238 code for the secret "12345678901234567890" (base32 below).
constexpr const char* kTotpBase32 = "GEZDGNBVGY3TQOJQGEZDGNBVGY3TQOJQ";
// Computes the six-digit code from the raw key bytes, while the server is given the base32 form of
// the same key. The code belongs to the 30-second step in which the call is made, so it is worked
// out just before it is sent.
std::string currentTotp() {
  const std::string key = "12345678901234567890";
  // Counts whole 30-second steps since the Unix epoch: second 59 is in step 1, second 60 in step
  // 2.
  std::uint64_t counter =
      static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::seconds>(
                                     std::chrono::system_clock::now().time_since_epoch()).count() / 30);
  unsigned char msg[8];
  // The HMAC input is the counter as eight bytes, most significant first, so the loop fills from
  // the end. A counter of 0x0102 gives msg[7] = 2, msg[6] = 1 and zeros before them.
  for (int i = 7; i >= 0; --i, counter >>= 8) msg[i] = static_cast<unsigned char>(counter);
  unsigned char mac[20];
  unsigned len = 0;
  HMAC(EVP_sha1(), key.data(), static_cast<int>(key.size()), msg, 8, mac, &len);
  // The low four bits of the last byte choose where the code is read from. The offset is at most
  // 15, so o + 3 is at most 18 and stays inside the 20-byte SHA-1 result.
  const int o = mac[19] & 15;
  // Four bytes are joined big-endian with the top bit cleared, which makes a 31-bit number that
  // reads the same signed or unsigned; the remainder keeps its last six decimal digits.
  const unsigned value = ((mac[o] & 0x7Fu) << 24 | mac[o + 1] << 16 | mac[o + 2] << 8 | mac[o + 3]) % 1000000;
  char buf[8];
  // Leading zeros are part of the code: a value of 42 must be sent as "000042". Six digits and the
  // terminator fit the eight-byte buffer.
  std::snprintf(buf, sizeof buf, "%06u", value);
  return buf;
}

// Checks that the request log splits a request into method, path, query, headers and body, and
// that it can be read from a given point on and cleared.
TEST(DevserverTest, RequestLogReadsBackWhatTheClientSent) {
  DevserverProcess server;
  ASSERT_NE(server.port(), 0);
  const auto before = server.requests();
  // Log entries carry a "seq" number. The last one present before the request is the baseline, and
  // an empty log starts from 0, so the later read does not depend on what start-up may have
  // logged.
  const std::uint64_t since = before.empty() ? 0 : before.back().at("seq").get<std::uint64_t>();

  // The route answers 405 to POST, so this also shows that a refused request is logged, with its
  // body.
  const auto reply = server.request("POST", "/api/v1/health?probe=1", R"({"hello":"world"})",
                                    {{"Content-Type", "application/json"}, {"X-Trace", "abc-123"}});
  EXPECT_EQ(reply.status, 405);

  const auto log = server.requests(since);
  // Exactly one entry may follow the baseline. The assertion stops the test here because the lines
  // below read entry 0.
  ASSERT_EQ(log.size(), 1u) << log.dump();
  const auto& entry = log.at(0);
  EXPECT_EQ(entry.at("method"), "POST");
  EXPECT_EQ(entry.at("path"), "/api/v1/health");
  EXPECT_EQ(entry.at("query"), "probe=1");
  EXPECT_EQ(entry.at("headers").at("X-Trace"), "abc-123");
  EXPECT_EQ(entry.at("body"), R"({"hello":"world"})");

  // Clearing must leave the log empty even though this DELETE is itself a request to the server.
  EXPECT_EQ(server.request("DELETE", "/__dev/requests").status, 204);
  EXPECT_TRUE(server.requests().empty());
}

// Follows one session from sign-in through refresh and profile to logout, each step using the
// tokens that the step before it returned.
TEST(DevserverTest, LoginRefreshAndProfileWithBearer) {
  DevserverProcess server;
  // The address has spaces around it and mixed case, yet must find the demo account and come back
  // in its plain lower-case form.
  const auto signedIn = login(server, "  Demo@Brelm.TEST ", "demo-password").at("data");
  const std::string access = signedIn.at("access_token");
  EXPECT_EQ(signedIn.at("user").at("email"), "demo@brelm.test");
  EXPECT_EQ(signedIn.at("token_type"), "bearer");

  const auto dot1 = access.find('.');
  const auto dot2 = access.find('.', dot1 + 1);
  // The claims sit between the two dots. A token without any dot is caught here too: npos + 1
  // wraps to 0, and the second search also returns npos.
  ASSERT_NE(dot2, std::string::npos);
  const auto claims = json::parse(decodePart(access.substr(dot1 + 1, dot2 - dot1 - 1)));
  // Times and ids must be JSON integers; a number sent as text would fail here. The id in the
  // token must also be that of the user in the reply.
  EXPECT_TRUE(claims.at("exp").is_number_integer());
  EXPECT_TRUE(claims.at("user_id").is_number_integer());
  EXPECT_EQ(claims.at("user_id"), signedIn.at("user").at("id"));

  const std::string oldRefresh = signedIn.at("refresh_token");
  const auto refreshed = server.request("POST", "/api/v1/auth/refresh", json{{"refresh_token", oldRefresh}}.dump(), kJson);
  ASSERT_EQ(refreshed.status, 200) << refreshed.body;
  const auto renewed = refreshed.json().at("data");
  // A refresh hands out a different refresh token, which the following steps need: the old one is
  // refused from then on.
  EXPECT_NE(renewed.at("refresh_token"), oldRefresh);

  // Refresh tokens rotate: the used one is spent.
  const auto replay = server.request("POST", "/api/v1/auth/refresh", json{{"refresh_token", oldRefresh}}.dump(), kJson);
  EXPECT_EQ(replay.status, 401);
  EXPECT_TRUE(replay.json().contains("detail"));

  // The access token from the refresh is used here, not the one from the sign-in, so the renewed
  // pair is shown to work.
  const auto me = server.request("GET", "/api/v1/users/me", {}, bearer(renewed.at("access_token")));
  ASSERT_EQ(me.status, 200) << me.body;
  const auto user = me.json();
  EXPECT_EQ(user.at("email"), "demo@brelm.test");
  EXPECT_TRUE(user.at("subscription").at("max_devices").is_number_integer());
  EXPECT_TRUE(user.at("profile").is_object());

  // Logout names the refresh token in the body and proves the session with the access token in the
  // header. Afterwards that refresh token must be refused, although it had not been used yet.
  const auto out = server.request("POST", "/api/v1/auth/logout", json{{"refresh_token", renewed.at("refresh_token")}}.dump(),
                                  bearer(renewed.at("access_token")));
  EXPECT_EQ(out.status, 200);
  EXPECT_EQ(server.request("POST", "/api/v1/auth/refresh",
                           json{{"refresh_token", renewed.at("refresh_token")}}.dump(), kJson).status,
            401);
}

TEST(DevserverTest, AccessTokenLifetimeFollowsTheFlag) {
  DevserverProcess::Options options;
  options.extraArgs = {"--access-token-ttl", "120"};
  DevserverProcess server(options);
  const auto data = login(server, "demo@brelm.test", "demo-password").at("data");
  // The lifetime is told twice, as "expires_in" in the reply and as the claims inside the token,
  // and both must follow the flag.
  EXPECT_EQ(data.at("expires_in"), 120);
  const std::string token = data.at("access_token");
  const auto dot1 = token.find('.');
  const auto claims = json::parse(decodePart(token.substr(dot1 + 1, token.find('.', dot1 + 1) - dot1 - 1)));
  // Comparing exp with iat rather than with the test's own clock keeps the result exact: the
  // difference is 120 however long the sign-in took.
  EXPECT_EQ(claims.at("exp").get<std::int64_t>() - claims.at("iat").get<std::int64_t>(), 120);
}

// Walks through the control plane's checks in order: no sign-in gives 401, a malformed key 422,
// and a good request that reaches the interface 502.
TEST(DevserverTest, TheWireGuardControlPlaneRegistersOnlyForASignedInUser) {
  DevserverProcess::Options options;
  // The interface is one that should not exist on the machine, so the test needs no WireGuard
  // set-up and changes no real interface.
  options.extraArgs = {"--wireguard-interface", "brelm-no-such-wg0"};
  DevserverProcess server(options);
  const json body{{"publicKey", "YWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWE="}};
  EXPECT_EQ(server.request("POST", "/wireguard/connect", body.dump(), kJson).status, 401);
  // Status is answered without a sign-in. 503 means the control plane is on but its interface is
  // not there; the last check of this test gets 404 from a server started without the flag.
  EXPECT_EQ(server.request("GET", "/wireguard/status").status, 503);

  const std::string access = login(server, "demo@brelm.test", "demo-password").at("data").at("access_token");
  auto headers = bearer(access);
  headers.emplace_back("Content-Type", "application/json");
  // The key is checked before the interface is touched: otherwise this value, shaped like a
  // command-line option, would end in the 502 of the next line.
  EXPECT_EQ(server.request("POST", "/wireguard/connect", json{{"publicKey", "-h"}}.dump(), headers).status, 422);
  EXPECT_EQ(server.request("POST", "/wireguard/connect", body.dump(), headers).status, 502);  // the interface is missing

  DevserverProcess without;
  EXPECT_EQ(without.request("GET", "/wireguard/status").status, 404);
}

// The pin of a PEM certificate file as clients compute it, written here apart from the server's own.
std::string spkiPinOf(const std::filesystem::path& file) {
  FILE* f = std::fopen(file.c_str(), "r");
  // The text goes back as if it were a pin, so the comparison in the caller fails and shows the
  // path that could not be opened.
  if (!f) return "no file " + file.string();
  X509* cert = PEM_read_X509(f, nullptr, nullptr, nullptr);
  std::fclose(f);
  // With a null pointer, i2d_PUBKEY allocates the buffer itself, and OPENSSL_free has to release
  // it.
  unsigned char* der = nullptr;
  // The encoded bytes are the public key with its algorithm, not the whole certificate, so a
  // certificate reissued for the same key keeps its pin. The key is borrowed from cert and is not
  // freed separately; cert must live until the encoding is done.
  const int len = i2d_PUBKEY(X509_get0_pubkey(cert), &der);
  unsigned char digest[32];
  unsigned digestLen = 0;
  EVP_Digest(der, static_cast<std::size_t>(len), digest, &digestLen, EVP_sha256(), nullptr);
  OPENSSL_free(der);
  X509_free(cert);
  // A 32-byte digest becomes 44 base64 characters and a terminator, which fits in 64.
  unsigned char text[64] = {};
  EVP_EncodeBlock(text, digest, static_cast<int>(digestLen));
  return reinterpret_cast<const char*>(text);
}

// Checks that the server given by --vpn-server replaces the seeded list and that its record, pin,
// location and recommendation agree with each other.
TEST(DevserverTest, AVpnServerIsListedFirstWithThePinOfTheTunnelListener) {
  DevserverProcess::Options options;
  // Port 0 lets the system pick a free port for the tunnel listener, so test runs side by side do
  // not collide.
  options.extraArgs = {"--tunnel-listen", "127.0.0.1:0", "--vpn-server", "10.250.0.1"};
  DevserverProcess server(options);
  const json servers = server.request("GET", "/api/v1/servers").json().at("data").at("servers");
  // Only the real server: the seeded ones' loopback control planes do not answer beside it.
  ASSERT_EQ(servers.size(), 1u);
  const json& first = servers.at(0);
  EXPECT_EQ(first.at("ip_address"), "10.250.0.1");
  EXPECT_EQ(first.at("online"), true);
  // The expected pin is computed from the certificate file in the server's state directory, so a
  // pin of some other key would be noticed.
  EXPECT_EQ(first.at("cert_spki_sha256"), spkiPinOf(server.stateDir() / "tls/server.pem"));
  EXPECT_EQ(first.at("region"), "germanywestcentral");
  // The listed server's address is placed where its entry says.
  const json place = server.request("GET", "/geo-ip/10.250.0.1/json").json();
  EXPECT_EQ(place.at("city"), first.at("city"));
  EXPECT_EQ(place.at("country"), first.at("country_code"));

  const std::string access = login(server, "demo@brelm.test", "demo-password").at("data").at("access_token");
  // The whole record is compared, so the recommended server must match the listed one in every
  // field.
  EXPECT_EQ(server.request("GET", "/api/v1/vpn/servers/recommended", {}, bearer(access)).json().at("data"), first);
  // The second server keeps the tunnel and VPN server flags and differs in the region flag alone;
  // its record must then have no "region" key at all.
  options.extraArgs.insert(options.extraArgs.end(), {"--vpn-server-region", ""});
  DevserverProcess noRegion(options);
  EXPECT_FALSE(noRegion.request("GET", "/api/v1/servers").json().at("data").at("servers").at(0).contains("region"));

  // Without a listener to name there is no pin to list, so the flag is refused.
  std::string error;
  // parse() gives back nothing usable and fills error, which must name the flag that is needed,
  // not just the one that was given.
  EXPECT_FALSE(devserver::DevConfig::parse({"--vpn-server", "10.250.0.1"}, error));
  EXPECT_NE(error.find("--tunnel-listen"), std::string::npos) << error;
  // A server started without flags lists its seven seeded servers, in contrast to the single entry
  // above.
  EXPECT_EQ(DevserverProcess().request("GET", "/api/v1/servers").json().at("data").at("servers").size(), 7u);
}

// Sets all four app flags and asks about versions on both sides of each limit.
TEST(DevserverTest, AppVersionAnswersFollowTheFlags) {
  DevserverProcess::Options options;
  options.extraArgs = {"--app-latest-version", "2.1",  "--app-minimum-version", "1.10.0",
                       "--app-update-url",     "https://example.test/brelmx.deb", "--app-release-notes", "Faster connects"};
  DevserverProcess server(options);
  // With a minimum of 1.10.0 and a latest of 2.1, 1.9.9 is below the minimum because 9 is less
  // than 10, though text order would say otherwise. 1.10 equals the minimum, so the update is
  // recommended but not required; 2.1.0 equals the latest, and 10.0 is above it.
  struct Row {
    const char* version;
    bool required;
    bool recommended;
  };
  // Parts compare as numbers, missing parts as 0.
  for (const Row& row : {Row{"1.9.9", true, true}, Row{"1.10", false, true}, Row{"2.0.99", false, true},
                         Row{"2.1.0", false, false}, Row{"10.0", false, false}}) {
    const auto reply = server.request("GET", std::string("/api/v1/settings/app-version?platform=linux&version=") + row.version);
    ASSERT_EQ(reply.status, 200) << reply.body;
    const json data = reply.json().at("data");
    EXPECT_EQ(data.at("update_required"), row.required) << row.version;
    EXPECT_EQ(data.at("update_recommended"), row.recommended) << row.version;
    // The latest version comes back as the flag gave it, without added zero parts.
    EXPECT_EQ(data.at("latest_version"), "2.1");
    EXPECT_EQ(data.at("update_url"), "https://example.test/brelmx.deb");
    EXPECT_EQ(data.at("release_notes"), "Faster connects");
  }
  // A part that is not a number is an error in the request; it is not read as 0.
  EXPECT_EQ(server.request("GET", "/api/v1/settings/app-version?platform=linux&version=1.x").status, 422);

  // Without the flags: the project's own release, no link.
  DevserverProcess plain;
  const json data = plain.request("GET", "/api/v1/settings/app-version?platform=linux&version=0.0.9").json().at("data");
  // Version 0.0.9 is older than the built-in release, so an update is recommended, but with no
  // minimum flag it is not required.
  EXPECT_EQ(data.at("update_recommended"), true);
  EXPECT_EQ(data.at("update_required"), false);
  EXPECT_FALSE(data.contains("update_url"));
  std::string error;
  // An empty part between two dots is refused when the flags are read, before any server would
  // start with it.
  EXPECT_FALSE(devserver::DevConfig::parse({"--app-minimum-version", "1..2"}, error));
  EXPECT_NE(error.find("--app-minimum-version"), std::string::npos) << error;
}

// Hints can be read with or without a sign-in, with a different source for each, while telemetry
// needs a sign-in and a well-formed report.
TEST(DevserverTest, SmartConnectHintsAreOpenAndTelemetryIsChecked) {
  DevserverProcess server;
  EXPECT_EQ(server.request("GET", "/api/v1/smartconnect/hints?country=ir").json().at("data").at("source"), "crowd");
  // A bad token is an error, not a fallback to the anonymous answer: leaving the header out gives
  // the "crowd" hints, sending a wrong one gives 401.
  EXPECT_EQ(server.request("GET", "/api/v1/smartconnect/hints", {}, bearer("not-a-token")).status, 401);
  const std::string access = login(server, "demo@brelm.test", "demo-password").at("data").at("access_token");
  const json hints = server.request("GET", "/api/v1/smartconnect/hints?country=IR", {}, bearer(access)).json().at("data");
  EXPECT_EQ(hints.at("source"), "personal");
  EXPECT_EQ(hints.at("protocol_ranking").size(), 3u);

  auto headers = bearer(access);
  headers.emplace_back("Content-Type", "application/json");
  json report{{"user_id", "1"},   {"server_id", "7"},    {"protocol", "vless"}, {"platform", "linux"},
              {"timestamp", "t"}, {"used_bridge", false}, {"success", true}};
  // The body is the valid one accepted on the next line, so the 401 can come from nothing but the
  // absent token.
  EXPECT_EQ(server.request("POST", "/api/v1/smartconnect/telemetry", report.dump(), kJson).status, 401);
  EXPECT_EQ(server.request("POST", "/api/v1/smartconnect/telemetry", report.dump(), headers).status, 200);
  // Each round spoils one field in a fresh copy of the good report. The number 1 is wrong for
  // both: "platform" wants text and "success" a real boolean, so 1 is not taken for true.
  for (const char* key : {"platform", "success"}) {
    json broken = report;
    broken[key] = 1;
    EXPECT_EQ(server.request("POST", "/api/v1/smartconnect/telemetry", broken.dump(), headers).status, 422) << key;
  }
}

// Hints from a file replace the built-in ones whole, whoever asks and from wherever; the VLESS
// identifier given by flag is shown to signed-in users.
TEST(DevserverTest, SetHintsAnswerEveryCountryAndTheVlessIdentifierNeedsASignIn) {
  brelm::testing::TempDir dir("devserver-hints");
  const json set{{"recommended_vpn", "vless"}, {"confidence", 0.3}, {"source", "lab"}};
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before the server is started with its path.
  std::ofstream(dir.path() / "hints.json") << set.dump();
  DevserverProcess::Options options;
  options.extraArgs = {"--smart-connect-hints", (dir.path() / "hints.json").string(), "--vless-uuid",
                       "2d1f4a8e-9b3c-4e57-8a61-c0d2e3f4a5b6"};
  DevserverProcess server(options);
  // Two countries and no country at all must give the same answer.
  for (const char* query : {"?country=IR", "?country=de", ""}) {
    const json hints = server.request("GET", std::string("/api/v1/smartconnect/hints") + query).json().at("data");
    EXPECT_EQ(hints.at("recommended_vpn"), "vless") << query;
    EXPECT_EQ(hints.at("confidence"), 0.3) << query;
    EXPECT_EQ(hints.at("source"), "lab") << query;
    // The file has no ranking, and none may be added: its content is not merged with the built-in
    // hints.
    EXPECT_FALSE(hints.contains("protocol_ranking")) << query;
  }

  EXPECT_EQ(server.request("GET", "/api/v1/vless/connection-info").status, 401);
  const std::string access = login(server, "demo@brelm.test", "demo-password").at("data").at("access_token");
  const json info = server.request("GET", "/api/v1/vless/connection-info", {}, bearer(access)).json().at("data");
  EXPECT_EQ(info.at("vless_uuid"), "2d1f4a8e-9b3c-4e57-8a61-c0d2e3f4a5b6");
  EXPECT_EQ(info.at("plain_tcp_port"), 2096);

  // Without the flags: the built-in hints.
  DevserverProcess plain;
  EXPECT_EQ(plain.request("GET", "/api/v1/smartconnect/hints").json().at("data").at("recommended_vpn"), "wireguard");
  std::string error;
  // The flag stands last with no value after it, which parse() must refuse by name.
  EXPECT_FALSE(devserver::DevConfig::parse({"--smart-connect-hints"}, error));
  EXPECT_NE(error.find("--smart-connect-hints"), std::string::npos) << error;
}

// Without --vless-uuid each demo account has a VLESS identifier of its own, kept over a restart,
// and --vless-clients writes exactly those as the VPN server's v2ray clients, readable by the
// owner only.
TEST(DevserverTest, EachDemoAccountHasItsOwnVlessIdentityForTheVpnServer) {
  brelm::testing::TempDir dir("devserver-vless");
  const auto clientsFile = dir.path() / "vless-clients.json";
  DevserverProcess::Options options;
  options.extraArgs = {"--vless-clients", clientsFile.string()};
  DevserverProcess server(options);
  // Signs in anew on each call instead of keeping a token, so the same lambda serves before and
  // after the restart below.
  const auto identity = [&](const char* email, const char* password) {
    const std::string access = login(server, email, password).at("data").at("access_token");
    const auto reply = server.request("GET", "/api/v1/vless/connection-info", {}, bearer(access));
    EXPECT_EQ(reply.status, 200) << reply.body;
    return reply.json().at("data").at("vless_uuid").get<std::string>();
  };
  const std::string demo = identity("demo@brelm.test", "demo-password");
  const std::string friendId = identity("friend@brelm.test", "friend-password");
  // Describes a random UUID in lower case: the third group starts with the version digit 4 and the
  // fourth with 8, 9, a or b. regex_match covers the whole string, so extra characters around it
  // fail.
  const std::regex uuid("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
  EXPECT_TRUE(std::regex_match(demo, uuid)) << demo;
  EXPECT_TRUE(std::regex_match(friendId, uuid)) << friendId;
  EXPECT_NE(demo, friendId);

  const json clients = json::parse(std::ifstream(clientsFile));
  // Comparing the whole array fixes the order of the accounts and rules out further clients or
  // extra fields. The order of keys inside an object makes no difference to the comparison.
  EXPECT_EQ(clients, json::parse(R"([{"id":")" + demo + R"(","email":"demo@brelm.test"},)" +
                                 R"({"id":")" + friendId + R"(","email":"friend@brelm.test"}])"));
  // The mask keeps the group and other bits, and none of them may be set; the owner's own bits are
  // not looked at.
  const auto perms = std::filesystem::status(clientsFile).permissions();
  EXPECT_EQ(perms & (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
            std::filesystem::perms::none);

  // After the restart both the identifier and the file must be the same as before, or a VPN server
  // set up from the earlier file would no longer know the account.
  server.restart();
  EXPECT_EQ(identity("demo@brelm.test", "demo-password"), demo);
  EXPECT_EQ(json::parse(std::ifstream(clientsFile)), clients);
}

// --vless-transports: the VPN server's REALITY key is in its record, its REALITY settings in the
// connection info, and the control plane answers each inbound the file names, under the account's
// own identifier, and refuses one it does not name.
TEST(DevserverTest, TheVpnServersVlessTransportsReachEveryAccountAndTheControlPlane) {
  brelm::testing::TempDir dir("devserver-vless-transports");
  const auto file = dir.path() / "transports.json";
  // The file names a "reality" and a "grpc" inbound and no "ws" one; the 404 further down depends
  // on that gap.
  std::ofstream(file) << R"({"reality":{"port":2083,"public_key":"TkBXm6oXb1W8gC3kcH8g5nWDT7dDNk2tfJjD0q0U7Fg",
                              "short_id":"6a1f09c2","server_name":"cover.demo.test"},
                             "grpc":{"port":2053,"service_name":"vless-grpc"}})";
  DevserverProcess::Options options;
  // The order matters: the second server at the end of the test keeps the first four entries and
  // drops the transports flag with its file.
  options.extraArgs = {"--tunnel-listen", "127.0.0.1:0", "--vpn-server", "10.250.0.1", "--vless-transports",
                       file.string()};
  DevserverProcess server(options);
  // The REALITY key is in the public server list, which is read here without a sign-in.
  const json record = server.request("GET", "/api/v1/servers").json().at("data").at("servers").at(0);
  EXPECT_EQ(record.at("reality_public_key"), "TkBXm6oXb1W8gC3kcH8g5nWDT7dDNk2tfJjD0q0U7Fg");

  const std::string access = login(server, "demo@brelm.test", "demo-password").at("data").at("access_token");
  const json info = server.request("GET", "/api/v1/vless/connection-info", {}, bearer(access)).json().at("data");
  EXPECT_EQ(info.at("reality_port"), 2083);
  EXPECT_EQ(info.at("reality_sni"), "cover.demo.test");
  EXPECT_EQ(info.at("reality_short_id"), "6a1f09c2");
  const std::string uuid = info.at("vless_uuid");

  // The sign-in headers are a parameter so that the same call can be made with an empty list, as
  // an anonymous client.
  const auto connect = [&](const std::string& transport, const DevserverProcess::Headers& auth) {
    DevserverProcess::Headers headers = auth;
    headers.insert(headers.end(), kJson.begin(), kJson.end());
    return server.request("POST", "/vless/connect", json{{"transport", transport}}.dump(), headers);
  };
  const json grpc = connect("grpc", bearer(access)).json();
  // The full object is compared, so a gRPC answer that also carried REALITY fields would fail.
  EXPECT_EQ(grpc, json::parse(R"({"success":true,"vlessUuid":")" + uuid +
                              R"(","encryption":"none","serverPort":2053,"grpcServiceName":"vless-grpc"})"));
  // The transport "tcp" is answered from the file's "reality" entry, with port 2083 and the same
  // key as in the server list.
  const json reality = connect("tcp", bearer(access)).json();
  EXPECT_EQ(reality.at("vlessUuid"), uuid);
  EXPECT_EQ(reality.at("serverPort"), 2083);
  EXPECT_EQ(reality.at("realityPublicKey"), record.at("reality_public_key"));
  EXPECT_EQ(reality.at("shortIds"), json::array({"6a1f09c2"}));
  EXPECT_EQ(reality.at("realitySni"), "cover.demo.test");
  // Plain TCP is offered although the file does not mention it, on the same port that
  // connection-info gives by default.
  EXPECT_EQ(connect("plain_tcp", bearer(access)).json().at("serverPort"), 2096);
  // No WebSocket inbound in the file, and no account without a sign-in.
  const auto ws = connect("ws", bearer(access));
  EXPECT_EQ(ws.status, 404) << ws.body;
  EXPECT_EQ(ws.json().at("detail"), "this VPN server has no VLESS \"ws\" inbound") << ws.body;
  EXPECT_EQ(connect("grpc", {}).status, 401);

  // Without the file: no REALITY key listed, and the control plane has only plain TCP.
  options.extraArgs.resize(4);
  DevserverProcess plain(options);
  EXPECT_FALSE(plain.request("GET", "/api/v1/servers").json().at("data").at("servers").at(0).contains("reality_public_key"));
  const std::string plainAccess = login(plain, "demo@brelm.test", "demo-password").at("data").at("access_token");
  EXPECT_FALSE(plain.request("GET", "/api/v1/vless/connection-info", {}, bearer(plainAccess)).json().at("data").contains("reality_sni"));
  const auto noGrpc = plain.request("POST", "/vless/connect", R"({"transport":"grpc"})", bearer(plainAccess));
  EXPECT_EQ(noGrpc.status, 404) << noGrpc.body;
}

// The rewards each demo account may claim are its own, and each reaches the minimum claim, so
// the claim works from either account.
TEST(DevserverTest, EachDemoAccountHasRewardsOfItsOwnToClaim) {
  DevserverProcess server;
  // Returns the "claimable" object for a fresh sign-in; the account is told from the token, not
  // named in the request.
  const auto claimable = [&](const char* email, const char* password) {
    const std::string access = login(server, email, password).at("data").at("access_token");
    const auto reply = server.request("GET", "/api/v1/rewards/claimable", {}, bearer(access));
    EXPECT_EQ(reply.status, 200) << reply.body;
    return reply.json().at("data").at("claimable");
  };
  const json first = claimable("demo@brelm.test", "demo-password");
  const json second = claimable("friend@brelm.test", "friend-password");
  EXPECT_DOUBLE_EQ(first.at("total").get<double>(), 203.5);
  EXPECT_DOUBLE_EQ(second.at("total").get<double>(), 113.25);
  // Different totals could still hide a shared part, so each part of the breakdown is compared as
  // well.
  for (const char* part : {"mining", "referral", "bonus"}) {
    EXPECT_NE(first.at("breakdown").at(part), second.at("breakdown").at(part)) << part;
  }
  // The smaller total, 113.25, is the one measured against the minimum claim.
  EXPECT_GE(second.at("total").get<double>(), second.at("minimum_claim").get<double>());
}

// The active connections are what the account's own reports leave live: none before the
// first connect, each registered one until a disconnect report ends them all, and never
// another account's.
TEST(DevserverTest, ActiveConnectionsFollowTheAccountsConnectAndDisconnectReports) {
  DevserverProcess server;
  // Gives the list for the account behind the token. An account with nothing live gets an empty
  // array, not an error or an absent key.
  const auto active = [&](const std::string& access) {
    const auto reply = server.request("GET", "/api/v1/connections/active", {}, bearer(access));
    EXPECT_EQ(reply.status, 200) << reply.body;
    return reply.json().at("data").at("connections");
  };
  // Checks for 200 on each call, so the disconnect sent below by an account with no live
  // connections must succeed too.
  const auto post = [&](const std::string& access, const char* path, const json& body) {
    const auto reply = server.request("POST", path, body.dump(), {{"Content-Type", "application/json"},
                                                                  {"Authorization", "Bearer " + access}});
    EXPECT_EQ(reply.status, 200) << reply.body;
    return reply.json();
  };
  for (const auto& [email, password] : {std::pair{"demo@brelm.test", "demo-password"},
                                        std::pair{"friend@brelm.test", "friend-password"}}) {
    const std::string access = login(server, email, password).at("data").at("access_token");
    EXPECT_EQ(active(access), json::array()) << email;
  }
  const std::string demo = login(server, "demo@brelm.test", "demo-password").at("data").at("access_token");
  const std::string friendAccess =
      login(server, "friend@brelm.test", "friend-password").at("data").at("access_token");
  const json report{{"server_id", 9}, {"server_name", "nl-ams-2"}, {"server_country", "NL"},
                    {"protocol", "wireguard"}, {"device", "unknown"}, {"platform", "linux"}};
  // The server hands out the connection id; the list must show it again along with the reported
  // server, protocol and platform.
  const std::string id = post(demo, "/api/v1/connections/register", report).at("data").at("connection_id");
  const json live = active(demo);
  ASSERT_EQ(live.size(), 1u) << live.dump();
  EXPECT_EQ(live.at(0).at("connection_id"), id);
  EXPECT_EQ(live.at(0).at("server_id"), 9);
  EXPECT_EQ(live.at(0).at("server_name"), "nl-ams-2");
  EXPECT_EQ(live.at(0).at("protocol"), "wireguard");
  EXPECT_EQ(live.at(0).at("platform"), "linux");
  // The other account's list stays empty while this one has a live entry.
  EXPECT_EQ(active(friendAccess), json::array());

  // A repeat of the same report adds a second connection instead of updating the first.
  post(demo, "/api/v1/connections/register", report);
  EXPECT_EQ(active(demo).size(), 2u);
  // The disconnect report names no connection, so it can apply only to the sender's account: this
  // account's two must stay.
  post(friendAccess, "/api/v1/connections/disconnect", json{{"reason", "user_disconnect"}});
  EXPECT_EQ(active(demo).size(), 2u);
  // One report without an id ends both connections at once.
  post(demo, "/api/v1/connections/disconnect", json{{"reason", "user_disconnect"}});
  EXPECT_EQ(active(demo), json::array());
  // Signs in again and looks once more: connections that have ended must not come back when the
  // server reloads.
  server.restart();
  const std::string again = login(server, "demo@brelm.test", "demo-password").at("data").at("access_token");
  EXPECT_EQ(active(again), json::array());
}

// Every wrong sign-in and every unusable Authorization header must get one uniform answer.
TEST(DevserverTest, RefusesBadCredentialsAndBadTokens) {
  DevserverProcess server;
  struct LoginRow {
    const char* email;
    const char* password;
  };
  // A wrong password and an unknown address get the same text, so the answer does not tell whether
  // an account exists.
  for (const auto& row : {LoginRow{"demo@brelm.test", "wrong-password"}, LoginRow{"nobody@brelm.test", "demo-password"}}) {
    const auto reply = server.request("POST", "/api/v1/auth/login",
                                      json{{"email", row.email}, {"password", row.password}}.dump(), kJson);
    EXPECT_EQ(reply.status, 401) << row.email;
    EXPECT_EQ(reply.json().at("detail"), "Invalid email or password");
    EXPECT_TRUE(reply.json().contains("code"));
  }

  std::string token = login(server, "demo@brelm.test", "demo-password").at("data").at("access_token");
  std::string tampered = token;
  // Swaps one character for a different one: an 'A' becomes 'B', anything else 'A'. The very last
  // character is left alone because in base64url it may hold unused bits, and a change there could
  // decode to the same signature.
  tampered[tampered.size() - 5] = tampered[tampered.size() - 5] == 'A' ? 'B' : 'A';
  // The cases are no header, a string that is no token, the altered token, and the good token
  // without the word "Bearer" before it.
  for (const auto& headers : {DevserverProcess::Headers{}, bearer("not-a-token"), bearer(tampered),
                              DevserverProcess::Headers{{"Authorization", token}}}) {
    const auto reply = server.request("GET", "/api/v1/users/me", {}, headers);
    EXPECT_EQ(reply.status, 401);
    EXPECT_EQ(reply.json().at("detail"), "Not authenticated");
  }
  // The unaltered token still works, so the refusals above were due to the headers and not to an
  // expired or ended session.
  EXPECT_EQ(server.request("GET", "/api/v1/users/me", {}, bearer(token)).status, 200);
}

TEST(DevserverTest, RepeatedWrongPasswordsAreSlowedDown) {
  DevserverProcess server;
  const json wrong{{"email", "demo@brelm.test"}, {"password", "wrong-password"}};
  // Ten wrong attempts still get the ordinary 401; the block shows from the eleventh on.
  for (int i = 0; i < 10; ++i) EXPECT_EQ(server.request("POST", "/api/v1/auth/login", wrong.dump(), kJson).status, 401);
  // This attempt has the right password and is refused all the same, so the limit is applied
  // regardless of whether the credentials are good.
  const auto blocked = server.request("POST", "/api/v1/auth/login",
                                      json{{"email", "demo@brelm.test"}, {"password", "demo-password"}}.dump(), kJson);
  EXPECT_EQ(blocked.status, 429);
  EXPECT_EQ(blocked.json().at("detail"), "Too many attempts. Please wait.");
  // The reply's header names are looked up in lower case. The wait must be a positive number, or a
  // client that follows it would retry at once.
  EXPECT_GT(std::stoi(blocked.headers.at("retry-after")), 0);
  // Other accounts still sign in.
  ASSERT_EQ(server.request("POST", "/api/v1/auth/register",
                           json{{"email", "other@brelm.test"}, {"password", "other-password"}}.dump(), kJson).status,
            201);
  login(server, "other@brelm.test", "other-password");
}

// Signs in three times with a second factor set up: without a code, with a wrong code, and with
// the current one.
TEST(DevserverTest, SecondFactorIsAskedForThenAccepted) {
  DevserverProcess::Options options;
  options.extraArgs = {"--demo-totp-secret", kTotpBase32};
  DevserverProcess server(options);
  const json credentials{{"email", "demo@brelm.test"}, {"password", "demo-password"}};

  const auto first = server.request("POST", "/api/v1/auth/login", credentials.dump(), kJson);
  ASSERT_EQ(first.status, 200);
  // The right password without a code is not an error: the answer is 200 with a request for the
  // code, and it has no "data", so no tokens are given out yet.
  EXPECT_EQ(first.json().at("requires_2fa"), true);
  EXPECT_FALSE(first.json().contains("data"));

  json wrong = credentials;
  // The code must be wrong for certain, so the all-zero code is replaced in the rare step where it
  // happens to be the current one.
  wrong["totp_code"] = currentTotp() == "000000" ? "111111" : "000000";
  EXPECT_EQ(server.request("POST", "/api/v1/auth/login", wrong.dump(), kJson).status, 401);

  json right = credentials;
  // Computed again instead of reusing an earlier result, because the 30-second step may have
  // changed since.
  right["totp_code"] = currentTotp();
  const auto second = server.request("POST", "/api/v1/auth/login", right.dump(), kJson);
  ASSERT_EQ(second.status, 200) << second.body;
  EXPECT_FALSE(second.json().at("data").at("access_token").get<std::string>().empty());
}

// Creates a device, a changed display name and a new account, restarts the server, and looks for
// all three.
TEST(DevserverTest, RestartKeepsAccountsDevicesAndTokens) {
  DevserverProcess server;
  const std::string token = login(server, "demo@brelm.test", "demo-password").at("data").at("access_token");
  const auto auth = bearer(token);
  ASSERT_EQ(server.request("POST", "/api/v1/users/me/devices",
                           json{{"device_id", "dev-1"}, {"platform", "linux"}, {"app_version", "0.1.0"}}.dump(),
                           {{"Authorization", "Bearer " + token}, {"Content-Type", "application/json"}})
                .status,
            200);
  ASSERT_EQ(server.request("PUT", "/api/v1/users/me", json{{"display_name", "Kept Name"}}.dump(), auth).status, 200);
  const auto registered =
      server.request("POST", "/api/v1/auth/register", json{{"email", "new@brelm.test"}, {"password", "new-password"}}.dump(), kJson);
  ASSERT_EQ(registered.status, 201) << registered.body;

  server.restart();

  // The signing key survives, so the old access token still works.
  const auto me = server.request("GET", "/api/v1/users/me", {}, auth);
  ASSERT_EQ(me.status, 200) << me.body;
  EXPECT_EQ(me.json().at("display_name"), "Kept Name");
  const auto devices = server.request("GET", "/api/v1/users/me/devices", {}, auth).json().at("data");
  ASSERT_EQ(devices.size(), 1u);
  EXPECT_EQ(devices.at(0).at("device_id"), "dev-1");
  // The new account signs in with the password set before the restart; login() itself checks for
  // the 200.
  login(server, "new@brelm.test", "new-password");

  // The first delete removes the device that survived the restart, and the second finds nothing
  // and says so with 404.
  EXPECT_EQ(server.request("DELETE", "/api/v1/users/me/devices/dev-1", {}, auth).status, 204);
  EXPECT_EQ(server.request("DELETE", "/api/v1/users/me/devices/dev-1", {}, auth).status, 404);
}

// A script for one method and path replaces the normal answer, including status, body and headers,
// for "count" requests and then expires.
TEST(DevserverTest, ScriptedFailureAnswersCountTimesThenNormalServiceResumes) {
  DevserverProcess server;
  const json script{{"method", "GET"},
                    {"path", "/api/v1/health"},
                    {"status", 503},
                    {"body", {{"detail", "Maintenance"}}},
                    {"count", 2},
                    {"headers", {{"Retry-After", "30"}}}};
  ASSERT_EQ(server.request("POST", "/__dev/fail", script.dump(), kJson).status, 200);
  // Uses up the two scripted answers, so the next request must reach the normal handler.
  for (int i = 0; i < 2; ++i) {
    const auto reply = server.request("GET", "/api/v1/health");
    EXPECT_EQ(reply.status, 503);
    EXPECT_EQ(reply.headers.at("retry-after"), "30");
    EXPECT_EQ(reply.json().at("detail"), "Maintenance");
  }
  EXPECT_EQ(server.request("GET", "/api/v1/health").status, 200);

  // Each entry spoils one field of the otherwise valid script: a status outside the HTTP range, a
  // count of zero, a delay of 60001 ms, a header value with a line break that would start another
  // header, and a path that is not text. "delay_ms" is not in the script, so it is added.
  const std::pair<const char*, json> badFields[] = {
      {"status", 42}, {"count", 0}, {"delay_ms", 60001}, {"headers", {{"X-A", "a\r\nX-B: b"}}}, {"path", nullptr}};
  for (const auto& [field, value] : badFields) {
    json bad = script;
    bad[field] = value;
    const auto reply = server.request("POST", "/__dev/fail", bad.dump(), kJson);
    EXPECT_EQ(reply.status, 422) << field;
    // The message must name the field at fault, so whoever writes a script can find the mistake.
    EXPECT_NE(reply.json().at("detail").get<std::string>().find(field), std::string::npos) << reply.body;
  }
  // Refused scripts must leave nothing behind: most of them still name this path, and it has to
  // answer normally.
  EXPECT_EQ(server.request("GET", "/api/v1/health").status, 200);
}

TEST(DevserverTest, AScriptedAnswerCanBeBoundToOneHost) {
  DevserverProcess server;
  // The count of 5 is more than the requests that follow, so a normal answer below comes from the
  // host not matching and not from a script that has run out.
  const json script{{"method", "GET"}, {"path", "/api/v1/health"}, {"host", "api.one.test"}, {"status", 204}, {"count", 5}};
  ASSERT_EQ(server.request("POST", "/__dev/fail", script.dump(), kJson).status, 200);
  // The host is compared without regard to case, and the port after it is ignored.
  EXPECT_EQ(server.request("GET", "/api/v1/health", {}, {{"Host", "API.One.test:443"}}).status, 204);
  EXPECT_EQ(server.request("GET", "/api/v1/health", {}, {{"Host", "api.two.test"}}).status, 200);
  EXPECT_EQ(server.request("GET", "/api/v1/health").status, 200);
}

// Sends raw bytes that an HTTP client library would not produce, and after each checks that an
// ordinary request is still answered.
TEST(DevserverTest, MalformedRequestsGetAnErrorAndTheServerKeepsServing) {
  DevserverProcess server;
  std::string manyHeaders = "GET /api/v1/health HTTP/1.1\r\nHost: x\r\n";
  // 150 short headers test the limit on their number; the row with one header of 20000 characters
  // tests the limit on size. Both end in 431.
  for (int i = 0; i < 150; ++i) manyHeaders += "X-H" + std::to_string(i) + ": v\r\n";
  manyHeaders += "\r\n";
  // In the 413 row the length is declared but no body is sent, so the answer has to come from the
  // headers alone. In the last row "{oops" is exactly the five bytes announced, so the request is
  // framed correctly and the 400 is about the JSON.
  const std::pair<std::string, int> rows[] = {
      {"NOT HTTP AT ALL\r\n\r\n", 400},
      {"GET /api/v1/health HTTP/1.1\r\nHost x\r\n\r\n", 400},
      {"POST /api/v1/auth/login HTTP/1.1\r\nHost: x\r\nContent-Length: abc\r\n\r\n", 400},
      {"POST /api/v1/auth/login HTTP/1.1\r\nHost: x\r\nContent-Length: 2000000\r\n\r\n", 413},
      {manyHeaders, 431},
      {"GET /api/v1/health HTTP/1.1\r\nHost: x\r\nX-Big: " + std::string(20000, 'a') + "\r\n\r\n", 431},
      {"POST /api/v1/auth/login HTTP/1.1\r\nHost: x\r\nContent-Length: 5\r\n\r\n{oops", 400},
  };
  for (const auto& [bytes, status] : rows) {
    // Shows just the first 60 bytes on failure, since some rows are thousands of characters long.
    EXPECT_EQ(server.sendRaw(bytes), status) << bytes.substr(0, 60);
    EXPECT_EQ(server.request("GET", "/api/v1/health").status, 200);
  }
}

TEST(DevserverTest, ExpectContinueGetsAnInterimAnswerBeforeTheBodyIsRead) {
  DevserverProcess server;
  // The password is wrong on purpose: the final 401 then shows that the body was read and
  // understood after the interim answer.
  const std::string body = R"({"email":"demo@brelm.test","password":"wrong-password"})";
  const std::string answer = server.sendRawText(
      "POST /api/v1/auth/login HTTP/1.1\r\nHost: x\r\nExpect: 100-continue\r\nContent-Type: application/json\r\n"
      "Content-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
  // rfind with position 0 matches at the very start or not at all, so the interim line must be the
  // first thing sent.
  EXPECT_EQ(answer.rfind("HTTP/1.1 100 Continue\r\n", 0), 0u) << answer;
  EXPECT_NE(answer.find("HTTP/1.1 401 Unauthorized\r\n"), std::string::npos) << answer;
}

// Takes both one-time secrets from the server's /__dev/ routes, where a real user would get them
// by mail, and checks that each works once.
TEST(DevserverTest, MagicCodeAndPasswordResetFlows) {
  DevserverProcess server;
  ASSERT_EQ(server.request("POST", "/api/v1/auth/magic-link/request",
                           json{{"email", "Fresh@Brelm.test"}, {"allow_registration", true}}.dump(), kJson)
                .json()
                .at("is_new_user"),
            true);
  // The address was sent in mixed case and is looked up in lower case. Here '@' is written as %40,
  // while the reset lookup below sends it plain; both must find the account.
  const auto codes = server.request("GET", "/__dev/magic-codes?email=fresh%40brelm.test").json().at("data");
  ASSERT_EQ(codes.size(), 1u);
  const json verify{{"token", codes.at(0).at("code")}};
  const auto signedIn = server.request("POST", "/api/v1/auth/magic-link/verify", verify.dump(), kJson);
  ASSERT_EQ(signedIn.status, 200) << signedIn.body;
  EXPECT_EQ(signedIn.json().at("data").at("user").at("email"), "fresh@brelm.test");
  // The code was spent by the sign-in above, so the same request now fails with 400.
  EXPECT_EQ(server.request("POST", "/api/v1/auth/magic-link/verify", verify.dump(), kJson).status, 400);

  ASSERT_EQ(server.request("POST", "/api/v1/auth/forgot-password", json{{"email", "demo@brelm.test"}}.dump(), kJson).status, 200);
  const auto tokens = server.request("GET", "/__dev/reset-tokens?email=demo@brelm.test").json().at("data");
  ASSERT_EQ(tokens.size(), 1u);
  const json reset{{"token", tokens.at(0).at("token")}, {"new_password", "changed-password"}};
  ASSERT_EQ(server.request("POST", "/api/v1/auth/reset-password", reset.dump(), kJson).status, 200);
  // A reset token is good for one change; sending it again is refused even with the same new
  // password.
  EXPECT_EQ(server.request("POST", "/api/v1/auth/reset-password", reset.dump(), kJson).status, 400);
  // The old password must stop working, and the next sign-in shows that the new one has taken its
  // place.
  EXPECT_EQ(server.request("POST", "/api/v1/auth/login",
                           json{{"email", "demo@brelm.test"}, {"password", "demo-password"}}.dump(), kJson).status,
            401);
  login(server, "demo@brelm.test", "changed-password");
}

// Checks the HTTPS listener against the server's own certificate authority, before and after a
// restart.
TEST(DevserverTest, HttpsWithTheTestCa) {
  DevserverProcess::Options options;
  options.tls = true;
  DevserverProcess server(options);
  ASSERT_NE(server.tlsPort(), 0);
  // The CA certificate is fetched over the plain HTTP listener, because the HTTPS one cannot be
  // verified until the client has it.
  const auto ca = server.request("GET", "/__dev/ca.pem");
  ASSERT_EQ(ca.status, 200);
  ASSERT_NE(ca.body.find("BEGIN CERTIFICATE"), std::string::npos);

  // The certificate has to be valid for the name and for the numeric address, as clients use
  // either.
  for (const char* host : {"localhost", "127.0.0.1"}) {
    const auto health = server.requestTls("GET", "/api/v1/health", ca.body, host);
    EXPECT_EQ(health.status, 200) << host;
    EXPECT_EQ(health.json().at("status"), "ok");
  }
  // A name the certificate does not carry fails verification.
  EXPECT_THROW(server.requestTls("GET", "/api/v1/health", ca.body, "example.org"), std::runtime_error);

  // The CA is reused after a restart, so clients keep trusting it.
  server.restart();
  EXPECT_EQ(server.request("GET", "/__dev/ca.pem").body, ca.body);
  EXPECT_EQ(server.requestTls("GET", "/api/v1/health", ca.body).status, 200);
}

// What ffprobe reads in the bytes: the container's duration and chapters.
json probe(const std::string& bytes, const std::filesystem::path& dir) {
  // Written to a file because ffprobe is given a path; callers pass the server's state directory
  // for it.
  const auto file = dir / "probe.mp4";
  std::ofstream(file, std::ios::binary) << bytes;
  const std::string command = "ffprobe -v error -show_format -show_chapters -of json " + file.string();
  std::string out;
  // Reads the command's standard output in chunks until it ends. It needs ffprobe on the PATH.
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char chunk[4096];
    while (const std::size_t n = std::fread(chunk, 1, sizeof chunk, pipe)) out.append(chunk, n);
    ::pclose(pipe);
  }
  // No output, as when ffprobe cannot be started, becomes an empty object instead of a parse
  // error.
  return json::parse(out.empty() ? "{}" : out);
}

// The tutorials name their clip and thumbnail on the HTTPS listener; the clip is a real 150 s
// video with chapters at 0, 60 and 120 s, served without a sign-in; unknown media are 404.
TEST(DevserverTest, TutorialMediaAreServedOverHttps) {
  DevserverProcess::Options options;
  options.tls = true;
  DevserverProcess server(options);
  const std::string token = login(server, "demo@brelm.test", "demo-password")["data"]["access_token"];
  const auto list = server.request("GET", "/api/v1/community/tutorials", {}, bearer(token));
  ASSERT_EQ(list.status, 200) << list.body;
  const json first = list.json()["data"]["tutorials"].at(0);
  // The port is known only once the server runs, so the expected addresses are built from
  // tlsPort().
  const std::string origin = "https://127.0.0.1:" + std::to_string(server.tlsPort());
  EXPECT_EQ(first["video_url"], origin + "/community-media/getting-started.mp4");
  EXPECT_EQ(first["thumbnail_url"], origin + "/community-media/getting-started.png");
  EXPECT_EQ(first["category"], "getting-started");

  const std::string ca = server.request("GET", "/__dev/ca.pem").body;
  const auto clip = server.requestTls("GET", "/community-media/getting-started.mp4", ca, "127.0.0.1");
  // Prints at most 200 bytes on failure, since the body would normally be a whole video.
  ASSERT_EQ(clip.status, 200) << clip.body.substr(0, 200);
  EXPECT_EQ(clip.headers.at("content-type"), "video/mp4");
  const json probed = probe(clip.body, server.stateDir());
  // ffprobe writes times as JSON text, hence the stod. Half a second of tolerance allows for the
  // last frames of the encoding.
  EXPECT_NEAR(std::stod(probed["format"]["duration"].get<std::string>()), 150.0, 0.5);
  ASSERT_EQ(probed["chapters"].size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    // Chapter i must start at 60 * i seconds: 0, 60 and 120.
    EXPECT_NEAR(std::stod(probed["chapters"][i]["start_time"].get<std::string>()), 60.0 * static_cast<double>(i), 0.1);
  }

  const auto thumbnail = server.requestTls("GET", "/community-media/choosing-protocol.png", ca, "127.0.0.1");
  ASSERT_EQ(thumbnail.status, 200);
  EXPECT_EQ(thumbnail.headers.at("content-type"), "image/png");
  // The first eight bytes of a PNG file are a fixed signature, so this checks the content itself
  // and not just the declared type.
  EXPECT_EQ(thumbnail.body.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
  // An unknown name, a known name with another extension and a known name with none must all be
  // refused.
  for (const char* missing : {"/community-media/unknown.mp4", "/community-media/getting-started.txt",
                              "/community-media/getting-started"}) {
    EXPECT_EQ(server.requestTls("GET", missing, ca, "127.0.0.1").status, 404) << missing;
  }
}

// Every text value of `key` anywhere in `value`.
void collect(const json& value, const std::string& key, std::vector<std::string>& out) {
  // Goes down through objects and arrays alike, so the caller needs no knowledge of where in the
  // reply the key sits. Results are appended to out, which lets several replies be gathered into
  // one list.
  if (value.is_object()) {
    for (const auto& [name, field] : value.items()) {
      // Empty and non-text values are passed over, so an entry without a picture adds no address.
      // The search also continues inside fields whose name matched.
      if (name == key && field.is_string() && !field.get<std::string>().empty()) out.push_back(field);
      collect(field, key, out);
    }
  } else if (value.is_array()) {
    for (const json& item : value) collect(item, key, out);
  }
}

// With an HTTPS listener the Smart DNS logos and the seeded members' avatars are addresses on it
// (the client loads pictures over https only), and each is a picture there; a member seed()
// never made has none.
TEST(DevserverTest, LogosAndAvatarsAreServedOverHttps) {
  DevserverProcess::Options options;
  options.tls = true;
  DevserverProcess server(options);
  const std::string token = login(server, "demo@brelm.test", "demo-password")["data"]["access_token"];
  const std::string origin = "https://127.0.0.1:" + std::to_string(server.tlsPort());
  const std::string ca = server.request("GET", "/__dev/ca.pem").body;

  std::vector<std::string> pictures;
  for (const char* path : {"/api/v1/dns/streaming-services", "/api/v1/dns/regional-services"}) {
    collect(server.request("GET", path, {}, bearer(token)).json(), "icon", pictures);
  }
  // Marks where the logos end in the shared list, so the check below can tell that the posts added
  // at least one avatar.
  const std::size_t logos = pictures.size();
  collect(server.request("GET", "/api/v1/community/posts", {}, bearer(token)).json(), "avatar_url", pictures);
  ASSERT_GT(logos, 5u);
  ASSERT_GT(pictures.size(), logos) << "no avatar in the community's posts";
  std::size_t shown = 0;
  for (const std::string& address : pictures) {
    // The address must begin with the listener's origin and a slash. That makes the cut on the
    // next line valid: what remains after the origin is the path with its leading slash.
    ASSERT_EQ(address.rfind(origin + "/", 0), 0u) << address;
    const auto picture = server.requestTls("GET", address.substr(origin.size()), ca, "127.0.0.1");
    // The catalogue keeps one broken logo address on purpose.
    if (picture.status == 404) continue;
    ASSERT_EQ(picture.status, 200) << address;
    EXPECT_EQ(picture.headers.at("content-type").rfind("image/", 0), 0u) << address;
    ++shown;
  }
  // Allows for one address that answered 404: of 12 collected, at least 11 must have been real
  // pictures.
  EXPECT_GE(shown + 1, pictures.size());
  EXPECT_EQ(server.requestTls("GET", "/community-media/avatars/member-nobody.png", ca, "127.0.0.1").status, 404);
}

// The hostile-text mode dresses every human text of every answer, errors too, and leaves what
// the client keys on (ids, slugs, emails, tokens) as it was; without the flag texts go out as stored.
TEST(DevserverTest, HostileTextsDressEveryTextFieldAndNothingElse) {
  const std::string dressedPrefix = "<img src=\"https://127.0.0.1:9/t.png\"><b>";
  // A second server without the flag supplies the stored texts, so the expected values are built
  // from live data and not copied into the test.
  DevserverProcess plain;
  DevserverProcess::Options options;
  options.extraArgs = {"--hostile-texts", "https://127.0.0.1:9/"};
  DevserverProcess hostile(options);

  const auto signedIn = login(hostile, "demo@brelm.test", "demo-password").at("data");
  EXPECT_EQ(signedIn.at("user").at("email"), "demo@brelm.test");
  const std::string access = signedIn.at("access_token");
  const auto servers = hostile.request("GET", "/api/v1/servers", {}, bearer(access));
  const auto plainServers = plain.request("GET", "/api/v1/servers", {}, bearer(login(plain, "demo@brelm.test",
                                                                                      "demo-password")
                                                                                    .at("data")
                                                                                    .at("access_token")));
  ASSERT_EQ(servers.status, 200) << servers.body;
  const json first = servers.json().at("data").at("servers").at(0);
  const json plainFirst = plainServers.json().at("data").at("servers").at(0);
  // The stored name must be inside the dressing unchanged, between the image and bold tags before
  // it and the closing tag and link after it.
  EXPECT_EQ(first.at("name"), dressedPrefix + plainFirst.at("name").get<std::string>() +
                                  "</b> <a href=\"https://127.0.0.1:9/a\">&amp;</a>");
  // Ids and country codes are compared with the other server's and must be equal, since a client
  // uses them as keys.
  EXPECT_EQ(first.at("id"), plainFirst.at("id"));
  EXPECT_EQ(first.at("country_code"), plainFirst.at("country_code"));

  // Nested objects and lists of words: a category's articles and an article's tags.
  const auto article = hostile.request("GET", "/api/v1/help/articles/fixing-connection-problems", {}, bearer(access));
  ASSERT_EQ(article.status, 200) << article.body;
  const std::string body = article.body;
  const json data = article.json().at("data");
  EXPECT_EQ(data.at("slug"), "fixing-connection-problems");
  EXPECT_EQ(data.at("title").get<std::string>().rfind(dressedPrefix, 0), 0u) << body;
  // An article without tags gives an empty list here, and the loop then checks nothing.
  for (const json& tag : data.value("tags", json::array())) EXPECT_EQ(tag.get<std::string>().rfind(dressedPrefix, 0), 0u);

  const auto missing = hostile.request("GET", "/api/v1/help/articles/no-such-article", {}, bearer(access));
  EXPECT_EQ(missing.status, 404);
  // Error messages are texts for people too, so the detail of a 404 is dressed like the rest.
  EXPECT_EQ(missing.json().at("detail").get<std::string>().rfind(dressedPrefix, 0), 0u) << missing.body;
  // The same unknown route is asked on both servers without a sign-in: the stored message has no
  // markup, and the dressed one starts with it.
  EXPECT_EQ(plain.request("GET", "/api/v1/no-such-route").json().at("detail").get<std::string>().find('<'), std::string::npos);
  EXPECT_EQ(hostile.request("GET", "/api/v1/no-such-route").json().at("detail").get<std::string>().rfind(dressedPrefix, 0), 0u);
}

TEST(DevserverTest, HostileTextsNeedAnHttpsTracker) {
  std::string error;
  // The address differs from an accepted one in its scheme: plain http is refused when the flags
  // are read, and the error names the flag.
  EXPECT_FALSE(brelmvpn::devserver::DevConfig::parse({"--hostile-texts", "http://127.0.0.1:9"}, error));
  EXPECT_NE(error.find("--hostile-texts"), std::string::npos) << error;
}

}  // namespace BRELM_TEST_FILE
}  // namespace brelmvpn::devtest
