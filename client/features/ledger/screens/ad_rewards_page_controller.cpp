/*
 * Turns the ads manager's streak, statistics and achievements into the maps, lists and colours
 * that QML binds to. No figure is kept here: the getters read the manager afresh and format with
 * the current language and theme, so one `changed` signal, forwarded from the manager or emitted
 * by the page, makes the bindings read again. The page's own state is the language, the theme, the
 * chosen category and the refreshing flag. The category set by selectCategory steers
 * shownAchievements, which filters and sorts, and achievements turns that result into rows.
 * refresh is a coroutine that may still be waiting when the page is destroyed, so it checks a
 * lifetime watch after a wait before it touches the page.
 */
#include "features/ledger/screens/ad_rewards_page_controller.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "app_localizations.h"
#include "core/utils/backend_l10n.h"
#include "core/utils/clock.h"
#include "features/ads/ad_provider_manager.h"
#include "presentation/theme/palette.h"
#include "presentation/localization/app_message_lookup.h"
#include "presentation/theme/rtl_helper.h"

namespace brelmx::ledger {

namespace {

constexpr ui::Tone kBrandPink = ui::palette::brandPink;
constexpr ui::Tone kLockedGrey = ui::palette::grey;
constexpr ui::Tone kUnlockedLime = ui::palette::lime;

// Takes the colour by value, so the caller's colour keeps its own alpha. Alpha runs from 0 to 255:
// 30 is about 12% opaque.
QColor withAlpha(QColor colour, int alpha) {
  colour.setAlpha(alpha);
  return colour;
}

struct Category {
  const char* key;
  const char* icon;
};

// This order is the order of the chips, and `categories` pairs entries with labels by index, so a
// new entry needs its label at the same place there. The keys are also what selectCategory accepts
// and, apart from "all", what an achievement's category text is compared with.
constexpr std::array<Category, 4> kCategories{{
    {"all", "assets/icons/grid.svg"},
    {"milestone", "assets/icons/flag.svg"},
    {"streak", "assets/icons/lightning.svg"},
    {"daily", "assets/icons/calendar.svg"},
}};

}  // namespace

AdRewardsPageController::AdRewardsPageController(AdProviderManager* ads, Clock& clock, QObject* parent)
    : QObject(parent), m_ads(ads), m_clock(clock) {
  // Signal is joined to signal, so a change in the manager reaches QML as a change of this page. A
  // null manager is allowed; the getters then fall back to their defaults.
  if (ads) connect(ads, &AdProviderManager::changed, this, &AdRewardsPageController::changed);
}

// Ends the lifetime so that a refresh still waiting finds its watch dead and returns without using
// the destroyed page.
AdRewardsPageController::~AdRewardsPageController() { m_lifetime.end(); }

void AdRewardsPageController::setLanguage(const QString& language) {
  if (m_language.set(language)) notify();
}

void AdRewardsPageController::setThemeDark(bool dark) {
  // An unchanged value stops here, so a binding that writes the same theme back sets off no
  // further reads.
  if (dark == m_themeDark) return;
  m_themeDark = dark;
  notify();
}

QColor AdRewardsPageController::green() const { return ui::palette::accent.in(m_themeDark); }

QColor AdRewardsPageController::pink() const { return ui::palette::pinkInk.in(m_themeDark); }

QColor AdRewardsPageController::textColor() const {
  return ui::palette::ink.in(m_themeDark);
}

QString AdRewardsPageController::localised(qint64 value) const {
  return ui::RtlHelper::formatNumber(m_language.code(), QVariant::fromValue(value));
}

QVariantMap AdRewardsPageController::streak() const {
  // Works on a copy, or on a default streak when there is no manager or no streak yet, so the map
  // below needs no null checks.
  const UserAdStreak s = m_ads && m_ads->streak() ? *m_ads->streak() : UserAdStreak{};
  const l10n::AppLocalizations& t = m_language.texts();
  // A value of exactly 1 counts as no bonus. The badge text is filled in either way, so the view
  // has to look at `hasBonus` before showing it.
  const bool hasBonus = s.streakBonus > 1;
  return {{QStringLiteral("show"), s.currentStreak > 0},
          // The day count keeps plain digits, as the title beside it is English in every language.
          {QStringLiteral("title"), QString::number(s.currentStreak) + QStringLiteral(" Day Streak")},
          {QStringLiteral("hasBonus"), hasBonus},
          {QStringLiteral("badge"), QStringLiteral("+") + localised(s.bonusPercentage()) + QStringLiteral("%")},
          {QStringLiteral("subtitle"), hasBonus ? t.bonusActiveKeepGoing() : t.keepWatchingDailyForBonuses()},
          {QStringLiteral("best"), localised(s.longestStreak)},
          {QStringLiteral("bestLabel"), t.best()}};
}

QVariantMap AdRewardsPageController::today() const {
  const std::optional<UserAdStats> stats = m_ads ? m_ads->stats() : std::nullopt;
  const qint64 watched = stats ? stats->todayWatched : 0;
  const qint64 limit = stats ? stats->dailyLimit : kDefaultDailyLimit;
  const qint64 earned = stats ? stats->todayRewards : 0;
  const qint64 perAd = stats ? stats->rewardAmount : 0;
  // A limit below 1 gives 0 instead of a division by zero. Both sides are made doubles because
  // whole-number division would turn 3 of 10 into 0; here it gives 0.3, which reads as 30 percent
  // and fills the bar to 0.3. The ratio may pass 1, and only the bar's value is clamped.
  const double progress = limit < 1 ? 0.0 : static_cast<double>(watched) / static_cast<double>(limit);
  const l10n::AppLocalizations& t = m_language.texts();
  // Rewards are divided by 60 into whole minutes and the rest is dropped: 150 shows as 2, and 59
  // shows as 0.
  return {{QStringLiteral("earned"), t.plusMinutesEarned(earned / 60)},
          {QStringLiteral("minLabel"), t.minLabel()},
          {QStringLiteral("watchedLine"), t.adsWatchedOfLimit(watched, limit)},
          // Not capped: 12 of 10 reads 120%.
          {QStringLiteral("percent"), t.percentComplete(static_cast<qint64>(std::round(progress * 100)))},
          {QStringLiteral("progress"), std::clamp(progress, 0.0, 1.0)},
          {QStringLiteral("showHint"), watched < limit},
          {QStringLiteral("hint"), t.eachAdRewardsMinutes(perAd / 60)}};
}

QVariantMap AdRewardsPageController::summary() const {
  const QVariantMap counts = m_ads ? m_ads->achievementSummary() : QVariantMap{};
  // A missing key yields an invalid QVariant, which converts to 0, so an empty map gives 0 of 0
  // and the check on `total` below keeps the bar at 0.
  const qint64 unlocked = counts.value(QStringLiteral("unlocked")).toLongLong();
  const qint64 total = counts.value(QStringLiteral("total")).toLongLong();
  return {{QStringLiteral("text"), m_language.texts().achievementProgress(unlocked, total)},
          {QStringLiteral("progress"), total < 1 ? 0.0 : static_cast<double>(unlocked) / static_cast<double>(total)}};
}

QVariantList AdRewardsPageController::categories() const {
  const l10n::AppLocalizations& t = m_language.texts();
  // "Daily" has no message of its own: it stays English in every language.
  const std::array<QString, 4> labels{t.all(), t.rewardsMilestones(), t.rewardsStreaks(), QStringLiteral("Daily")};
  QVariantList list;
  for (std::size_t i = 0; i < kCategories.size(); ++i) {
    const QString key = QString::fromLatin1(kCategories[i].key);
    // Exactly one chip is selected at a time: `m_category` starts as "all", the keys are distinct,
    // and selectCategory stores nothing but a key from the table.
    list.append(QVariantMap{{QStringLiteral("key"), key},
                            {QStringLiteral("label"), labels[i]},
                            {QStringLiteral("icon"), QString::fromLatin1(kCategories[i].icon)},
                            {QStringLiteral("selected"), key == m_category}});
  }
  return list;
}

void AdRewardsPageController::selectCategory(const QString& key) {
  const bool known = std::any_of(kCategories.begin(), kCategories.end(),
                                 [&key](const Category& c) { return key == QLatin1String(c.key); });
  if (!known) return;
  // The haptic request goes out for a known chip even if it is already selected; in that case just
  // the state change and its signal are skipped.
  emit hapticRequested(QStringLiteral("selection"));
  if (key == m_category) return;
  m_category = key;
  notify();
}

bool AdRewardsPageController::achievementsLoading() const { return m_ads && m_ads->isLoadingGamification(); }

// These colours are read with `in(true)`, so they stay the same when the page's theme changes. A
// streak is pink whether locked or not, and its icon alone shows the difference. A category that
// matches none of the names falls through to lime or grey.
QColor AdRewardsPageController::categoryColor(const QString& category, bool unlocked) {
  if (category == u"milestone" || category == u"daily") return (unlocked ? kBrandPink : kLockedGrey).in(true);
  if (category == u"streak") return kBrandPink.in(true);
  return (unlocked ? kUnlockedLime : kLockedGrey).in(true);
}

// An unmatched category still gets a valid icon from the last line, so a new kind of achievement
// shows sparkles or a lock, not an empty tile.
QString AdRewardsPageController::categoryIcon(const QString& category, bool unlocked) {
  if (category == u"milestone")
    return unlocked ? QStringLiteral("assets/icons/trophy.svg") : QStringLiteral("assets/icons/target.svg");
  if (category == u"streak")
    return unlocked ? QStringLiteral("assets/icons/fire.svg") : QStringLiteral("assets/icons/streak_locked.svg");
  if (category == u"daily")
    return unlocked ? QStringLiteral("assets/icons/star.svg") : QStringLiteral("assets/icons/star_outline.svg");
  return unlocked ? QStringLiteral("assets/icons/sparkles.svg") : QStringLiteral("assets/icons/lock.svg");
}

std::vector<AdAchievement> AdRewardsPageController::shownAchievements() const {
  std::vector<AdAchievement> shown;
  if (!m_ads) return shown;
  // Entries are copied into the result, so the sort below leaves the manager's own list in its
  // order.
  for (const AdAchievement& a : m_ads->achievements()) {
    if (m_category == u"all" || a.category == m_category) shown.push_back(a);
  }
  // The time is read once, before the sort. Reading it inside the comparison could rank the same
  // two entries differently from call to call, and the sort needs a consistent order.
  const QDateTime now = m_clock.now();
  // For example: unlocked an hour ago, unlocked yesterday, locked at 80%, locked at 20%. The
  // stable sort keeps ties in the manager's order, such as two locked entries that are both at 0%.
  std::stable_sort(shown.begin(), shown.end(), [&now](const AdAchievement& l, const AdAchievement& r) {
    if (l.isUnlocked != r.isUnlocked) return l.isUnlocked;
    if (l.isUnlocked) return l.unlockedAt.value_or(now) > r.unlockedAt.value_or(now);
    return l.progressPercentage() > r.progressPercentage();
  });
  return shown;
}

QVariantList AdRewardsPageController::achievements() const {
  const l10n::AppLocalizations& t = m_language.texts();
  // Built once for the whole list. It takes the language's name, while number formatting takes its
  // code.
  const AppMessageLookup names(m_language.name());
  const QColor accent = green();
  QVariantList list;
  // The returned vector lives until the loop ends, so the references into it hold, and the rows
  // keep nothing that points back to it.
  for (const AdAchievement& a : shownAchievements()) {
    const bool unlocked = a.isUnlocked;
    // The bar is clamped but the text beside it shows the raw counts: 15 of 10 fills the bar to
    // 1.0 and still reads as 15 of 10. `fill` and `border` are supplied for locked rows too, so
    // the view picks by `unlocked`. The reward goes from seconds to whole minutes, 300 giving 5.
    list.append(QVariantMap{
        {QStringLiteral("name"), BackendL10n::achievementName(a.name, names)},
        {QStringLiteral("description"), BackendL10n::achievementDescription(a.description, names, m_language.name())},
        {QStringLiteral("unlocked"), unlocked},
        {QStringLiteral("icon"), categoryIcon(a.category, unlocked)},
        {QStringLiteral("iconColor"), categoryColor(a.category, unlocked)},
        {QStringLiteral("tileColor"), unlocked ? withAlpha(accent, 30) : withAlpha(textColor(), 15)},
        {QStringLiteral("fill"), withAlpha(kUnlockedLime.in(m_themeDark), m_themeDark ? 15 : 10)},
        {QStringLiteral("border"), withAlpha(kUnlockedLime.in(m_themeDark), m_themeDark ? 40 : 25)},
        {QStringLiteral("progress"), std::clamp(a.progressPercentage() / 100.0, 0.0, 1.0)},
        {QStringLiteral("progressText"), t.progressOfRequirement(localised(a.progress), localised(a.requirementValue))},
        {QStringLiteral("reward"), t.plusMinutesReward(a.rewardSeconds / 60)}});
  }
  return list;
}

QVariantList AdRewardsPageController::stats() const {
  const std::optional<UserAdStats> stats = m_ads ? m_ads->stats() : std::nullopt;
  const UserAdStreak streak = m_ads && m_ads->streak() ? *m_ads->streak() : UserAdStreak{};
  const l10n::AppLocalizations& t = m_language.texts();
  // The unit is appended straight after the number, and minutes are not turned into hours: a total
  // of 7200 becomes 120 followed by the abbreviation.
  const QString minutes = t.minuteAbbrev();
  const auto stat = [](const QString& value, const QString& label, const char* icon, const QColor& colour) {
    return QVariantMap{{QStringLiteral("value"), value},
                       {QStringLiteral("label"), label},
                       {QStringLiteral("icon"), QString::fromLatin1(icon)},
                       {QStringLiteral("color"), colour},
                       {QStringLiteral("tooltip"), value + QStringLiteral(" - ") + label}};
  };
  // Plain digits throughout, as the statistics have always been written.
  return {stat(QString::number(stats ? stats->totalWatched : 0), t.rewardsAdsWatched(), "assets/icons/play_circle.svg",
               pink()),
          stat(QString::number((stats ? stats->totalRewards : 0) / 60) + minutes, t.rewardsTimeEarned(),
               "assets/icons/clock_circle.svg", green()),
          stat(QString::number(streak.longestStreak), t.rewardsBestStreak(), "assets/icons/lightning.svg", pink()),
          // The bonus arrives in minutes already.
          stat(QString::number(streak.totalBonusEarned) + minutes, t.rewardsBonusEarned(), "assets/icons/medal.svg",
               pink())};
}

void AdRewardsPageController::refresh() {
  // The flag is set before the coroutine starts, so a second pull during the wait returns here and
  // starts no second load.
  if (!m_ads || m_refreshing) return;
  m_refreshing = true;
  notify();
  // The lambda captures nothing and takes what it needs as parameters. A coroutine copies its
  // parameters into its frame, whereas captures live in the lambda object, which is gone once this
  // statement ends.
  [](AdRewardsPageController* self, QPointer<AdProviderManager> ads, Lifetime::Watch alive) -> QCoro::Task<void> {
    co_await ads->loadStats();
    // Either object can be destroyed during the wait. The watch tells about the page, and the
    // QPointer turns null with the manager, so the second load is not called on a dead object.
    if (!alive.alive() || !ads) co_return;
    co_await ads->loadGamificationData();
    if (!alive.alive()) co_return;
    // The manager is not used after this wait, so checking the page is enough. The flag is cleared
    // before the signal, so bindings read the finished state.
    self->m_refreshing = false;
    self->notify();
  }(this, m_ads, m_lifetime.watch());
}

}  // namespace brelmx::ledger
