#include "data/models/totp_setup.h"

#include "core/utils/json_reader.h"
#include "data/models/security_json.h"

namespace brelmx {

TOTPSetup TOTPSetup::fromJson(const nlohmann::ordered_json& body) {
  const JsonReader read(security_json::envelope(body));
  TOTPSetup setup;
  setup.secret = read.text({"secret"}).value_or(QString());
  setup.qrCodeUrl = read.text({"qr_code_url", "qr_code"}).value_or(QString());
  setup.otpauthUrl = read.text({"otpauth_url"}).value_or(QString());
  // The codes the user keeps come with the enabling; these are only checked to be a list.
  if (const auto* codes = read.find({"recovery_codes"}); codes && !codes->is_array()) {
    throw JsonTypeError("type error: \"recovery_codes\" is not a list");
  }
  return setup;
}

}  // namespace brelmx
