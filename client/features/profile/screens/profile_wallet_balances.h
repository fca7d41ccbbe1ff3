#pragma once

#include <QString>
#include <optional>
#include <utility>

namespace brelmx {

namespace ledger {
class WalletProvider;
}

// What the account deletion loses of the ledger: the service-only balance as the ledger writes it
// and the withdrawable balance; none without a wallet or before its balance was read.
std::optional<std::pair<QString, double>> profileWalletBalances(const ledger::WalletProvider* wallet);

}  // namespace brelmx
