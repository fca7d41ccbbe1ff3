#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace brelmvpn::devserver {

struct ListenAddress {
  std::string host;
  std::uint16_t port = 0;
};

// The version of the project this devserver was built with (the client's and the service's).
std::string projectVersion();

// The command line of the development backend.
struct DevConfig {
  ListenAddress listen{"127.0.0.1", 8080};
  std::optional<ListenAddress> tlsListen;
  std::filesystem::path stateDir;
  std::optional<std::filesystem::path> portFile;
  std::string demoEmail = "demo@brelm.test";
  std::string demoPassword = "demo-password";
  std::string demoTotpSecret;  // base32; empty means no second factor
  // A second demo account with data of its own in every area (a gift's recipient, the account a
  // test switches to): a referral network of its own, empty histories elsewhere.
  std::string secondDemoEmail = "friend@brelm.test";
  std::string secondDemoPassword = "friend-password";
  std::int64_t accessTokenTtl = 900;
  // The country GET /geo/me reports for every caller; empty: none.
  std::string geoCountry;
  // The network GET /json/ names, as a public geo-IP service does: the ISP and the "AS"
  // text ("AS4134 Chinanet"); empty: none.
  std::string geoIsp;
  std::string geoAs;
  // What GET /settings/app-version offers: a version below the minimum must update, one
  // below the latest should; the link and the notes go out only when set. The latest is this
  // build's own release unless a flag names another.
  std::string appLatestVersion = projectVersion();
  std::string appMinimumVersion = "0.0.0";
  std::string appUpdateUrl;
  std::string appReleaseNotes;
  std::vector<std::string> tlsNames;  // extra DNS names or addresses for the server certificate
  // The VPN server's HTTPS upgrade tunnel, bridged to a WireGuard UDP port, and its CDN front.
  std::optional<ListenAddress> tunnelListen;
  std::optional<ListenAddress> tunnelWssListen;
  ListenAddress tunnelWireGuard{"127.0.0.1", 51820};
  // A VPN server listed first in /servers at this address, with the tunnel listener's
  // certificate pin: its control plane is this devserver. Empty: the seeded list only.
  std::string vpnServer;
  // That server's region (which names its DNS names); empty: none.
  std::string vpnServerRegion = "germanywestcentral";
  // A real WireGuard interface whose peers /wireguard/connect adds; empty: no WireGuard routes.
  std::string wireGuardInterface;
  // The server end of the IP tunnels (an existing TUN device), and the BrelmConnect CSTP port
  // over it with the cookie it takes and the address and DNS server it hands out.
  std::string tunnelTun;
  std::optional<ListenAddress> cstpListen;
  std::string cstpCookie = "dev-cstp-cookie";
  std::string cstpAddress = "10.9.0.2";
  std::string cstpDns = "10.9.0.1";

  // What GET /smartconnect/hints answers for every country (a JSON file); none: the built-in hints.
  std::optional<std::filesystem::path> smartConnectHints;
  // One VLESS identifier GET /vless/connection-info hands every account; empty: each account has
  // one of its own, kept in the state.
  std::string vlessUuid;
  // Where the demo accounts' identifiers are written at start-up as the "clients" of a v2ray
  // VLESS inbound, so the VPN server beside this backend admits them; none: not written.
  std::optional<std::filesystem::path> vlessClientsFile;
  // The VPN server's REALITY, WebSocket and gRPC inbounds (a JSON file, api/vless_transports.h):
  // its REALITY key in /servers, their settings in /vless/connection-info and the control plane's
  // /vless/connect; none: plain TCP only.
  std::optional<std::filesystem::path> vlessTransportsFile;

  // The answer of the control plane's POST /ssh/connect on the tunnel listener (a JSON file).
  std::optional<std::filesystem::path> tunnelSshSession;
  // Obfuscated SSH in front of an SSH server.
  std::optional<ListenAddress> osshListen;
  ListenAddress osshOrigin{"127.0.0.1", 2222};
  std::string osshKeyword;

  // The rewards distributor whose claim vouchers this backend signs, and the signing key (a
  // development key by default, known to the test chain's contract); no distributor: no vouchers.
  std::string rewardsDistributor;
  std::string rewardsSignerKey = "0x59c6995e998f97a5a0044966f0945389dc9e86dae88c7a8412f4603b6b78690d";

  // A security alert every account's notification socket sends after its welcome (the demo's road to
  // the security dashboard); off: the socket sends no notifications.
  bool securityAlert = false;
  // Notices of the tutorials and the community's answers that the socket sends after its welcome,
  // each naming its screen's route: the demo's road to the screens no page links to.
  bool contentNotices = false;

  // The origin of a tracker (https://HOST:PORT) that every human text of every answer points an
  // <img> at, inside markup; empty: texts go out as stored.
  std::string hostileTexts;

  // Parses argv; on a bad flag returns nothing and fills `error`.
  static std::optional<DevConfig> parse(const std::vector<std::string>& args, std::string& error);
  static std::optional<ListenAddress> parseListen(const std::string& text);
  static std::filesystem::path defaultStateDir();
  static const char* usage();
};

}  // namespace brelmvpn::devserver
