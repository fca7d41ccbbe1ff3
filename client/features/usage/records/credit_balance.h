#pragma once

#include <QString>
#include <nlohmann/json.hpp>

namespace brelmx {

// The credits the user can spend on VPN time (one credit buys one minute).
struct CreditBalance {
  double credits = 0;
  qint64 vpnMinutes = 0;
  QString vpnTimeFormatted;
  qint64 bandwidthMb = 0;
  qint64 extraLoginsAvailable = 0;

  // Strict types; the minutes and their text default from `credits`.
  static CreditBalance fromJson(const nlohmann::ordered_json& json);
  bool operator==(const CreditBalance&) const = default;
};

}  // namespace brelmx
