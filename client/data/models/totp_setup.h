#pragma once

#include <QString>
#include <nlohmann/json.hpp>

namespace brelmx {

// A TOTP set-up under way: the secret and the two texts the server forms for the QR code.
struct TOTPSetup {
  QString secret;
  QString qrCodeUrl;
  QString otpauthUrl;

  bool operator==(const TOTPSetup&) const = default;

  // What the set-up sheet encodes: the otpauth URI, else the QR code URL.
  QString qrText() const { return otpauthUrl.isEmpty() ? qrCodeUrl : otpauthUrl; }

  // Read from "data" when present, else from the body; throws for wrong types.
  static TOTPSetup fromJson(const nlohmann::ordered_json& body);
};

}  // namespace brelmx
