#pragma once

#include <cstdint>
#include <string>

#include "core/json_reply.h"

namespace brelmvpn::devserver {

// An account's service credits, which the usage area keeps in tenths of a credit (its history
// is the record of every movement). The token ledger moves credits through it, so a gift or a
// stake shows in the one balance and the one history.
class CreditLedger {
 public:
  virtual ~CreditLedger() = default;
  virtual std::int64_t serviceTenths(std::int64_t userId) = 0;
  // A positive amount spends, a negative one adds.
  virtual void record(std::int64_t userId, const std::string& type, std::int64_t tenthsConsumed) = 0;
};

// The demo accounts' withdrawable tokens, which nothing here moves.
inline constexpr const char* kWithdrawableTokens = "1250.00000000";

// A ledger amount as the backend writes it: eight decimals.
std::string ledgerDecimal(double value);

// The balance answer of "/tokens/balance", which the detailed balance extends.
Json walletBalanceJson(std::int64_t userId, std::int64_t serviceTenths, const std::string& nowIso);

}  // namespace brelmvpn::devserver
