/*
 * Keeps the wallet screen's state (page shown, theme, language, running loads) and lets QML
 * re-read it through the one `changed` signal, which also passes on the wallet's own changes.
 * start() runs once: it begins the first loads, lends the ads manager its helpers and begins to
 * follow page requests from the navigation. A page change comes from code through switchToTab(),
 * which tells the pager to scroll, or from the pager through pageSwiped(), which just records it.
 * Coroutines hold a lifetime watch, so a load that outlives the screen ends without touching it.
 */
#include "features/ledger/screens/wallet_screen_controller.h"

#include <QTimer>
#include <array>

#include "core/utils/clock.h"
#include "core/utils/json_reader.h"
#include "features/ads/ad_provider_manager.h"
#include "features/ads/ad_vpn_pause.h"
#include "features/ledger/ledger_ad_balances.h"
#include "features/ledger/screens/ad_rewards_page_controller.h"
#include "features/ledger/screens/gift_sheet_controller.h"
#include "presentation/theme/palette.h"
#include "features/ledger/screens/staking_page_controller.h"
#include "features/ledger/screens/transaction_history_controller.h"
#include "features/ledger/wallet_provider.h"
#include "app_localizations.h"
#include "presentation/providers/navigation_provider.h"
#include "presentation/theme/rtl_helper.h"

