/*
 * Builds the maps and lists that QML draws as the cards of the plan tab, computing them afresh on
 * each read from the account, the providers and the clock. The const getters gather live data and
 * pass it on to static builders or format it themselves, so thresholds, colours and wording depend
 * on plain arguments. One changed signal serves the bound properties, and the constructor forwards
 * the providers' signals into it. The watch-ad flow is the asynchronous part: it plays an ad,
 * waits, reloads the balance and the ad statistics, and reports through snackbar.
 */
#include "features/profile/screens/profile_plan_tab.h"

#include <QCoroTask>
#include <QCoroTimer>
#include <QPointer>
#include <cmath>

#include "app_localizations.h"
#include "core/utils/clock.h"
#include "core/utils/json_reader.h"
#include "features/ads/ad_provider_manager.h"
#include "features/profile/profile_provider.h"
#include "features/usage/addon_provider.h"
#include "features/usage/credit_provider.h"
#include "presentation/theme/rtl_helper.h"

namespace brelmx {

namespace {

constexpr qint64 kMsPerDay = 86'400'000;

QVariantMap infoRow(const char* icon, const QString& colour, const QString& label, const QString& value) {
  return {{"icon", QLatin1String(icon)}, {"colour", colour}, {"label", label}, {"value", value}};
}

QVariantMap chip(const char* icon, const QString& colour, const QString& text) {
  return {{"icon", QLatin1String(icon)}, {"colour", colour}, {"text", text}};
}

// A plan without an expiry date stays active. The comparison is strict, so a plan whose expiry
// equals the current moment already counts as expired.
bool planActive(const UserSubscription& plan, const QDateTime& now) { return !plan.expiresAt || *plan.expiresAt > now; }

}  // namespace

// The profile provider and the clock are kept as references and the other sources as bare
// pointers, so they must outlive the tab. No clock signal is connected: day counts move on when
// some other change makes QML read the properties again.
ProfilePlanTab::ProfilePlanTab(ProfileProvider& profile, AddonProvider* addons, CreditProvider* credits, Clock& clock,
                               Actions actions, QObject* parent)
    : QObject(parent),
      m_profile(profile),
      m_addons(addons),
      m_credits(credits),
      m_clock(clock),
      m_actions(std::move(actions)) {
  connect(&m_profile, &ProfileProvider::changed, this, &ProfilePlanTab::changed);
  if (m_addons) connect(m_addons, &AddonProvider::changed, this, &ProfilePlanTab::changed);
  if (m_credits) connect(m_credits, &CreditProvider::changed, this, &ProfilePlanTab::changed);
  // The VPN-time card names the next ad's reward.
  if (m_actions.ads) connect(m_actions.ads, &AdProviderManager::changed, this, &ProfilePlanTab::changed);
}

void ProfilePlanTab::setLanguage(const QString& language) {
  if (m_language.set(language)) emit changed();
}

// Asks the callback anew each time and hands back a copy, so a caller should take it once and work
// on that copy, as the getters below do with their local u.
std::optional<User> ProfilePlanTab::user() const { return m_actions.user ? m_actions.user() : std::nullopt; }

QString ProfilePlanTab::number(qint64 value) const {
  return ui::RtlHelper::formatNumber(m_language.code(), QVariant::fromValue(value));
}

// Rounds before the conversion, so 66.6 gives 67 and 66.4 gives 66; halves round away from zero,
// so 69.5 gives 70.
QString ProfilePlanTab::percentText(double percent) const {
  const std::optional<qint64> whole = JsonReader::checkedWhole(std::round(percent));
  return whole ? number(*whole) : QStringLiteral("-");
}

// Matches parts of the plan's internal name in any letter case, so a longer name that merely
// contains "free" counts as free too. The plan card, the detail rows and the VPN-time card rely on
// this one test to tell free plans from paid ones.
bool ProfilePlanTab::isFreePlan(const QString& planName) {
  const QString name = planName.toLower();
  return name.contains(QLatin1String("token_based")) || name.contains(QLatin1String("free")) ||
         name.contains(QLatin1String("ad_supported"));
}

// Works on the display name, not on the internal name that isFreePlan takes. "free" must be the
// whole name here, while the tiers match anywhere in it. The tier is settled first and the billing
// period is then added in brackets: "Premium Annual" becomes the premium title followed by the
// yearly word. A name without a known tier comes back unchanged, in its own letter case and
// without a period.
QString ProfilePlanTab::localizedPlanName(const QString& displayName, const l10n::AppLocalizations& t) {
  const QString name = displayName.toLower();
  if (name.isEmpty() || name.contains(QLatin1String("token_based")) || name == QLatin1String("free plan") ||
      name == QLatin1String("free")) {
    return t.free();
  }
  QString title;
  if (name.contains(QLatin1String("ultimate")) || name.contains(QLatin1String("family"))) title = t.ultimate();
  else if (name.contains(QLatin1String("premium"))) title = t.premium();
  else if (name.contains(QLatin1String("basic"))) title = t.basic();
  else return displayName;
  if (name.contains(QLatin1String("annual")) || name.contains(QLatin1String("yearly"))) {
    return title + QStringLiteral(" (") + t.yearly() + QLatin1Char(')');
  }
  if (name.contains(QLatin1String("monthly"))) return title + QStringLiteral(" (") + t.monthly() + QLatin1Char(')');
  return title;
}

// Integer division drops the part day: 36 hours ahead is 129,600,000 ms, which gives 1, and 12
// hours past gives 0 rather than -1. A negative result therefore means that at least one full day
// has gone by since the expiry.
qint64 ProfilePlanTab::daysLeft(const QDateTime& expiresAt, const QDateTime& now) {
  return now.msecsTo(expiresAt) / kMsPerDay;
}

// The count is negated for the expired text, so -3 reads as 3 days ago. Zero and one have texts of
// their own, which leaves the counted text for 2 and up.
QString ProfilePlanTab::daysLeftText(qint64 days, const l10n::AppLocalizations& t, const QString& languageCode) {
  Q_UNUSED(languageCode);
  if (days < 0) return t.expiredDaysAgo(-days);
  if (days == 0) return t.expiresToday();
  if (days == 1) return t.oneDay();
  return t.nDaysCount(days);
}

QString ProfilePlanTab::expiryColour(qint64 days) {
  if (days < 0) return QStringLiteral("red");
  return days < 7 ? QStringLiteral("pink") : QStringLiteral("lime");
}

// Uses a different scale from expiryColour, so the two must not be swapped: 7 days is red here but
// lime there, and 30 days is still pink here.
QString ProfilePlanTab::remainingColour(qint64 days) {
  if (days <= 7) return QStringLiteral("red");
  return days <= 30 ? QStringLiteral("pink") : QStringLiteral("neutral");
}

// A missing balance counts as depleted, the same as zero credits. The upper bounds are inclusive:
// 1 is critical, 5 is low and 5.1 gives no warning. Not-a-number is answered before the
// comparisons, since each of them would be false for it.
CreditWarningLevel ProfilePlanTab::warningLevel(const std::optional<CreditBalance>& balance) {
  if (!balance) return CreditWarningLevel::depleted;
  const double credits = balance->credits;
  if (std::isnan(credits)) return CreditWarningLevel::none;
  if (credits <= 0) return CreditWarningLevel::depleted;
  if (credits <= 1) return CreditWarningLevel::critical;
  return credits <= 5 ? CreditWarningLevel::low : CreditWarningLevel::none;
}

// Truncating instead of rounding keeps the figure from promising more than is left: 149.9 shows as
// 149.
QString ProfilePlanTab::gigabytesLeft(double remaining, const QString& languageCode) {
  if (remaining >= 100) return ui::RtlHelper::formatDouble(languageCode, std::trunc(remaining), 0);
  return ui::RtlHelper::formatDouble(languageCode, remaining, 1);
}

bool ProfilePlanTab::hasPlan() const {
  const auto u = user();
  return u && u->subscription;
}

// An empty map stands for no account or no plan. The keys for days, date and progress are present
// only in some cases, so the view has to check showsDays before it uses the first two.
QVariantMap ProfilePlanTab::planCard() const {
  const auto u = user();
  if (!u || !u->subscription) return {};
  const auto& t = m_language.texts();
  const UserSubscription& plan = *u->subscription;
  const QDateTime now = m_clock.now();
  const bool active = planActive(plan, now);
  const QString display = plan.displayPlanName();
  QString statusLine = t.subscriptionExpiredLabel();
  // Every free plan reads as ad-supported, "ad_supported" included.
  if (active) statusLine = isFreePlan(plan.planName) ? t.adSupportedMember() : t.premiumMember();
  QVariantMap card{{"accent", active ? QStringLiteral("lime") : QStringLiteral("red")},
                   {"title", localizedPlanName(display, t)},
                   {"statusLine", statusLine},
                   {"pill", (active ? t.active() : t.expired()).toUpper()},
                   {"showsDays", false}};
  // The countdown is for paid plans that are still running and have an end date. An expired, free
  // or open-ended plan keeps showsDays at false.
  if (plan.expiresAt && active && !isFreePlan(plan.planName)) {
    const qint64 days = plan.daysRemaining(m_clock).value_or(0);
    // Inserting a map replaces the values of keys that are already there, which is how showsDays
    // turns from false to true.
    card.insert({{"showsDays", true},
                 {"daysText", t.daysRemainingCount(days)},
                 {"daysColour", remainingColour(days)},
                 {"expiryDate", ui::RtlHelper::formatDate(m_language.code(), *plan.expiresAt, QStringLiteral("yMMMd"))}});
    // The key is left out when the record yields no progress, so the view can tell "unknown" from
    // zero.
    if (const auto progress = plan.progressPercentage(m_clock)) card.insert(QStringLiteral("progress"), *progress);
  }
  return card;
}

QVariantList ProfilePlanTab::detailRows() const {
  const auto u = user();
  if (!u || !u->subscription) return {};
  const auto& t = m_language.texts();
  const UserSubscription& plan = *u->subscription;
  const bool active = planActive(plan, m_clock.now());
  QVariantList rows{
      infoRow("assets/icons/crown.svg", QStringLiteral("lime"), t.planLabel(), localizedPlanName(plan.displayPlanName(), t)),
      infoRow(active ? "assets/icons/check_circle.svg" : "assets/icons/close_circle.svg",
              active ? QStringLiteral("lime") : QStringLiteral("red"), t.statusLabel(),
              active ? t.activeStatus() : t.expiredStatus()),
      infoRow("assets/icons/devices.svg", QStringLiteral("pink"), t.maxDevices(), number(plan.maxDevices))};
  // Unlike the plan card, these rows stay once a paid plan has expired. That is how the negative
  // day counts reach the red colour and the "days ago" text.
  if (plan.expiresAt && !isFreePlan(plan.planName)) {
    const qint64 days = daysLeft(*plan.expiresAt, m_clock.now());
    const QString colour = expiryColour(days);
    rows.append(infoRow("assets/icons/calendar.svg", colour, t.expiresLabel(),
                        ui::RtlHelper::formatDate(m_language.code(), *plan.expiresAt, QStringLiteral("yMMMd"))));
    rows.append(infoRow("assets/icons/hourglass.svg", colour, t.daysRemainingLabel(),
                        daysLeftText(days, t, m_language.code())));
  }
  return rows;
}

QVariantMap ProfilePlanTab::deviceUsage() const {
  const auto u = user();
  if (!u || !u->subscription) return {};
  return deviceCard(m_profile.activeDeviceCount(), u->subscription->maxDevices, m_language.texts(), m_language.code());
}

// With 5 devices allowed, 3 gives a ratio of 0.6 and lime, 4 gives 0.8 and pink, and 5 gives red.
// A maximum below 1 skips the division and sets the ratio to 0, yet the card still reads as full
// because the count is compared with the maximum directly.
QVariantMap ProfilePlanTab::deviceCard(qint64 count, qint64 max, const l10n::AppLocalizations& t,
                                       const QString& languageCode) {
  const double ratio = max < 1 ? 0 : double(count) / double(max);
  const bool atLimit = count >= max;
  const bool nearLimit = ratio >= 0.8;
  // A full allowance passes both tests, so the limit has to be checked before the near-limit case.
  // The line and the icon below keep the same precedence.
  const QString accent = atLimit ? QStringLiteral("red") : nearLimit ? QStringLiteral("pink") : QStringLiteral("lime");
  // The fill is clamped because the count may exceed the maximum, for example after a move to a
  // smaller plan: 6 of 5 would be 1.2 and is drawn as 1.
  return {{"accent", accent},
          {"fill", std::clamp(ratio, 0.0, 1.0)},
          {"count", QString::number(count)},
          {"ofMax", t.ofMaxDevices(ui::RtlHelper::formatNumber(languageCode, QVariant::fromValue(max)))},
          {"icon", nearLimit && !atLimit ? QStringLiteral("assets/icons/danger.svg") : QStringLiteral("assets/icons/devices.svg")},
          {"title", t.registeredDevices()},
          {"line", atLimit ? t.maxDevicesRegistered() : nearLimit ? t.almostAtDeviceLimit() : t.devicesLinkedToAccount()},
          {"lineColour", atLimit || nearLimit ? accent : QStringLiteral("neutral")},
          {"chips", QVariantList{chip("assets/icons/phone_rounded.svg", accent, t.nActiveDevices(count)),
                                 chip("assets/icons/add_circle.svg", QStringLiteral("neutral"), t.nSlots(max - count))}}};
}

// Reads the add-on provider's record, whereas usage() reads the profile provider's; the two are
// separate sources and load separately.
QVariantMap ProfilePlanTab::bandwidth() const {
  if (!m_addons || !m_addons->bandwidthStatus()) return {};
  return bandwidthCard(*m_addons->bandwidthStatus(), m_addons->isOverLimit(), m_addons->isNearLimit(),
                       m_language.texts(), m_language.code());
}

QVariantMap ProfilePlanTab::bandwidthCard(const UserBandwidth& record, bool over, bool near,
                                          const l10n::AppLocalizations& t, const QString& code) {
  const bool unlimited = record.isUnlimited;
  const QString accent = over ? QStringLiteral("red") : QStringLiteral("pink");
  // An unlimited record outranks the over and near verdicts here and in the line below, and over
  // outranks near.
  const char* icon = unlimited ? "assets/icons/verified_check.svg"
                     : over    ? "assets/icons/danger.svg"
                     : near    ? "assets/icons/pie_chart.svg"
                               : "assets/icons/cloud_check.svg";
  const QString line = unlimited ? t.unlimitedHighSpeedData()
                       : over    ? t.dataAllowanceExceeded()
                       : near    ? t.runningLowOnData()
                                 : t.dataUsageThisPeriod();
  QVariantList chips{chip("assets/icons/cloud_upload.svg", accent,
                          unlimited ? t.noLimits() : t.nUsed(ui::RtlHelper::formatDouble(code, record.usedGb, 1)))};
  // An unlimited record has no total to compare with, so its single chip says that there are no
  // limits.
  if (!unlimited) {
    chips.append(chip("assets/icons/database.svg", QStringLiteral("neutral"),
                      t.nTotal(ui::RtlHelper::formatDouble(code, std::trunc(record.totalQuotaGb), 0))));
  }
  // The ring shows what is left, not what is used: a usagePercent of 30 fills it to 0.7, and
  // anything from 100 up leaves it empty.
  return {{"accent", accent},
          {"glow", over ? QStringLiteral("red") : near ? QStringLiteral("pink") : QStringLiteral("lime")},
          {"unlimited", unlimited},
          {"fill", unlimited ? 1.0 : std::clamp(1.0 - record.usagePercent / 100.0, 0.0, 1.0)},
          {"centre", unlimited ? QStringLiteral("Unlimited") : gigabytesLeft(record.remainingGb, code)},
          {"centreLabel", unlimited ? QString() : t.gbLeftLabel()},
          {"icon", QLatin1String(icon)},
          {"title", t.bandwidthUsage()},
          {"line", line},
          {"lineColour", over || near ? accent : QStringLiteral("neutral")},
          {"chips", chips}};
}

// Paid plans get an empty map. The balance may be missing for a free plan, and the card is still
// built then, with the depleted look.
QVariantMap ProfilePlanTab::vpnTime() const {
  const auto u = user();
  if (!u || !u->subscription || !isFreePlan(u->subscription->planName)) return {};
  const std::optional<CreditBalance> none;
  // The reward is the ad manager's; without one there is no figure to promise.
  const std::optional<qint64> reward =
      m_actions.ads ? JsonReader::checkedWhole(m_actions.ads->nextAdRewardCredits()) : std::nullopt;
  return vpnTimeCard(m_credits ? m_credits->creditBalance() : none, reward, m_language.texts(), m_language.code());
}

// Two figures drive the card: credits choose the wording, icon and accent through warningLevel,
// while vpnMinutes fills the ring and its centre. They are read independently, so neither may be
// derived from the other here.
QVariantMap ProfilePlanTab::vpnTimeCard(const std::optional<CreditBalance>& balance, std::optional<qint64> reward,
                                        const l10n::AppLocalizations& t, const QString& languageCode) {
  const auto number = [&](qint64 value) { return ui::RtlHelper::formatNumber(languageCode, QVariant::fromValue(value)); };
  const qint64 minutes = balance ? balance->vpnMinutes : 0;
  struct Look {
    QString title;
    QString line;
    const char* icon;
    const char* accent;
  };
  const CreditWarningLevel level = warningLevel(balance);
  const Look look = [&]() -> Look {
    // Without a default label the compiler can warn when a level is added but not handled.
    // Depleted leaves the switch and takes the return below it.
    switch (level) {
      case CreditWarningLevel::none:
        return {t.vpnTimeAvailable(), t.allSetToBrowse(), "assets/icons/check_circle.svg", "lime"};
      case CreditWarningLevel::low: return {t.runningLow(), t.considerWatchingAd(), "assets/icons/timer.svg", "pink"};
      case CreditWarningLevel::critical:
        return {t.almostEmpty(), t.watchAdToKeepBrowsing(), "assets/icons/warning_triangle.svg", "red"};
      case CreditWarningLevel::depleted: break;
    }
    return {t.timeDepleted(), t.watchAdToGetTime(), "assets/icons/timer_off.svg", "red"};
  }();
  QVariantList chips;
  // Without a known reward the chip is left out, so that the card quotes no made-up number of
  // minutes.
  if (reward) chips.append(chip("assets/icons/play_circle.svg", QLatin1String(look.accent), t.minPerAd(*reward)));
  chips.append(chip("assets/icons/infinity.svg", QStringLiteral("neutral"), t.noLimit()));
  QString centre;
  QString centreSmall;
  // 135 minutes shows 2 hours with 15 minutes in the small text. Below an hour the record's own
  // text is used and the small text stays empty.
  if (minutes >= 60) {
    centre = number(minutes / 60) + t.hourAbbrev();
    centreSmall = number(((minutes % 60) + 60) % 60) + t.minuteAbbrev();
  } else {
    centre = balance ? balance->vpnTimeFormatted : QStringLiteral("0m");
  }
  // One hour makes a full ring: 30 minutes gives 0.5, and 135 minutes is clamped from 2.25 to 1.
  // The button tests reward before it reads the value, so both conditions must stay in front of
  // the text that dereferences it.
  return {{"accent", QLatin1String(look.accent)},
          {"title", look.title},
          {"line", look.line},
          {"icon", QLatin1String(look.icon)},
          {"fill", std::clamp(double(minutes) / 60.0, 0.0, 1.0)},
          {"centre", centre},
          {"centreSmall", centreSmall},
          {"remaining", t.remaining()},
          {"chips", chips},
          {"button", level == CreditWarningLevel::depleted || !reward ? t.watchAdToConnect()
                                                                      : t.watchAdFor(QStringLiteral("+") + number(*reward) +
                                                                                     t.minuteAbbrev() + QStringLiteral(" VPN"))}};
}

// Only emptyTitle is present in every case. "bandwidth" appears for a limited record and "boxes"
// once statistics exist, so the view must test for each key.
QVariantMap ProfilePlanTab::usage() const {
  const auto& t = m_language.texts();
  QVariantMap result{{"emptyTitle", t.noActiveSubscription()}};
  const auto& status = m_profile.bandwidthStatus();
  if (status && !status->isUnlimited) {
    const double percent = status->usagePercent;
    // The colour follows the unrounded figure while the text shows the rounded one: 69.6 reads as
    // 70% and is still lime.
    const QString colour = percent < 70 ? QStringLiteral("lime") : percent < 90 ? QStringLiteral("pink") : QStringLiteral("red");
    // The fill handles not-a-number separately because std::clamp would pass it through to the
    // view.
    result.insert(QStringLiteral("bandwidth"),
                  QVariantMap{{"title", t.bandwidth()},
                              {"line", status->formattedUsed() + QStringLiteral(" of ") + status->formattedTotal()},
                              {"percent", percentText(percent) + QLatin1Char('%')},
                              {"colour", std::isnan(percent) ? QStringLiteral("red") : colour},
                              {"fill", std::isnan(percent) ? 0.0 : std::clamp(percent / 100.0, 0.0, 1.0)}});
  }
  if (const auto& stats = m_profile.vpnUsageStats()) {
    result.insert(QStringLiteral("boxes"),
                  QVariantList{QVariantMap{{"icon", "assets/icons/wifi_router.svg"}, {"value", number(stats->totalConnections)},
                                           {"label", t.sessions()}, {"colour", "lime"}},
                               QVariantMap{{"icon", "assets/icons/stopwatch.svg"}, {"value", stats->formattedDuration()},
                                           {"label", t.durationLabel()}, {"colour", "pink"}},
                               QVariantMap{{"icon", "assets/icons/download.svg"}, {"value", stats->formattedDownload()},
                                           {"label", t.download()}, {"colour", "lime"}},
                               QVariantMap{{"icon", "assets/icons/upload.svg"}, {"value", stats->formattedUpload()},
                                           {"label", t.upload()}, {"colour", "pink"}}});
  }
  return result;
}

// A running cooldown is named first, even when the day's count is used up as well; the general
// text is left for a day that still has ads to offer.
QString ProfilePlanTab::adRefusal(bool cooldown, const QString& cooldownText, int remainingToday,
                                  const l10n::AppLocalizations& t) {
  if (cooldown) return t.pleaseWaitCooldown(cooldownText);
  return remainingToday < 1 ? t.dailyLimitReached() : t.adNotAvailable();
}

void ProfilePlanTab::watchAdTapped() {
  const auto& t = m_language.texts();
  AdProviderManager* ads = m_actions.ads;
  if (!ads) {
    emit snackbar(t.adNotAvailable(), true);
    return;
  }
  if (!ads->canWatchAd() || !ads->hasAdReady()) {
    // The day's count is the backend's, the one the rewards page shows as watched of the limit: a
    // desktop with no network to show ads has none left to sum, yet its day is not spent.
    const int left = ads->stats() ? JsonReader::saturatedInt(ads->stats()->remainingToday) : ads->remainingAdsToday();
    emit snackbar(adRefusal(ads->hasCooldown(), ads->cooldownFormatted(), left, t), true);
    return;
  }
  // The lambda captures nothing and takes its pointers as parameters, because a coroutine copies
  // parameters into its frame while captures would die with the temporary lambda. The tab may be
  // deleted during a wait, so guard is checked before self is used again. The manager has no such
  // guard and must outlive the flow.
  [](ProfilePlanTab* self, AdProviderManager* manager) -> QCoro::Task<void> {
    QPointer<ProfilePlanTab> guard(self);
    try {
      const bool earned = co_await manager->watchAdForVPNTime();
      // An ad that ended without a reward stops here with no message.
      if (!guard || !earned) co_return;
      co_await QCoro::sleepFor(std::chrono::milliseconds(500));
      if (!guard) co_return;
      // The balance and then the statistics are reloaded before the success message, so the cards
      // can already show the new time when it appears.
      if (self->m_credits) co_await self->m_credits->loadCreditBalance();
      if (!guard) co_return;
      co_await manager->loadStats();
      if (!guard) co_return;
      // The texts are fetched again rather than taken from the tap, since the language may have
      // changed while the ad played.
      emit self->snackbar(self->m_language.texts().vpnTimeEarned(), false);
    } catch (const std::exception&) {
      if (guard) emit self->snackbar(self->m_language.texts().failedToLoadAd(), true);
    }
  }(this, ads);
}

}  // namespace brelmx
