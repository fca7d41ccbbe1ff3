/*
 * Checks and submits one stake for a fixed tier. submit runs validate, keeps its message as the
 * field error and calls the wallet only when that message is empty; after the first submit,
 * amountEdited checks again as the text changes. The balance and the staking state are read live
 * from the wallet, whose change signal is forwarded so that bindings follow it.
 */
#include "features/ledger/screens/stake_sheet_controller.h"

#include <QRegularExpression>
#include <cmath>

#include "app_localizations.h"
#include "core/utils/json_reader.h"
#include "features/ledger/wallet_provider.h"
#include "presentation/theme/rtl_helper.h"

namespace brelmx::ledger {

namespace {

// A plain decimal number: digits with an optional "." fraction, blanks around it allowed.
std::optional<double> plainDecimal(const QString& text) {
  const QString trimmed = text.trimmed();
  static const QRegularExpression pattern(QStringLiteral("^[0-9]+(\\.[0-9]*)?$|^\\.[0-9]+$"));
  if (!pattern.match(trimmed).hasMatch()) return std::nullopt;
  return trimmed.toDouble();
}

}  // namespace

StakeSheetController::StakeSheetController(WalletProvider& wallet, StakingTier tier, QObject* parent)
    : QObject(parent), m_wallet(wallet), m_tier(std::move(tier)) {
  connect(&m_wallet, &WalletProvider::changed, this, &StakeSheetController::changed);
}

StakeSheetController::~StakeSheetController() { m_lifetime.end(); }

void StakeSheetController::setLanguage(const QString& language) {
  if (m_language.set(language)) notify();
}

QString StakeSheetController::title() const { return m_language.texts().stakeInTier(m_tier.tierName); }

QString StakeSheetController::info() const {
  return m_language.texts().stakingMinLockInfo(m_tier.minStakeAmount, m_tier.lockDurationDays);
}

QString StakeSheetController::lockNote() const {
  return m_language.texts().tokensLockedForDays(
      ui::RtlHelper::formatNumber(m_language.code(), QVariant::fromValue(m_tier.lockDurationDays)));
}

bool StakeSheetController::staking() const { return m_wallet.isStaking(); }

QString StakeSheetController::maxAmount() const {
  // The small allowance keeps 0.29 from reading as 0.28 after the binary multiply.
  const double cents = std::floor(m_wallet.serviceOnlyBalance() * 100.0 + 1e-7);
  // A negative balance gives "0.00". 12.349 becomes 1234 cents and then "12.34", in a form that
  // plainDecimal can read back.
  return QString::number(std::max(0.0, cents) / 100.0, 'f', 2);
}

QString StakeSheetController::validate(const QString& text) const {
  const l10n::AppLocalizations& t = m_language.texts();
  if (text.isEmpty()) return t.pleaseEnterAmount();
  const std::optional<double> amount = plainDecimal(text);
  if (!amount || !(*amount > 0)) return t.pleaseEnterValidAmount();
  // The minimum is tested before the balance, and both bounds are inclusive. With a minimum of 100
  // and a balance of 250, 100 and 250 pass, 99.99 names the minimum and 251 the balance.
  const double minimum = m_tier.minStakeDouble();
  if (*amount < minimum) {
    return t.minimumBrelmRequired(ui::RtlHelper::formatNumber(m_language.code(), QVariant::fromValue(JsonReader::saturatedWhole(minimum))));
  }
  // The stake is taken from the service balance, so the message names that balance.
  if (*amount > m_wallet.serviceOnlyBalance()) return t.exceedsServiceBalance();
  return {};
}

void StakeSheetController::amountEdited(const QString& text) {
  // No error appears while the first amount is still being typed.
  if (!m_validated) return;
  m_fieldError = validate(text);
  notify();
}

void StakeSheetController::submit(const QString& text) {
  if (m_wallet.isStaking()) return;
  m_validated = true;
  m_fieldError = validate(text);
  notify();
  if (!m_fieldError.isEmpty()) return;
  [](StakeSheetController* self, Lifetime::Watch alive, QString amount) -> QCoro::Task<void> {
    // The wallet gets the text as typed; the parsed double served only for the check.
    const std::optional<ActiveStake> stake = co_await self->m_wallet.stakeTokens(amount, self->m_tier);
    // Without a stake no `staked` signal is sent. The success text is looked up after the wait, so
    // it follows the language set by then.
    if (!alive.alive() || !stake) co_return;
    emit self->staked(self->m_language.texts().tokensStakedSuccessfully());
  }(this, m_lifetime.watch(), text);
}

}  // namespace brelmx::ledger