namespace brelmx::ledger {

namespace {

enum class Accent { lime, pink };

struct PageConfig {
  const char* icon;
  Accent accent;
};

// The index is the page number used throughout the class: titleOf() and helpGuide() switch on it,
// and guide() takes its lime from entry 0 and its pink from entry 2. Reordering the entries means
// changing those places too.
constexpr std::array<PageConfig, WalletScreenController::kPageCount> kPages{{
    {"assets/icons/wallet.svg", Accent::lime},
    {"assets/icons/graph_up.svg", Accent::lime},
    {"assets/icons/gift.svg", Accent::pink},
    {"assets/icons/users_group.svg", Accent::pink},
    {"assets/icons/medal.svg", Accent::pink},
    {"assets/icons/star.svg", Accent::pink},
}};

// The page accents follow the brightness at their first use, for the life of the process.
const std::array<QColor, WalletScreenController::kPageCount>& pageAccents(bool dark) {
  static const std::array<QColor, WalletScreenController::kPageCount> accents = [dark] {
    std::array<QColor, WalletScreenController::kPageCount> made;
    for (std::size_t i = 0; i < kPages.size(); ++i) made[i] = kPages[i].accent == Accent::lime ? ui::palette::accent.in(dark) : ui::palette::pinkInk.in(dark);
    return made;
  }();
  return accents;
}

QVariantMap item(const char* icon, const QColor& accent, const QString& title, const QString& description) {
  return {{QStringLiteral("icon"), QString::fromLatin1(icon)},
          {QStringLiteral("accent"), accent},
          {QStringLiteral("title"), title},
          {QStringLiteral("description"), description}};
}

}  // namespace

// `startPage` must be 0 to 5: it is stored unchecked, and iconAsset() and accent() look it up with
// at(), which throws outside that range.
WalletScreenController::WalletScreenController(WalletProvider& wallet, NavigationProvider& navigation, int startPage,
                                               QObject* parent)
    : QObject(parent), m_wallet(wallet), m_navigation(navigation), m_selectedIndex(startPage) {
  connect(&m_wallet, &WalletProvider::changed, this, &WalletScreenController::changed);
}

WalletScreenController::~WalletScreenController() {
  // Ended first, so that a load still waiting finds its watch dead when it resumes and leaves this
  // object alone.
  m_lifetime.end();
  // The manager outlives the screen: it must not keep what goes with it, and keeps what the
  // home page has handed over since.
  if (m_ads) m_ads->forgetProviders(m_adPause.get(), m_adBalances.get());
}

// Belongs before start(), which passes the raw pointer on to the ads manager; a later replacement
// would destroy the object the manager was given.
void WalletScreenController::setAdVpnPause(std::unique_ptr<AdVpnPause> pause) { m_adPause = std::move(pause); }

void WalletScreenController::setLanguage(const QString& language) {
  if (m_language.set(language)) notify();
}

void WalletScreenController::setThemeDark(bool dark) {
  if (dark == m_themeDark) return;
  m_themeDark = dark;
  notify();
}

// A page outside 0 to 5 gives an empty title, whereas the icon and accent lookups throw.
QString WalletScreenController::titleOf(int page) const {
  const l10n::AppLocalizations& t = m_language.texts();
  switch (page) {
    case 0: return t.walletTab();
    case 1: return t.stakeTab();
    case 2: return t.navInvite();
    case 3: return t.leaderTab();
    case 4: return t.leadersTab();
    case 5: return t.rewardsTab();
    default: return {};
  }
}

QString WalletScreenController::iconAsset() const { return QString::fromLatin1(kPages.at(m_selectedIndex).icon); }

// Reads the colours cached by pageAccents(), so a later theme switch does not alter them; green()
// and pink() ask the palette anew.
QColor WalletScreenController::accent() const { return pageAccents(m_themeDark).at(m_selectedIndex); }

QString WalletScreenController::helpGuide() const {
  if (m_selectedIndex == 1) return QStringLiteral("staking");
  if (m_selectedIndex == 3) return QStringLiteral("rewards");
  return {};
}

QColor WalletScreenController::green() const { return ui::palette::accent.in(m_themeDark); }

QColor WalletScreenController::pink() const { return ui::palette::pinkInk.in(m_themeDark); }

QColor WalletScreenController::textColor() const { return ui::palette::ink.in(m_themeDark); }

// vpnTime() reads this same number as minutes, one credit being one minute: a balance of 90.7 is
// cut to 90 credits and shown as an hour and a half.
qint64 WalletScreenController::wholeCredits() const { return JsonReader::saturatedWhole(m_wallet.serviceOnlyBalance()); }

QString WalletScreenController::creditCount() const {
  return ui::RtlHelper::formatNumber(m_language.code(), QVariant::fromValue(wholeCredits()));
}

QString WalletScreenController::formatVpnTime(qint64 minutes) const {
  const l10n::AppLocalizations& t = m_language.texts();
  // Whole minutes as the duration they make, in the language's digits; none reads "0 min".
  if (minutes < 1) return ui::RtlHelper::formatNumberForLocale(m_language.code(), t.minTime(0));
  // The formatter takes seconds: 61 minutes go in as 3660 and come out as "1h 1m".
  return ui::RtlHelper::formatDuration(t, minutes * 60);
}

void WalletScreenController::start(QObject* adsManager) {
  // A second call would connect the navigation twice and serve its requests double.
  if (m_started) return;
  m_started = true;
  // A count and not a flag, because a refresh may begin while the first loads still run: it goes
  // 1, 2, 1, 0, and `refreshing` stays true until the last one ends.
  ++m_refreshes;
  notify();
  // The lambda captures nothing: it is a temporary, and its captures would be gone after the first
  // suspension. Parameters are kept in the coroutine's own frame.
  [](WalletScreenController* self, Lifetime::Watch alive) -> QCoro::Task<void> {
    // The tiers and stakes are asked twice, side by side, as the screen has always done.
    QCoro::Task<void> all = self->m_wallet.refresh();
    QCoro::Task<void> tiers = self->m_wallet.loadStakingTiers();
    QCoro::Task<void> stakes = self->m_wallet.loadActiveStakes();
    // QCoro tasks start when called, so the three already run here and waiting for them in turn
    // does not put them in sequence.
    co_await all;
    co_await tiers;
    co_await stakes;
    // The screen may have been closed during the waits, so `self` must not be used before this
    // check.
    if (!alive.alive()) co_return;
    self->loadEnded();
  }(this, m_lifetime.watch());
  // A null pointer or an object of another type gives null here, and the whole ads part is
  // skipped.
  if (auto* ads = qobject_cast<AdProviderManager*>(adsManager)) {
    m_ads = ads;
    // This object stays the owner and the manager gets a plain pointer, which is why the
    // destructor has to take it back.
    m_adBalances = std::make_unique<LedgerAdBalances>(m_wallet);
    // The wallet screen hands over no credit state.
    ads->setProviders(m_adPause.get(), m_adBalances.get());
    ads->loadStats();
    ads->loadGamificationData();
    ads->preloadAd();
  }
  emit referralReloadRequested();
  connect(&m_navigation, &NavigationProvider::changed, this, &WalletScreenController::handlePendingSubTab);
  // The connection reports later changes only; a request that was already pending is picked up by
  // this direct call.
  handlePendingSubTab();
}

void WalletScreenController::handlePendingSubTab() {
  const std::optional<int> pending = m_navigation.pendingWalletSubTab();
  if (!pending) return;
  // Cleared before it is acted on, so that the next navigation change does not serve the same
  // request again. The switch below is forced, so a request for the page already shown still
  // scrolls and is announced.
  m_navigation.clearPendingWalletSubTab();
  const int index = *pending;
  // After the next frame, while the screen is still there.
  QTimer::singleShot(0, this, [this, index] { switchToTab(index, true); });
}

void WalletScreenController::switchToTab(int index, bool force) {
  // `force` does not lift the range check, which keeps the selected index valid for the table
  // lookups.
  if (index < 0 || index >= kPageCount) return;
  if (!force && index == m_selectedIndex) return;
  // Set before the signals go out, so that a pager reporting this same index back finds nothing to
  // change in pageSwiped().
  m_selectedIndex = index;
  notify();
  emit scrollRequested(index);
  emit walletTabChanged(index);
}

// No scroll is requested, as the pager is already at `index`; the shell is told and a haptic tick
// is asked for.
void WalletScreenController::pageSwiped(int index) {
  if (index < 0 || index >= kPageCount || index == m_selectedIndex) return;
  m_selectedIndex = index;
  notify();
  emit walletTabChanged(index);
  emit hapticRequested(QStringLiteral("selection"));
}

// Calls may overlap, each adding one to the count. The referral reload is only signalled and
// `refreshing` does not wait for it.
void WalletScreenController::refresh() {
  ++m_refreshes;
  notify();
  emit referralReloadRequested();
  [](WalletScreenController* self, Lifetime::Watch alive) -> QCoro::Task<void> {
    co_await self->m_wallet.refresh();
    if (!alive.alive()) co_return;
    self->loadEnded();
  }(this, m_lifetime.watch());
}

// Balances the increment in start() or refresh(). The wallet's loads catch their own failures, so
// this is reached after a failed load too.
void WalletScreenController::loadEnded() {
  --m_refreshes;
  notify();
}

void WalletScreenController::goHome() {
  emit hapticRequested(QStringLiteral("light"));
  m_navigation.switchToTab(NavigationProvider::home);
}

GiftSheetController* WalletScreenController::createGiftSheet(QObject* sheet) {
  // Asked at each opening, so the sheet gets the user signed in now; without a callback it gets an
  // empty address and id 0.
  const OwnUser user = m_ownUser ? m_ownUser() : OwnUser{};
  auto* gift = new GiftSheetController(m_wallet, Clock::current(), user.email, user.id, sheet);
  gift->setLanguage(m_language.name());
  return gift;
}

// The page starts with the language and theme of this moment; setLanguage() and setThemeDark()
// here do not pass later changes on to it.
StakingPageController* WalletScreenController::createStakingPage(QObject* page) {
  auto* staking = new StakingPageController(m_wallet, Clock::current(), page);
  staking->setLanguage(m_language.name());
  staking->setThemeDark(m_themeDark);
  return staking;
}

TransactionHistoryController* WalletScreenController::createHistory(QObject* sheet) {
  auto* history = new TransactionHistoryController(m_wallet, m_chainHistory, sheet);
  history->setLanguage(m_language.name());
  history->setThemeDark(m_themeDark);
  return history;
}

AdRewardsPageController* WalletScreenController::createAdRewardsPage(QObject* page, QObject* adsManager) {
  auto* rewards = new AdRewardsPageController(qobject_cast<AdProviderManager*>(adsManager), Clock::current(), page);
  rewards->setLanguage(m_language.name());
  rewards->setThemeDark(m_themeDark);
  return rewards;
}

// Any kind other than "rewards" gets the staking guide, an empty one included.
QVariantMap WalletScreenController::guide(const QString& kind) const {
  const l10n::AppLocalizations& t = m_language.texts();
  const QColor lime = pageAccents(m_themeDark).at(0);
  const QColor pinkAccent = pageAccents(m_themeDark).at(2);
  if (kind == QLatin1String("rewards")) {
    return {{QStringLiteral("icon"), QStringLiteral("assets/icons/question_circle.svg")},
            {QStringLiteral("iconColor"), lime},
            {QStringLiteral("tile"), ui::palette::transparent.in(m_themeDark)},
            {QStringLiteral("title"), t.howRewardsWorkTitle()},
            {QStringLiteral("subtitle"), t.earnFreeVpnWatchingAdsDesc()},
            {QStringLiteral("items"),
             QVariantList{item("assets/icons/play_circle.svg", pinkAccent, t.watchAdsTitle(), t.watchAdsGuideDesc()),
                          item("assets/icons/fire.svg", pinkAccent, t.buildStreaks(), t.buildStreaksGuideDesc()),
                          item("assets/icons/trophy.svg", pinkAccent, t.unlockAchievements(), t.unlockAchievementsGuideDesc()),
                          item("assets/icons/clock_circle.svg", lime, t.dailyLimits(), t.dailyLimitsGuideDesc())}}};
  }
  return {{QStringLiteral("icon"), QStringLiteral("assets/icons/crown_star.svg")},
          {QStringLiteral("iconColor"), ui::palette::white.in(m_themeDark)},
          {QStringLiteral("tile"), ui::palette::brandPink.in(m_themeDark)},
          {QStringLiteral("title"), t.stakingGuideTitle()},
          {QStringLiteral("subtitle"), t.earnRewardsByLockingBrelmDesc()},
          {QStringLiteral("items"),
           QVariantList{item("assets/icons/wallet_money.svg", pinkAccent, t.chooseAPlan(), t.chooseAPlanDesc()),
                        item("assets/icons/lock.svg", pinkAccent, t.lockYourTokens(), t.lockYourTokensDesc()),
                        item("assets/icons/medal.svg", lime, t.earnDailyRewards(), t.earnDailyRewardsDesc()),
                        item("assets/icons/lock_unlocked.svg", pinkAccent, t.unstakeAnytime(), t.unstakeAnytimeDesc())}}};
}

}  // namespace brelmx::ledger
