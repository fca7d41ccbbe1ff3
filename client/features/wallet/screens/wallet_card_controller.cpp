/*
 * Turns the wallet provider's state and the chain's balances into the texts and flags of one card.
 * A load first settles whether there is a wallet, then awaits the token balance, the ETH balance
 * and the claimable rewards in turn, and writes the three figures together at the end. The
 * provider's change signal leads back into loading when the wallet differs from the one last
 * taken. After each await the controller may be gone or a newer load begun, so both are tested
 * before members are written.
 */
#include "features/wallet/screens/wallet_card_controller.h"

#include "features/wallet/blockchain_wallet_provider.h"
#include "features/wallet/rewards/rewards_claim_provider.h"
#include "presentation/theme/rtl_helper.h"

namespace brelmx {

WalletCardController::WalletCardController(BlockchainWalletProvider& wallet, RewardsClaimProvider* rewards,
                                           std::function<void(const QString&)> copy,
                                           std::function<std::unique_ptr<BrelmContractService>()> contractFactory, QObject* parent)
    : QObject(parent), m_wallet(wallet), m_rewards(rewards), m_copy(std::move(copy)), m_contractFactory(std::move(contractFactory)) {
  connect(&m_wallet, &BlockchainWalletProvider::changed, this, &WalletCardController::followWallet);
}

WalletCardController::~WalletCardController() { m_lifetime.end(); }

void WalletCardController::setLanguage(const QString& language) {
  if (language == m_language) return;
  m_language = language;
  emit changed();
}

// A 42-character address becomes 13 characters: the first 6, three dots and the last 4. Under 12
// characters it is returned whole.
QString WalletCardController::shorten(const QString& address) {
  if (address.size() < 12) return address;
  return address.left(6) + QStringLiteral("...") + address.right(4);
}

QString WalletCardController::shortAddress() const { return m_hasWallet ? shorten(m_address) : QString(); }

QString WalletCardController::figure(std::optional<double> value, int digits) const {
  if (!value) return QString::fromUtf8(unknownFigure);
  return ui::RtlHelper::formatDouble(m_language, *value, digits);
}

QString WalletCardController::totalText() const {
  // An unknown balance makes the total unknown too, rather than passing off the claimable part as
  // the whole: 12.5 on chain and 3.25 claimable give 15.75.
  return figure(m_brelm ? std::optional(*m_brelm + m_claimable) : std::nullopt, 2);
}

QString WalletCardController::onChainText() const { return figure(m_brelm, 2); }

QString WalletCardController::claimableText() const { return QStringLiteral("+") + figure(m_claimable, 2); }

QString WalletCardController::gasText() const { return figure(m_eth, 5); }

// An unknown balance counts as not healthy, and so does exactly 0.0001 ETH.
bool WalletCardController::gasHealthy() const { return m_eth && *m_eth > 0.0001; }

void WalletCardController::load() { loadBalances(); }

void WalletCardController::followWallet() {
  if (!m_wallet.isInitialized()) return;
  // Without this comparison every change signal would query the chain again. The waiting flag has
  // to come first: a new card has no wallet and an empty address, which equals a provider that
  // found none, and would otherwise stay loading.
  if (!m_waitingForWallet && m_wallet.hasWallet() == m_hasWallet && m_wallet.address() == m_address) return;
  loadBalances();
}

QCoro::Task<void> WalletCardController::loadBalances() {
  const auto watch = m_lifetime.watch();
  if (!m_wallet.isInitialized()) {
    m_waitingForWallet = true;
    // Loading stays on through this return; followWallet starts the real load once the provider is
    // initialised.
    m_loading = true;
    emit changed();
    co_return;
  }
  m_waitingForWallet = false;
  const auto& stored = m_wallet.wallet();
  if (!stored) {
    m_hasWallet = false;
    m_address.clear();
    m_loading = false;
    emit changed();
    co_return;
  }
  m_hasWallet = true;
  m_address = stored->address;
  m_loading = true;
  emit changed();
  const QString address = m_address;
  const quint64 load = ++m_loads;
  // Loads overlap when the wallet changes: only the latest, for the address shown, writes.
  const auto superseded = [this, load, address] { return load != m_loads || address != m_address; };
  try {
    const std::unique_ptr<BrelmContractService> chain = m_contractFactory();
    const auto brelm = co_await chain->getBrelmBalance(address);
    watch.ensureAlive();
    if (superseded()) co_return;
    const auto eth = co_await chain->getEthBalance(address);
    watch.ensureAlive();
    if (superseded()) co_return;
    if (m_rewards) {
      co_await m_rewards->loadClaimableRewards();
      watch.ensureAlive();
      if (superseded()) co_return;
    }
    // Both balances arrive in units of 10^-18, so 1500000000000000000 becomes 1.5. The double is
    // for display only.
    m_brelm = brelm ? std::optional(brelm->toDouble() / 1e18) : std::nullopt;
    m_eth = eth ? std::optional(eth->toDouble() / 1e18) : std::nullopt;
    m_claimable = m_rewards ? m_rewards->claimableAmount() : 0;
  } catch (const std::exception&) {
    if (superseded()) co_return;
  }
  m_loading = false;
  emit changed();
}

bool WalletCardController::copyAddress() {
  if (!m_hasWallet || m_address.isEmpty()) return false;
  m_copy(m_address);
  return true;
}

}  // namespace brelmx
