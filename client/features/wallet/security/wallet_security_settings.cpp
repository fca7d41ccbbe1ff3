/*
 * Turns the wallet's security choices into JSON and back, using the same five keys both ways, so
 * what toJson writes fromJson can read.
 */
#include "features/wallet/security/wallet_security_settings.h"

#include "core/utils/json_reader.h"

namespace brelmx {

WalletSecuritySettings WalletSecuritySettings::fromJson(const nlohmann::ordered_json& json) {
  const JsonReader reader(json);
  WalletSecuritySettings out;
  // The fallback is the member's own initial value, so the defaults are kept in one place, the
  // struct.
  out.biometricEnabled = reader.flag({"biometric_enabled"}).value_or(out.biometricEnabled);
  out.pinEnabled = reader.flag({"pin_enabled"}).value_or(out.pinEnabled);
  const auto timeout = reader.integer({"auto_lock_timeout"});
  // -1 and 1440 (one day) pass, -2 and 1441 throw. A throw discards the whole object, so no
  // half-read settings get out.
  if (timeout && (*timeout < -1 || *timeout > 24 * 60)) throw JsonTypeError("type error: \"auto_lock_timeout\" is out of range");
  out.autoLockTimeoutMinutes = timeout ? JsonReader::saturatedInt(*timeout) : out.autoLockTimeoutMinutes;
  out.requireAuthForClaims = reader.flag({"require_auth_claims"}).value_or(out.requireAuthForClaims);
  out.requireAuthForSeedPhrase = reader.flag({"require_auth_seed"}).value_or(out.requireAuthForSeedPhrase);
  return out;
}

nlohmann::ordered_json WalletSecuritySettings::toJson() const {
  nlohmann::ordered_json json;
  // These keys name stored data: renaming one makes fromJson fall back to the default for settings
  // already saved.
  json["biometric_enabled"] = biometricEnabled;
  json["pin_enabled"] = pinEnabled;
  json["auto_lock_timeout"] = autoLockTimeoutMinutes;
  json["require_auth_claims"] = requireAuthForClaims;
  json["require_auth_seed"] = requireAuthForSeedPhrase;
  return json;
}

}  // namespace brelmx
