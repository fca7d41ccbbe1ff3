#include "data/models/security_status.h"

#include "core/utils/json_reader.h"
#include "data/models/security_json.h"

namespace brelmx {

SecurityStatus SecurityStatus::fromJson(const nlohmann::ordered_json& body) {
  const JsonReader read(security_json::envelope(body));
  SecurityStatus status;
  status.emailVerified = read.flag({"email_verified"}).value_or(false);
  status.totpEnabled = read.flag({"totp_enabled"}).value_or(false);
  for (const auto& entry : security_json::objectList(read.find({"passkeys"}), "passkeys")) {
    status.passkeys.append(Passkey::fromJson(entry));
  }
  status.passkeysCount = read.integer({"passkeys_count"}).value_or(status.passkeys.size());
  return status;
}

}  // namespace brelmx
