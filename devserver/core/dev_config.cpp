/*
 * Turns the command line into a `DevConfig` or an error text. `parse()` walks the arguments once,
 * sorting flags by the kind of value they take, and afterwards checks rules that join several
 * settings, so the order of flags does not matter there. On failure it returns nothing and leaves
 * the reason in `error`. `Application` builds on some of these checks without repeating them.
 */
#include "core/dev_config.h"

#include "core/dotted_version.h"
#include "core/totp.h"

#include <charconv>
#include <cstdlib>

namespace brelmvpn::devserver {

std::string projectVersion() { return BRELM_PROJECT_VERSION; }

// Splits at the last colon, or after the closing bracket for IPv6: "[::1]:8443" gives host "::1"
// and port 8443. The host is not resolved or checked here beyond being non-empty; `endpointOf` in
// the application accepts numeric addresses and `localhost`.
std::optional<ListenAddress> DevConfig::parseListen(const std::string& text) {
  std::string host;
  std::string port;
  if (!text.empty() && text.front() == '[') {
    const auto close = text.find(']');
    // The bracket must be followed by a colon, so "[::1]" and "[::1]8443" are refused.
    if (close == std::string::npos || close + 1 >= text.size() || text[close + 1] != ':') return std::nullopt;
    host = text.substr(1, close - 1);
    port = text.substr(close + 2);
  } else {
    const auto colon = text.rfind(':');
    if (colon == std::string::npos) return std::nullopt;
    host = text.substr(0, colon);
    port = text.substr(colon + 1);
  }
  unsigned value = 0;
  const auto [end, ec] = std::from_chars(port.data(), port.data() + port.size(), value);
  // `from_chars` stops at the first foreign character, so `end` must reach the end of the text:
  // "80x" fails. The bound makes the cast to 16 bits below lossless, and port 0 passes.
  if (host.empty() || port.empty() || ec != std::errc{} || end != port.data() + port.size() || value > 65535) {
    return std::nullopt;
  }
  return ListenAddress{host, static_cast<std::uint16_t>(value)};
}

std::filesystem::path DevConfig::defaultStateDir() {
  // An empty variable counts as unset. Without `HOME` the path is relative to the working
  // directory.
  if (const char* xdg = std::getenv("XDG_STATE_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "brelm-devserver";
  const char* home = std::getenv("HOME");
  return std::filesystem::path(home && *home ? home : ".") / ".local/state/brelm-devserver";
}

const char* DevConfig::usage() {
  return "usage: devserver [--listen HOST:PORT] [--tls-listen HOST:PORT] [--state-dir DIR]\n"
         "                 [--port-file PATH] [--demo-email EMAIL] [--demo-password PASSWORD]\n"
         "                 [--demo-totp-secret BASE32] [--access-token-ttl SECONDS] [--tls-name NAME]... [--geo-country CODE]\n"
         "                 [--geo-isp NAME] [--geo-as \"AS<number> <name>\"]\n"
         "                 [--app-latest-version X.Y.Z] [--app-minimum-version X.Y.Z] [--app-update-url URL]\n"
         "                 [--app-release-notes TEXT] [--smart-connect-hints FILE] [--vless-uuid UUID] [--vless-clients FILE]\n"
         "                 [--vless-transports FILE]\n"
         "                 [--tunnel-listen HOST:PORT] [--tunnel-wss-listen HOST:PORT] [--tunnel-wireguard HOST:PORT]\n"
         "                 [--vpn-server ADDRESS] [--vpn-server-region REGION] [--wireguard-interface NAME] [--tunnel-tun DEVICE] [--cstp-listen HOST:PORT]\n"
         "                 [--cstp-cookie COOKIE] [--cstp-address IP] [--cstp-dns IP]\n"
         "                 [--tunnel-ssh-session FILE] [--ossh-listen HOST:PORT --ossh-keyword TEXT]\n"
         "                 [--ossh-origin HOST:PORT] [--hostile-texts https://HOST:PORT] [--security-alert]\n";
}

std::optional<DevConfig> DevConfig::parse(const std::vector<std::string>& args, std::string& error) {
  DevConfig config;
  config.stateDir = defaultStateDir();
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string flag = args[i];
    std::string value;
    bool hasValue = false;
    // Cuts at the first '=', so a value may contain more of them: "--geo-as=a=b" gives "a=b". An
    // argument without the leading dashes is left whole and ends as an unknown flag.
    if (const auto eq = flag.find('='); flag.rfind("--", 0) == 0 && eq != std::string::npos) {
      value = flag.substr(eq + 1);
      flag = flag.substr(0, eq);
      hasValue = true;
    }
    // Fetches the flag's value from the '=' part or from the next argument, advancing `i` so the
    // loop does not read it as a flag. The next argument is taken whatever it looks like, even if
    // it begins with dashes.
    auto take = [&]() -> bool {
      if (hasValue) return true;
      if (i + 1 >= args.size()) {
        error = flag + ": missing value";
        return false;
      }
      value = args[++i];
      return true;
    };
    if (flag == "--listen" || flag == "--tls-listen" || flag == "--tunnel-listen" || flag == "--tunnel-wss-listen" ||
        flag == "--tunnel-wireguard" || flag == "--cstp-listen" || flag == "--ossh-listen" || flag == "--ossh-origin") {
      if (!take()) return std::nullopt;
      auto address = parseListen(value);
      if (!address) {
        error = flag + ": expected HOST:PORT, got \"" + value + "\"";
        return std::nullopt;
      }
      // Only the chosen branch runs, so `emplace()` switches on just the listener that was named.
      // The last branch has no test: a flag added to the condition above without its own branch
      // here would overwrite `tunnelWireGuard`.
      ListenAddress& target = flag == "--listen"              ? config.listen
                              : flag == "--tls-listen"        ? config.tlsListen.emplace()
                              : flag == "--tunnel-listen"     ? config.tunnelListen.emplace()
                              : flag == "--tunnel-wss-listen" ? config.tunnelWssListen.emplace()
                              : flag == "--cstp-listen"       ? config.cstpListen.emplace()
                              : flag == "--ossh-listen"       ? config.osshListen.emplace()
                              : flag == "--ossh-origin"       ? config.osshOrigin
                                                              : config.tunnelWireGuard;
      target = *address;
    } else if (flag == "--state-dir" || flag == "--port-file" || flag == "--tunnel-ssh-session" ||
               flag == "--vless-clients" || flag == "--vless-transports" ||
               flag == "--smart-connect-hints") {
      // Paths are stored as given, without looking at the file system. Here too the untested last
      // branch, `tunnelSshSession`, takes what the others do not name.
      if (!take()) return std::nullopt;
      (flag == "--state-dir"            ? config.stateDir
       : flag == "--port-file"          ? config.portFile.emplace()
       : flag == "--smart-connect-hints" ? config.smartConnectHints.emplace()
       : flag == "--vless-clients"      ? config.vlessClientsFile.emplace()
       : flag == "--vless-transports"   ? config.vlessTransportsFile.emplace()
                                        : config.tunnelSshSession.emplace()) = value;
    } else if (std::string* text = flag == "--demo-email"         ? &config.demoEmail
                                   : flag == "--demo-password"    ? &config.demoPassword
                                   : flag == "--demo-totp-secret" ? &config.demoTotpSecret
                                   : flag == "--vpn-server"       ? &config.vpnServer
                                   : flag == "--vpn-server-region" ? &config.vpnServerRegion
                                   : flag == "--wireguard-interface" ? &config.wireGuardInterface
                                   : flag == "--tunnel-tun"       ? &config.tunnelTun
                                   : flag == "--cstp-cookie"      ? &config.cstpCookie
                                   : flag == "--cstp-address"     ? &config.cstpAddress
                                   : flag == "--cstp-dns"         ? &config.cstpDns
                                   : flag == "--geo-country"      ? &config.geoCountry
                                   : flag == "--geo-isp"          ? &config.geoIsp
                                   : flag == "--geo-as"           ? &config.geoAs
                                   : flag == "--app-latest-version"  ? &config.appLatestVersion
                                   : flag == "--app-minimum-version" ? &config.appMinimumVersion
                                   : flag == "--app-update-url"   ? &config.appUpdateUrl
                                   : flag == "--app-release-notes" ? &config.appReleaseNotes
                                   : flag == "--ossh-keyword"     ? &config.osshKeyword
                                   : flag == "--vless-uuid"       ? &config.vlessUuid
                                   : flag == "--rewards-distributor" ? &config.rewardsDistributor
                                   : flag == "--rewards-signer-key" ? &config.rewardsSignerKey
                                   : flag == "--hostile-texts"    ? &config.hostileTexts
                                                                  : nullptr) {
      // A null pointer from the chain sends the flag on to the branches below, so this point is
      // reached only with a field to fill. A repeated flag overwrites the earlier value.
      if (!take()) return std::nullopt;
      *text = value;
    } else if (flag == "--security-alert" && !hasValue) {
      // Switches take no value: "--security-alert=1" misses this branch and is reported as
      // unknown.
      config.securityAlert = true;
    } else if (flag == "--content-notices" && !hasValue) {
      config.contentNotices = true;
    } else if (flag == "--tls-name") {
      if (!take()) return std::nullopt;
      // Repeats add up here instead of replacing one another; `certificateNames` later drops
      // duplicates.
      config.tlsNames.push_back(value);
    } else if (flag == "--access-token-ttl") {
      if (!take()) return std::nullopt;
      std::int64_t ttl = 0;
      const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), ttl);
      // Rejects a trailing unit such as "60s", a number too large for 64 bits, and zero or less.
      if (ec != std::errc{} || end != value.data() + value.size() || ttl <= 0) {
        error = "--access-token-ttl: expected a positive number of seconds";
        return std::nullopt;
      }
      config.accessTokenTtl = ttl;
    } else {
      error = "unknown flag " + flag;
      return std::nullopt;
    }
  }
  // Checked after the loop, when defaults and flags have settled.
  if (config.demoEmail.empty() || config.demoPassword.empty()) {
    error = "--demo-email and --demo-password must not be empty";
    return std::nullopt;
  }
  // `startTunnel` dereferences the device when CSTP is on, so a missing name must stop here.
  if (config.cstpListen && (config.tunnelTun.empty() || config.cstpCookie.empty())) {
    error = "--cstp-listen needs --tunnel-tun and a non-empty --cstp-cookie";
    return std::nullopt;
  }
  if (!config.vpnServer.empty() && !config.tunnelListen) {
    error = "--vpn-server needs --tunnel-listen, the control plane it names";
    return std::nullopt;
  }
  // The defaults go through this check as well, since the loop looks at the final values.
  for (const std::string* version : {&config.appLatestVersion, &config.appMinimumVersion}) {
    if (!parseVersion(*version)) {
      error = "--app-latest-version and --app-minimum-version must be numbers joined by dots, got \"" + *version + "\"";
      return std::nullopt;
    }
  }
  if (config.osshListen && config.osshKeyword.empty()) {
    error = "--ossh-listen needs a non-empty --ossh-keyword";
    return std::nullopt;
  }
  // An empty secret skips the decoder and is accepted.
  if (!config.demoTotpSecret.empty() && !Totp::decodeBase32(config.demoTotpSecret)) {
    error = "--demo-totp-secret: not a base32 secret";
    return std::nullopt;
  }
  // `rfind` with position 0 tests the prefix only; an empty value leaves the check out.
  if (!config.hostileTexts.empty() && config.hostileTexts.rfind("https://", 0) != 0) {
    error = "--hostile-texts: expected the tracker's https:// origin, got \"" + config.hostileTexts + "\"";
    return std::nullopt;
  }
  return config;
}

}  // namespace brelmvpn::devserver
