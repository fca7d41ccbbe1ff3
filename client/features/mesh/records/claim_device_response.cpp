/*
 * Builds a claim answer from JSON in one pass, where the first required key that is missing
 * throws, so no partial record reaches the caller.
 */
#include "features/mesh/records/claim_device_response.h"

#include "core/utils/json_reader.h"

namespace brelmx {

ClaimDeviceResponse ClaimDeviceResponse::fromJson(const nlohmann::ordered_json& json) {
  const JsonReader r(json);
  ClaimDeviceResponse claim;
  // Success stays absent rather than false when the key is missing, and nothing here acts on it.
  claim.success = r.flag({"success"});
  claim.message = r.text({"message"}).value_or(QString());
  claim.setupCode = JsonReader::required(r.text({"setup_code"}), "setup_code");
  claim.expiresAt = JsonReader::required(r.strictDate({"expires_at"}), "expires_at");
  claim.deviceId = JsonReader::required(r.text({"device_id"}), "device_id");
  claim.model = r.text({"model"});
  return claim;
}

}  // namespace brelmx
