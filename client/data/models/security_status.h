#pragma once

#include <QList>
#include <nlohmann/json.hpp>

#include "data/models/passkey.h"

namespace brelmx {

// The account's security settings: e-mail verification, two-factor state and passkeys.
struct SecurityStatus {
  bool emailVerified = false;
  bool totpEnabled = false;
  qint64 passkeysCount = 0;
  QList<Passkey> passkeys;

  bool operator==(const SecurityStatus&) const = default;

  // Read from "data" when the body has one, else from the body; throws for wrong types.
  static SecurityStatus fromJson(const nlohmann::ordered_json& body);
};

}  // namespace brelmx
