#include "api/credit_ledger.h"

#include <cstdio>

namespace brelmvpn::devserver {

std::string ledgerDecimal(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.8f", value);
  return text;
}

Json walletBalanceJson(std::int64_t userId, std::int64_t serviceTenths, const std::string& nowIso) {
  const double credits = static_cast<double>(serviceTenths) / 10.0;
  const double withdrawable = std::stod(kWithdrawableTokens);
  // "service_only_balance" stays a number: the credit readers take it as one.
  return Json{{"id", userId},
              {"user_id", userId},
              {"balance", ledgerDecimal(withdrawable + credits)},
              {"withdrawable_balance", kWithdrawableTokens},
              {"service_only_balance", credits},
              {"last_activity_date", nowIso},
              {"created_at", "2026-01-05T09:00:00Z"},
              {"updated_at", nowIso}};
}

}  // namespace brelmvpn::devserver
