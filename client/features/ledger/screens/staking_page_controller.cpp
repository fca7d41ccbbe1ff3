/*
 * Turns the wallet provider's state into values the staking page can draw directly, and runs its
 * claim and unstake actions. The getters compute from the provider on each call, so the controller
 * itself keeps only the language, the theme and the state of one expandable section. Every
 * property shares one change signal, which the provider's own signal also triggers. The actions
 * run as coroutines that may outlast the controller, so each checks a lifetime watch after its
 * await before it touches the controller again. Their outcomes leave as snack bar requests.
 */
#include "features/ledger/screens/staking_page_controller.h"

#include <algorithm>
#include <cmath>

#include "app_localizations.h"
#include "core/utils/backend_l10n.h"
#include "core/utils/clock.h"
#include "core/utils/json_reader.h"
#include "features/ledger/records/staking_records.h"
#include "presentation/theme/palette.h"
#include "features/ledger/screens/stake_sheet_controller.h"
#include "features/ledger/wallet_provider.h"
#include "presentation/localization/app_message_lookup.h"
#include "presentation/theme/rtl_helper.h"

namespace brelmx::ledger {

namespace {

// Relative luminance from 0 (black) to 1 (white): each sRGB channel is made linear, then weighted
// by how bright the eye sees it. The result isn't proportional to the channel values: a grey with
// all channels at 0.5 comes to about 0.21, so glyphOn treats it as deep.
double luminance(const QColor& c) {
  const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
  return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

// The glyph on a tier's badge: dark on a bright start colour, white on a deep one.
QColor glyphOn(const QColor& start) { return (luminance(start) > 0.5 ? ui::palette::onLime : ui::palette::white).in(true); }

}  // namespace

// The wallet and the clock are kept as references, so both must outlive this controller.
StakingPageController::StakingPageController(WalletProvider& wallet, Clock& clock, QObject* parent)
    : QObject(parent), m_wallet(wallet), m_clock(clock) {
  // Signal to signal: a change in the provider makes QML read all properties again, since none of
  // them is cached here.
  connect(&m_wallet, &WalletProvider::changed, this, &StakingPageController::changed);
}

// Ends the lifetime so that a claim or unstake still waiting on the wallet finds its watch dead
// and returns without touching the destroyed controller.
StakingPageController::~StakingPageController() { m_lifetime.end(); }

// Setting the language already in use emits nothing, which spares the page from rebuilding its
// rows.
void StakingPageController::setLanguage(const QString& language) {
  if (m_language.set(language)) notify();
}

void StakingPageController::setThemeDark(bool dark) {
  if (dark == m_themeDark) return;
  m_themeDark = dark;
  notify();
}

QString StakingPageController::localised(qint64 value) const {
  return ui::RtlHelper::formatNumber(m_language.code(), QVariant::fromValue(value));
}

// Once tiers are known, a reload keeps the page's content in view instead of going back to the
// loading state.
bool StakingPageController::showLoading() const { return m_wallet.isLoading() && m_wallet.stakingTiers().empty(); }

QString StakingPageController::totalStaked() const {
  double total = 0;
  for (const ActiveStake& stake : m_wallet.activeStakes()) total += stake.amountDouble();
  return ui::RtlHelper::formatDouble(m_language.code(), total, 2) + QStringLiteral(" BRELM");
}

// Splits the minutes into hours and a rest: 125 gives 2 and 5. A negative balance counts as zero.
QString StakingPageController::vpnTimeLine() const {
  if (!hasStakes()) return {};
  const qint64 minutes = std::max<qint64>(0, m_wallet.vpnMinutesAvailable());
  return m_language.texts().vpnTimeApprox(localised(minutes / 60), localised(minutes % 60));
}

QString StakingPageController::claimAllLabel() const {
  const std::size_t ready = m_wallet.claimableStakes().size();
  return ready == 0 ? QString() : QStringLiteral("Claim (%1)").arg(ready);
}

bool StakingPageController::claiming() const { return m_wallet.isClaiming(); }
bool StakingPageController::staking() const { return m_wallet.isStaking(); }
bool StakingPageController::hasStakes() const { return !m_wallet.activeStakes().empty(); }
// The two counts as text carry the language's digits for display; stakeTotal and tierTotal give
// plain integers.
QString StakingPageController::stakeCount() const { return localised(static_cast<qint64>(m_wallet.activeStakes().size())); }
QString StakingPageController::readyCount() const { return localised(static_cast<qint64>(m_wallet.claimableStakes().size())); }
int StakingPageController::stakeTotal() const { return static_cast<int>(m_wallet.activeStakes().size()); }
int StakingPageController::tierTotal() const { return static_cast<int>(m_wallet.stakingTiers().size()); }
QColor StakingPageController::green() const { return ui::palette::accent.in(m_themeDark); }
QColor StakingPageController::pink() const { return ui::palette::pinkInk.in(m_themeDark); }

// Matches the name in any letter case. Bronze and gold use one pink for both ends, so their
// gradient is flat; diamond and unknown names get the lime to cyan pair. The dark tones are taken
// in both themes, which is why this can be static.
std::pair<QColor, QColor> StakingPageController::tierColors(const QString& name) {
  const QString key = name.toLower();
  const auto fixed = [](const ui::Tone& tone) { return tone.in(true); };
  if (key == QLatin1String("bronze") || key == QLatin1String("gold")) return {fixed(ui::palette::brandPink), fixed(ui::palette::brandPink)};
  if (key == QLatin1String("silver")) return {fixed(ui::palette::medalSilver), fixed(ui::palette::medalSilverDeep)};
  if (key == QLatin1String("platinum")) return {fixed(ui::palette::platinum), fixed(ui::palette::grey)};
  return {fixed(ui::palette::lime), fixed(ui::palette::cyan)};
}

// The fallback pair starts in lime, which is replaced here by the current theme's accent; other
// tiers use their start colour as ink. The test works because tierColors hands out the dark tone
// of lime, so the two must change together.
QColor StakingPageController::tierInk(const QString& name) const {
  const QColor start = tierColors(name).first;
  return start.rgba() == ui::palette::lime.dark ? ui::palette::accent.in(m_themeDark) : start;
}

QString StakingPageController::tierIcon(const QString& name) {
  const QString key = name.toLower();
  if (key == QLatin1String("gold")) return QStringLiteral("assets/icons/crown_star.svg");
  if (key == QLatin1String("platinum") || key == QLatin1String("diamond")) return QStringLiteral("assets/icons/crown_line.svg");
  // Bronze's own minimal crown is the plain crown here.
  return QStringLiteral("assets/icons/crown.svg");
}

// Shows at most two units and drops the rest without rounding: 119 seconds give one minute, 3600
// give one hour with no minutes part, and 5430 give 1 hour and 30 minutes.
QString StakingPageController::formatStakingSeconds(qint64 seconds) const {
  const l10n::AppLocalizations& t = m_language.texts();
  if (seconds < 60) return QString::number(seconds) + t.secondAbbrev();
  if (seconds < 3600) return localised(seconds / 60) + t.minuteAbbrev();
  const qint64 hours = seconds / 3600;
  const qint64 minutes = (seconds % 3600) / 60;
  if (minutes == 0) return localised(hours) + t.hourAbbrev();
  return localised(hours) + t.hourAbbrev() + QLatin1Char(' ') + localised(minutes) + t.minuteAbbrev();
}

// The rows keep the order of the provider's stakes, because claim takes a row's position as its
// index.
QVariantList StakingPageController::stakes() const {
  const l10n::AppLocalizations& t = m_language.texts();
  const AppMessageLookup names(m_language.name());
  // Read once, so that all rows are measured against the same moment.
  const QDateTime now = m_clock.now();
  QVariantList rows;
  for (const ActiveStake& stake : m_wallet.activeStakes()) {
    const auto [start, end] = tierColors(stake.tier.tierName);
    const qint64 remaining = stake.daysRemaining(now);
    // An unlocked stake, or one with a lock under a day, counts as complete; this also keeps the
    // division away from zero. With 10 of 40 days left the result is 1 - 10/40 = 0.75, shown as
    // 75%. The clamp covers a remaining time longer than the lock, which would give a negative
    // share.
    const double progress = stake.isUnlocked || stake.tier.lockDurationDays < 1
                                ? 1.0
                                : std::clamp(1.0 - static_cast<double>(remaining) / static_cast<double>(stake.tier.lockDurationDays), 0.0, 1.0);
    // Claiming is tested before unlocking, so an unlocked stake with benefits ready offers the
    // claim, and unstake appears when there is nothing to claim.
    QString action = QStringLiteral("locked");
    if (stake.canClaimBenefits(now)) action = QStringLiteral("claim");
    else if (stake.isUnlocked) action = QStringLiteral("unstake");
    // A faint edge in the tier's own colour: alpha 40 of 255 is about 16%, 30 about 12%.
    QColor border = start;
    border.setAlpha(m_themeDark ? 40 : 30);
    rows.append(QVariantMap{
        {QStringLiteral("id"), stake.id},
        {QStringLiteral("name"), BackendL10n::tierName(stake.tier.tierName, names)},
        {QStringLiteral("start"), start},
        {QStringLiteral("end"), end},
        {QStringLiteral("ink"), tierInk(stake.tier.tierName)},
        {QStringLiteral("glyph"), glyphOn(start)},
        {QStringLiteral("border"), border},
        {QStringLiteral("amount"), ui::RtlHelper::formatDouble(m_language.code(), stake.amountDouble(), 2) + QStringLiteral(" BRELM")},
        {QStringLiteral("status"), stake.isUnlocked ? t.unlockedLabel() : localised(remaining) + QLatin1Char(' ') + t.daysRemainingLabel()},
        {QStringLiteral("progress"), progress},
        {QStringLiteral("progressText"), localised(static_cast<qint64>(progress * 100)) + QLatin1Char('%')},
        {QStringLiteral("action"), action},
        {QStringLiteral("lockedText"), t.daysRemainingShort(remaining)},
    });
  }
  return rows;
}

// The index comes from QML, so it is checked before it is used as a subscript. A balance exactly
// equal to the tier's minimum is enough.
bool StakingPageController::canStake(int tierIndex) const {
  const auto& tiers = m_wallet.stakingTiers();
  if (tierIndex < 0 || tierIndex >= static_cast<int>(tiers.size())) return false;
  return m_wallet.serviceOnlyBalance() >= tiers[static_cast<std::size_t>(tierIndex)].minStakeDouble();
}

// The popular mark goes by position: the second tier gets it whatever its name, and a list of one
// tier has none.
QVariantList StakingPageController::tiers() const {
  const l10n::AppLocalizations& t = m_language.texts();
  const AppMessageLookup names(m_language.name());
  QVariantList rows;
  int index = 0;
  for (const StakingTier& tier : m_wallet.stakingTiers()) {
    const auto [start, end] = tierColors(tier.tierName);
    QColor border = start;
    border.setAlpha(50);
    rows.append(QVariantMap{
        {QStringLiteral("name"), BackendL10n::tierName(tier.tierName, names)},
        {QStringLiteral("icon"), tierIcon(tier.tierName)},
        {QStringLiteral("start"), start},
        {QStringLiteral("end"), end},
        {QStringLiteral("ink"), tierInk(tier.tierName)},
        {QStringLiteral("glyph"), glyphOn(start)},
        {QStringLiteral("popular"), index == 1},
        {QStringLiteral("popularBorder"), border},
        {QStringLiteral("stakeable"), canStake(index)},
        {QStringLiteral("minimum"), ui::RtlHelper::formatDouble(m_language.code(), tier.minStakeDouble(), 0) + QStringLiteral(" BRELM")},
        {QStringLiteral("lock"), t.daysLock(localised(tier.lockDurationDays))},
        {QStringLiteral("apy"), t.apyLabel() + QStringLiteral(": ") + ui::RtlHelper::formatDouble(m_language.code(), tier.apyPercent, 1) + QLatin1Char('%')},
    });
    // Has to advance with the loop, since canStake looks the tier up again by this position.
    ++index;
  }
  return rows;
}

void StakingPageController::toggleHowItWorks() {
  m_howItWorks = !m_howItWorks;
  notify();
}

// The pointer leads into the provider's list and is good only until that list changes; a caller
// that awaits must copy the stake first. A position outside the list gives null.
const ActiveStake* StakingPageController::stakeAt(int index) const {
  const auto& stakes = m_wallet.activeStakes();
  if (index < 0 || index >= static_cast<int>(stakes.size())) return nullptr;
  return &stakes[static_cast<std::size_t>(index)];
}

// Finds the stake by identity, so the answer stays right when a reload has changed the order. The
// pointer is borrowed in the same way as in stakeAt.
const ActiveStake* StakingPageController::stakeWithId(const QString& stakeId) const {
  const auto& stakes = m_wallet.activeStakes();
  const auto it = std::find_if(stakes.begin(), stakes.end(), [&](const ActiveStake& s) { return s.id == stakeId; });
  return it == stakes.end() ? nullptr : &*it;
}

// Empty when the stake is no longer in the list.
QString StakingPageController::unstakeQuestion(const QString& stakeId) const {
  const ActiveStake* stake = stakeWithId(stakeId);
  if (!stake) return {};
  return m_language.texts().unstakeConfirmMessage(ui::RtlHelper::formatDouble(m_language.code(), stake->amountDouble(), 2));
}

// Passes the provider's stored error on once: it is cleared after sending, so a later failure
// can't show the old text again. Without a stored error nothing is sent.
void StakingPageController::showError() {
  if (const std::optional<QString> error = m_wallet.error()) {
    emit snackBarRequested(*error, QStringLiteral("error"));
    m_wallet.clearError();
  }
}

// A call during a running claim is ignored. The coroutine lambda captures nothing and takes its
// state as parameters, which are copied into the coroutine's frame; captures would sit in the
// temporary lambda object, which is gone after this statement while the coroutine may still be
// waiting.
void StakingPageController::claimAll() {
  if (m_wallet.isClaiming()) return;
  [](StakingPageController* self, Lifetime::Watch alive) -> QCoro::Task<void> {
    const std::vector<StakingBenefitClaim> claims = co_await self->m_wallet.claimAllBenefits();
    // The watch must be tested before anything is read through self. An empty result ends without
    // a message.
    if (!alive.alive() || claims.empty()) co_return;
    // One message covers all claims: 1800 and 3600 seconds add up to 5400, shown as 1 hour and 30
    // minutes.
    qint64 seconds = 0;
    for (const StakingBenefitClaim& claim : claims) seconds += claim.vpnSecondsAwarded;
    emit self->snackBarRequested(self->m_language.texts().claimedBenefitsFromStakes(static_cast<qint64>(claims.size()),
                                                                                    self->formatStakingSeconds(seconds)),
                                 QStringLiteral("success"));
  }(this, m_lifetime.watch());
}

// The stake is handed over by value, because the wallet's list may be replaced during the wait and
// the pointer from stakeAt would then lead nowhere.
void StakingPageController::claim(int index) {
  const ActiveStake* stake = stakeAt(index);
  if (!stake || m_wallet.isClaiming()) return;
  [](StakingPageController* self, Lifetime::Watch alive, ActiveStake chosen) -> QCoro::Task<void> {
    const std::optional<StakingBenefitClaim> claim = co_await self->m_wallet.claimBenefits(chosen);
    if (!alive.alive()) co_return;
    if (!claim) {
      self->showError();
      co_return;
    }
    const l10n::AppLocalizations& t = self->m_language.texts();
    // Brings its own leading comma, so the message reads well with or without a bandwidth bonus.
    QString extra;
    if (claim->bandwidthBonusAwarded > 0) {
      extra = QStringLiteral(", +") + self->localised(JsonReader::saturatedWhole(claim->bandwidthBonusAwarded)) + QStringLiteral("GB ") + t.bandwidth();
    }
    emit self->snackBarRequested(t.claimedBenefits(claim->vpnTimeFormatted(), extra), QStringLiteral("success"));
  }(this, m_lifetime.watch(), *stake);
}

// Does nothing when the stake has gone or another staking operation is running. As in claim, the
// coroutine works on its own copy of the stake.
void StakingPageController::unstake(const QString& stakeId) {
  const ActiveStake* stake = stakeWithId(stakeId);
  if (!stake || m_wallet.isStaking()) return;
  [](StakingPageController* self, Lifetime::Watch alive, ActiveStake chosen) -> QCoro::Task<void> {
    const bool done = co_await self->m_wallet.unstakeTokens(chosen);
    if (!alive.alive()) co_return;
    if (done) emit self->snackBarRequested(self->m_language.texts().tokensUnstakedSuccessfully(), QStringLiteral("success"));
    else self->showError();
  }(this, m_lifetime.watch(), *stake);
}

// Null when the position is out of range or the balance doesn't reach the tier's minimum, so the
// caller must be ready to open no sheet. The controller starts in this page's language.
StakeSheetController* StakingPageController::createStakeSheet(int index, QObject* sheet) {
  const auto& tiers = m_wallet.stakingTiers();
  if (index < 0 || index >= static_cast<int>(tiers.size()) || !canStake(index)) return nullptr;
  auto* controller = new StakeSheetController(m_wallet, tiers[static_cast<std::size_t>(index)], sheet);
  controller->setLanguage(m_language.name());
  return controller;
}

}  // namespace brelmx::ledger
