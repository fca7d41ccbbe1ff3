/*
 * Builds the wallet provider and connects it to the credit balance, sign-out, the wallet screen
 * and the ads manager. joinStartup registers makeProvider under kName, and provider() finds the
 * resulting part by that same name. The wallet screen and the home page's ad balances both go
 * through provider(), so without a part each of them yields null.
 */
#include "features/ledger/ledger_feature.h"

#include <QPointer>
#include <memory>

#include "core/di/feature_parts.h"
#include "core/di/service_locator.h"
#include "core/utils/clock.h"
#include "features/ads/ads_feature.h"
#include "features/ads/connection_ad_pause.h"
#include "features/ledger/ledger_ad_balances.h"
#include "features/ledger/screens/wallet_screen_controller.h"
#include "features/ledger/wallet_provider.h"
#include "features/usage/credit_provider.h"
#include "features/usage/usage_feature.h"
#include "features/wallet/brelm_contract_service.h"
#include "features/wallet/wallet_feature.h"
#include "presentation/navigation/app_shell.h"
#include "presentation/providers/auth_provider.h"
#include "presentation/providers/sign_out_watch.h"

namespace brelmx::ledger {

namespace {

std::unique_ptr<QObject> makeProvider(AppShell& shell) {
  if (!serviceLocator.isRegistered<RestApiClient>()) return nullptr;
  auto provider = std::make_unique<WalletProvider>(serviceLocator.get<RestApiClient>(), Clock::current());
  // The usage feature's part is made first: its credit balance is the wallet's service-only one.
  if (CreditProvider* credits = UsageFeature::creditProvider(shell)) {
    provider->setCreditBalanceStream(credits, &CreditProvider::creditBalanceChanged);
  }
  if (AuthProvider* auth = shell.auth()) {
    // The callback holds a raw pointer, so it must not run after the provider is destroyed.
    watchSignOut(*auth, provider.get(), [wallet = provider.get()] { wallet->resetForSignOut(); });
  }
  return provider;
}

// The transfers of the wallet at `address` as history entries; none without a wallet.
QCoro::Task<std::vector<UnifiedTransaction>> chainEntries(QString address) {
  std::vector<UnifiedTransaction> entries;
  if (address.isEmpty()) co_return entries;
  BrelmContractService chain;
  // The service and the by-value address live in the coroutine frame and so outlast the suspension
  // here; a reference to a caller's temporary could dangle.
  const std::vector<BrelmTransfer> transfers = co_await chain.getTransactionHistory(address);
  for (const BrelmTransfer& transfer : transfers) entries.push_back(UnifiedTransaction::fromChain(transfer));
  co_return entries;
}

}  // namespace

// The cast gives null for a missing part as well as for one of another type.
WalletProvider* LedgerFeature::provider(AppShell& shell) {
  return qobject_cast<WalletProvider*>(shell.featurePart(QString::fromLatin1(kName)));
}

// `shell` must not be null: it is dereferenced before any check. A null result means there is no
// wallet provider.
WalletScreenController* LedgerFeature::createWalletScreen(AppShell* shell, QObject* screen, int startPage) {
  WalletProvider* wallet = provider(*shell);
  if (!wallet) return nullptr;
  auto* controller = new WalletScreenController(*wallet, *shell->navigation(), startPage, screen);
  // The user is read when the callback runs, so a later change of account is seen; a destroyed
  // AuthProvider gives an empty OwnUser.
  controller->setOwnUser([auth = QPointer<AuthProvider>(shell->auth())]() -> WalletScreenController::OwnUser {
    if (!auth || !auth->user()) return {};
    // A text id that is no whole number counts as none.
    return {auth->user()->email, auth->user()->id.toLongLong()};
  });
  // The address is looked up when history is asked for, not captured now.
  controller->setChainHistory([shell = QPointer<AppShell>(shell)] { return chainEntries(WalletFeature::storedAddress(shell)); });
  if (serviceLocator.isRegistered<ConnectionProvider>()) {
    controller->setAdVpnPause(std::make_unique<ConnectionAdPause>(serviceLocator.get<ConnectionProvider>()));
  }
  return controller;
}

void LedgerFeature::joinStartup() {
  FeatureParts::join({QString::fromLatin1(kName), {}, makeProvider});
  // The home page hands the ads manager the wallet and the credit state.
  AdsFeature::setHomeBalances([](AppShell& shell) -> std::unique_ptr<AdBalanceTargets> {
    WalletProvider* wallet = provider(shell);
    if (!wallet) return nullptr;
    // The credit provider may be null here; LedgerAdBalances then reports no credit balance.
    return std::make_unique<LedgerAdBalances>(*wallet, UsageFeature::creditProvider(shell));
  });
}

}  // namespace brelmx::ledger
