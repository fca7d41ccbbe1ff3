#pragma once

#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

namespace brelmx {

// The reading of a bridge's answer to the hop request of the manual connect.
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
};

}  // namespace brelmx
