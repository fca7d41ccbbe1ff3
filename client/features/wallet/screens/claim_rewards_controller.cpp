/*
 * Takes one claim from the chosen type to its receipt, working through the rewards and wallet
 * providers. claim checks canClaim and then either opens the backup prompt, whose answer arrives
 * in backupAnswered, or starts runClaim. runClaim passes the gate, calls the provider for the
 * chosen type and, when a wallet claim returns a hash, starts followReceipt to settle the status.
 * Amounts, limits and gas are computed from the providers at each read; only the choice, the
 * prompt and the claim's own progress are stored here.
 */
#include "features/wallet/screens/claim_rewards_controller.h"

#include <QVariantMap>
#include <cmath>

#include "core/utils/json_reader.h"
#include "features/wallet/blockchain_wallet_provider.h"
#include "features/wallet/rewards/rewards_claim_provider.h"
#include "features/wallet/wallet_gate.h"
#include "presentation/theme/rtl_helper.h"

namespace brelmx {

ClaimRewardsController::ClaimRewardsController(RewardsClaimProvider& rewards, BlockchainWalletProvider& wallet,
                                               WalletGate& gate, std::function<void()> openBackup, QObject* parent)
    : QObject(parent), m_rewards(rewards), m_wallet(wallet), m_gate(gate), m_openBackup(std::move(openBackup)) {
  // The displayed values are read live from the two providers, so their signals must be passed on
  // or the bound properties would keep old values.
  connect(&m_rewards, &RewardsClaimProvider::changed, this, &ClaimRewardsController::changed);
  connect(&m_wallet, &BlockchainWalletProvider::changed, this, &ClaimRewardsController::changed);
}

// The sheet can close while a claim or receipt is still awaited, so the watches are ended first.
ClaimRewardsController::~ClaimRewardsController() { m_lifetime.end(); }

void ClaimRewardsController::setLanguage(const QString& language) {
  if (language == m_language) return;
  m_language = language;
  emit changed();
}

bool ClaimRewardsController::loading() const { return m_rewards.isLoading(); }

// Unlike the provider's claimableAmount, this also shows a total under the minimum: 40 of a needed
// 100 gives 40, not 0.
double ClaimRewardsController::amount() const {
  const auto& rewards = m_rewards.claimableRewards();
  return rewards ? rewards->total() : 0;
}

QString ClaimRewardsController::whole(double value) const {
  return ui::RtlHelper::formatNumber(m_language, QString::number(JsonReader::saturatedWhole(value)));
}

QString ClaimRewardsController::amountText() const { return ui::RtlHelper::formatDouble(m_language, amount(), 2); }

QVariantList ClaimRewardsController::breakdown() const {
  QVariantList rows;
  const auto& rewards = m_rewards.claimableRewards();
  if (!rewards || !rewards->hasRewards()) return rows;
  const auto add = [&](const char* labelKey, const char* icon, double value) {
    if (value <= 0) return;
    rows << QVariantMap{{QStringLiteral("labelKey"), QString::fromLatin1(labelKey)},
                        {QStringLiteral("icon"), QString::fromLatin1(icon)},
                        {QStringLiteral("amountText"), ui::RtlHelper::formatDouble(m_language, value, 2)}};
  };
  add("meshNetwork", "assets/icons/structure.svg", rewards->mining);
  add("referralRewardsLabel", "assets/icons/users_group.svg", rewards->referral);
  add("miningRewardsLabel", "assets/icons/cpu.svg", rewards->bonus);
  return rows;
}

double ClaimRewardsController::bonusPercentage() const { return m_rewards.claimOptions().bonusPercentage; }

QString ClaimRewardsController::bonusText() const {
  return QStringLiteral("+") + whole(bonusPercentage()) + ui::RtlHelper::formatNumber(m_language, QStringLiteral("%")) +
         QLatin1Char(' ');
}

// The sum is taken before cutting, so it can be one more than the printed parts: 155.5 with a 10%
// bonus of 15.55 makes 171.05 and prints "155 + 15 = 171".
QString ClaimRewardsController::creditsLine() const {
  const double bonusAmount = bonusPercentage() / 100 * amount();
  return whole(amount()) + QStringLiteral(" + ") + whole(bonusAmount) + QStringLiteral(" = ") +
         whole(amount() + bonusAmount);
}

// A balance that has not been loaded counts as no gas.
bool ClaimRewardsController::hasGas() const {
  const auto& balance = m_wallet.balance();
  return balance && balance->hasEnoughGas;
}

// m_succeeded is not cleared again, so one controller makes at most one successful claim. Gas
// matters only for a claim to the wallet.
bool ClaimRewardsController::canClaim() const {
  if (m_claiming || m_succeeded) return false;
  if (amount() < m_rewards.minimumClaim() || m_rewards.isContractPaused()) return false;
  return m_type != ClaimType::toWallet || hasGas();
}

QString ClaimRewardsController::buttonKind() const {
  if (m_type == ClaimType::asCredits) return QStringLiteral("credits");
  return hasGas() ? QStringLiteral("wallet") : QStringLiteral("needGas");
}

// For credits this is the same total that ends creditsLine: 150 with a 10% bonus gives 165, while
// a wallet claim shows 150.
QString ClaimRewardsController::buttonNumber() const {
  if (m_type == ClaimType::asCredits) return whole(amount() + bonusPercentage() / 100 * amount());
  return whole(amount());
}

QString ClaimRewardsController::shortHash() const {
  // Too short to shorten: shown whole.
  if (m_txHash.size() < 18) return m_txHash;
  // A hash of 66 characters comes out as 21: the first 10, three dots and the last 8.
  return m_txHash.left(10) + QStringLiteral("...") + m_txHash.right(8);
}

QString ClaimRewardsController::creditsAddedText() const { return whole(m_creditsAdded); }

// The task is not awaited; progress and result arrive through the provider's changed signal.
void ClaimRewardsController::load() { m_rewards.loadClaimableRewards(); }

void ClaimRewardsController::select(bool toWallet) {
  m_type = toWallet ? ClaimType::toWallet : ClaimType::asCredits;
  emit changed();
}

// False does not prove that a claim started: it is also the answer when claiming is not possible
// or the prompt is already open.
bool ClaimRewardsController::claim() {
  if (!canClaim() || m_promptOpen) return false;
  m_error.clear();
  // Only tokens sent to the wallet depend on its backup, so a claim as credits skips the prompt.
  if (m_type == ClaimType::toWallet && !m_wallet.isBackedUp() &&
      m_wallet.backupPromptLevel() != BackupPromptLevel::none) {
    m_promptOpen = true;
    emit changed();
    return true;
  }
  runClaim();
  return false;
}

void ClaimRewardsController::backupAnswered(const QString& answer) {
  // Each opened prompt takes one answer; a late or repeated one must not start a second claim.
  if (!m_promptOpen) return;
  m_promptOpen = false;
  // Goes straight to runClaim, because claim would find the wallet still not backed up and open
  // the prompt again.
  if (answer == QLatin1String("anyway")) {
    runClaim();
    return;
  }
  if (answer == QLatin1String("backup")) {
    // The sheet goes first, or the page would open under it; the sheet takes this controller.
    const std::function<void()> openBackup = m_openBackup;
    emit closeRequested();
    if (openBackup) openBackup();
    return;
  }
  emit changed();
}

QCoro::Task<void> ClaimRewardsController::runClaim() {
  const auto watch = m_lifetime.watch();
  // Copied because select can change m_type while the claim waits.
  const ClaimType type = m_type;
  m_claiming = true;
  m_error.clear();
  emit changed();
  // "Authenticate before claiming rewards": asks only while that is on or the wallet is locked.
  const bool allowed =
      co_await m_gate.authorize(QStringLiteral("Authenticate to claim rewards"), WalletGate::Purpose::claim);
  watch.ensureAlive();
  if (!allowed) {
    m_claiming = false;
    emit changed();
    co_return;
  }
  QString hash;
  if (type == ClaimType::toWallet) {
    // The gate was passed just above, so true keeps a voucher claim from asking a second time.
    const ClaimResult result = co_await m_rewards.claimRewards(true);
    watch.ensureAlive();
    if (result.success) {
      m_succeeded = true;
      m_txHash = result.txHash;
      m_receiptStatus = QStringLiteral("pending");
      hash = result.txHash;
    } else {
      m_error = result.error.value_or(QStringLiteral("Transaction failed"));
    }
  } else {
    const ClaimAsCreditsResult result = co_await m_rewards.claimAsCredits();
    watch.ensureAlive();
    if (result.success) {
      m_succeeded = true;
      m_creditsAdded = result.totalCredits;
    } else {
      m_error = result.error.value_or(QStringLiteral("Failed to claim as credits"));
    }
  }
  m_gate.released();
  m_claiming = false;
  emit changed();
  // Started only after the claim is shown as finished, and not awaited, so the sheet shows
  // "pending" meanwhile. Credits and failed claims leave the hash empty and have no receipt to
  // follow.
  if (!hash.isEmpty()) followReceipt(hash);
}

QCoro::Task<void> ClaimRewardsController::followReceipt(QString hash) {
  const auto watch = m_lifetime.watch();
  const auto outcome = co_await m_rewards.receiptOutcome(hash);
  watch.ensureAlive();
  // Only the status changes here; m_succeeded stays true even for "failedOnChain", so the view
  // must read both.
  if (!outcome)
    m_receiptStatus = QStringLiteral("notConfirmed");
  else
    m_receiptStatus = *outcome ? QStringLiteral("confirmed") : QStringLiteral("failedOnChain");
  emit changed();
}

}  // namespace brelmx
