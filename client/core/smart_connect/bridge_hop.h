#pragma once

#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

namespace brelmx {

// The reading of a bridge's answer to a hop request, on the manual and the Smart Connect road.
struct BridgeHop {
  using Json = nlohmann::ordered_json;

  // The exit server's WireGuard settings that the bridge hands out, checked and defaulted.
  struct WireGuardExit {
    QString publicKey;
    QString clientIp;
    QString dns;
    QString gateway;
    int mtu = 1420;
  };

  // Whether the answer names the hop's session.
  static bool hasSession(const std::optional<Json>& answer);
  // Throws PlainException when the answer lacks the exit server's WireGuard settings or holds
  // values that are no address, resolver list or MTU.
  static WireGuardExit wireGuardExit(const std::optional<Json>& answer);
  // The values of an "exit_server_wireguard" object that holds the three required members:
  // the client address, resolvers, gateway and MTU checked as the service would take them.
  // Throws PlainException for a value that is none of these.
  static WireGuardExit checkedExit(const Json& info);
};

}  // namespace brelmx
