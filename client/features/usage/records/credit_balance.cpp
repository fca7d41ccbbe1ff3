/*
 * Reads a credit balance from JSON and derives what is absent from the credits.
 */
#include "features/usage/records/credit_balance.h"

#include <cmath>

#include "core/utils/json_reader.h"
#include "features/usage/vpn_time_formatter.h"

namespace brelmx {

CreditBalance CreditBalance::fromJson(const nlohmann::ordered_json& json) {
  const JsonReader r(json);
  CreditBalance b;
  b.credits = r.number({"credits"}).value_or(0);
  // The credits must be read first, since this default and the next use them: 12.6 credits without
  // minutes give 13.
  b.vpnMinutes = r.integer({"vpn_minutes"}).value_or(JsonReader::saturatedWhole(std::round(b.credits)));
  b.vpnTimeFormatted = r.text({"vpn_time_formatted"}).value_or(VpnTimeFormatter::format(b.credits));
  b.bandwidthMb = r.integer({"bandwidth_mb"}).value_or(0);
  b.extraLoginsAvailable = r.integer({"extra_logins_available"}).value_or(0);
  return b;
}

}  // namespace brelmx
