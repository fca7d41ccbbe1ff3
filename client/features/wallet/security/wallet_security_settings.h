#pragma once

#include <nlohmann/json.hpp>
#include <optional>

namespace brelmx {

// The wallet's security choices (the secret store's `brelm_wallet_security_settings` entry).
struct WalletSecuritySettings {
  bool biometricEnabled = true;
  bool pinEnabled = false;
  int autoLockTimeoutMinutes = 5;  // -1 never, 0 after each sensitive operation
  bool requireAuthForClaims = true;
  bool requireAuthForSeedPhrase = true;

  // An absent or null key gives its default; a value of another type throws JsonTypeError.
  static WalletSecuritySettings fromJson(const nlohmann::ordered_json& json);
  nlohmann::ordered_json toJson() const;

  bool operator==(const WalletSecuritySettings&) const = default;
};

}  // namespace brelmx
