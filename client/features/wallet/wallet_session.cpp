/*
 * Keeps the wallet's providers in step with the signed-in account. Each change of account first
 * hides the old wallet, then lets the store adopt unowned entries, and only then points the store
 * at the new account and reloads the providers. The providers are created on first use and share
 * one wallet service and one secret store, so a reload touches only those that already exist.
 */
#include "features/wallet/wallet_session.h"

#include "core/utils/console.h"
#include "core/utils/value_text.h"
#include "features/wallet/account_secret_store.h"
#include "features/wallet/blockchain_wallet_provider.h"
#include "features/wallet/brelm_contract_service.h"
#include "features/wallet/rewards/rewards_claim_provider.h"
#include "features/wallet/security/wallet_security_provider.h"
#include "presentation/providers/auth_provider.h"

namespace brelmx {

// The service is built over the store, so the store must stay declared first: it is then
// constructed before the service and destroyed after it.
struct WalletSession::AccountParts {
  explicit AccountParts(SecretStore& shared) : store(shared), service(store) {}
  AccountSecretStore store;
  BlockchainWalletService service;
};

WalletSession::WalletSession(BlockchainWalletService& wallet, SecretStore& secrets, RestApiClient* rest, QObject* parent)
    : QObject(parent), m_walletService(wallet), m_secrets(secrets), m_rest(rest) {}

// The references point into m_accountParts, which the class declares before them and before the
// providers, so it is set when they bind and outlives everything that uses them.
WalletSession::WalletSession(std::unique_ptr<AccountParts> parts, RestApiClient* rest)
    : m_accountParts(std::move(parts)),
      m_walletService(m_accountParts->service),
      m_secrets(m_accountParts->store),
      m_rest(rest) {}

std::unique_ptr<WalletSession> WalletSession::forAccounts(AuthProvider& auth, SecretStore& shared, RestApiClient* rest) {
  std::unique_ptr<WalletSession> session(new WalletSession(std::make_unique<AccountParts>(shared), rest));
  WalletSession* self = session.get();
  const auto follow = [self, &auth] {
    std::optional<QString> account;
    if (auth.isAuthenticated() && auth.user()) account = auth.user()->id;
    // The signal may arrive without a change of account; comparing ids keeps such a signal from
    // hiding and reloading the wallet.
    if (account != self->m_followedAccount) self->followAccount(account);
  };
  // With the session as context, the connection ends when the session is destroyed, so the
  // captured pointer is not used after that.
  QObject::connect(&auth, &AuthProvider::changed, self, follow);
  // The signal reports only later changes, so an account already signed in is picked up here.
  follow();
  return session;
}

// The users of the gate go before it.
WalletSession::~WalletSession() {
  m_lifetime.end();
  m_rewards.reset();
  m_wallet.reset();
  m_security.reset();
}

QStringList WalletSession::unownedWalletKeys() {
  return {QString::fromLatin1(BlockchainWalletService::walletKey),
          QString::fromLatin1(BlockchainWalletService::encryptionKeyKey),
          QString::fromLatin1(WalletSecurityService::pinHashKey),
          QString::fromLatin1(WalletSecurityService::settingsKey),
          QString::fromLatin1(WalletSecurityService::failedAttemptsKey),
          QString::fromLatin1(WalletSecurityService::lockoutUntilKey)};
}

QCoro::Task<void> WalletSession::followAccount(std::optional<QString> account) {
  const auto watch = m_lifetime.watch();
  // Recorded before the first wait, so another signal for the same account does not start a second
  // run.
  m_followedAccount = account;
  const int serial = ++m_followSerial;
  // Nothing of the last account stays in sight while the next one's wallet is found.
  m_accountParts->store.setAccount(std::nullopt);
  reloadProviders();
  if (!account) co_return;
  try {
    const bool adopted = co_await m_accountParts->store.adoptUnowned(unownedWalletKeys(), *account);
    watch.ensureAlive();
    if (adopted) printConsoleLine(QStringLiteral("WalletSession: the wallet kept on this device now belongs to the signed-in account"));
  } catch (const std::exception& error) {
    // A failed wait skips the check above, so it is made here before going on. The failure is only
    // logged: the account is still shown with whatever entries it has.
    watch.ensureAlive();
    printConsoleLine(QStringLiteral("WalletSession: taking over the device's wallet failed: ") + exceptionText(error));
  }
  // If B signs in while A's adoption is waiting, the serial goes from 1 to 2; A's run resumes
  // holding 1 and stops here, so it cannot put A's wallet back over B's.
  if (serial != m_followSerial) co_return;
  m_accountParts->store.setAccount(account);
  reloadProviders();
}

void WalletSession::reloadProviders() {
  // The cached wallet goes first, so that no provider reloads from the previous account's wallet.
  m_walletService.forgetCachedWallet();
  if (m_security) m_security->reloadForAccount();
  if (m_rewards) m_rewards->resetForAccount();
  if (m_wallet) m_wallet->reloadForAccount();
}

WalletSecurityProvider& WalletSession::security() {
  if (!m_security) {
    m_security = std::make_unique<WalletSecurityProvider>(std::make_unique<WalletSecurityService>(m_secrets));
    BlockchainWalletService* keys = &m_walletService;
    WalletSecurityProvider* security = m_security.get();
    // The raw pointers stay valid because the provider owns the service holding this listener, and
    // the wallet service outlives the provider, either in m_accountParts or with the caller.
    m_security->service().addLockListener([keys, security] {
      if (security->isLocked()) keys->clearCachedKey();
    });
  }
  return *m_security;
}

BlockchainWalletProvider& WalletSession::wallet() {
  if (!m_wallet) {
    m_wallet = std::make_unique<BlockchainWalletProvider>(m_walletService, security());
    m_wallet->initialize();
  }
  return *m_wallet;
}

RewardsClaimProvider* WalletSession::rewards() {
  if (!m_rewards && m_rest)
    m_rewards = std::make_unique<RewardsClaimProvider>(std::make_unique<BrelmContractService>(), m_walletService, *m_rest, security());
  return m_rewards.get();
}

}  // namespace brelmx
