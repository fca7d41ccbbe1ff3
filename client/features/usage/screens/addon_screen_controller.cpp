/*
 * Turns the provider's state into maps, lists and keys that a view can show directly. It keeps no
 * copy of the records: the getters read the provider at each call and format for the current
 * language, and `changed` tells the view to read them again. Showing the screen loads what is
 * missing, a refresh reloads everything, and a load error is handed out once through `takeError`.
 */
#include "features/usage/screens/addon_screen_controller.h"

#include <algorithm>

#include "core/utils/busy_flag.h"
#include "core/utils/clock.h"
#include "features/usage/addon_provider.h"
#include "app_localizations.h"
#include "presentation/theme/rtl_helper.h"

namespace brelmx {

AddonScreenController::AddonScreenController(AddonProvider& provider, Clock& clock, std::function<void()> back,
                                             QObject* parent)
    : QObject(parent), m_provider(provider), m_clock(clock), m_back(std::move(back)) {
  // Joins signal to signal, so each change in the provider is passed on as this object's own; Qt
  // drops the link when either object goes.
  connect(&m_provider, &AddonProvider::changed, this, &AddonScreenController::changed);
}

QString AddonScreenController::usageRole(double percent) {
  if (percent >= 90) return QStringLiteral("error");
  if (percent >= 75) return QStringLiteral("brand");
  return QStringLiteral("success");
}

void AddonScreenController::setLanguage(const QString& language) {
  if (m_language.set(language)) emit changed();
}

QString AddonScreenController::decimal(double value, int digits) const {
  return ui::RtlHelper::formatDouble(m_language.code(), value, digits);
}

QString AddonScreenController::bandwidthBody() const {
  const auto& status = m_provider.bandwidthStatus();
  // "loading" is for a first load only, as a reload keeps showing the record held. Before any
  // load, or after a failed first one, the body is "usage" with the zeros of an empty record.
  if (!status) return m_provider.isLoadingBandwidth() ? QStringLiteral("loading") : QStringLiteral("usage");
  return status->isUnlimited ? QStringLiteral("unlimited") : QStringLiteral("usage");
}

QVariantMap AddonScreenController::bandwidthCard() const {
  const UserBandwidth status = m_provider.bandwidthStatus().value_or(UserBandwidth{});
  const auto& l = m_language.texts();
  // Only the bar is bounded, not the text: a usage of 120 percent reads as 120 but gives a
  // progress of 1.0.
  QVariantMap card{{"title", l.bandwidth()},
                   {"figures", decimal(status.usedGb, 1) + QStringLiteral(" / ") + decimal(status.totalQuotaGb, 0) +
                                   l.gigabytesUnit()},
                   {"percent", decimal(status.usagePercent, 0) + QStringLiteral("%")},
                   {"progress", std::clamp(status.usagePercent / 100.0, 0.0, 1.0)},
                   {"role", usageRole(status.usagePercent)},
                   {"left", l.gbLeft(decimal(status.remainingGb, 1))},
                   {"unlimitedTitle", l.unlimited() + QLatin1Char(' ') + l.bandwidth()},
                   {"unlimitedText", l.unlimitedVpnAccess()},
                   {"addonsHeading", l.active() + QLatin1Char(' ') + l.bandwidthAddons()}};
  // Without a reset date the key is left out, so the view has to cope with its absence.
  if (status.resetDate) card.insert("resets", l.resetsOn(ui::RtlHelper::formatDate(m_language.code(), *status.resetDate)));
  return card;
}

QVariantList AddonScreenController::activeAddons() const {
  QVariantList cards;
  // The cards belong to the usage body alone; under "loading" or "unlimited" the list is empty
  // even when add-ons are held.
  if (bandwidthBody() != QLatin1String("usage")) return cards;
  const auto& l = m_language.texts();
  const QDateTime now = m_clock.now();
  for (const BandwidthAddon& a : m_provider.activeBandwidthAddons()) {
    QVariantMap card{{"name", a.productName},
                     {"remaining", l.gbUsedOfTotalRemaining(decimal(a.gbRemaining, 1), decimal(a.gbAmount, 0))}};
    if (a.expiresAt) {
      // Part days are cut off, so 6 days and 23 hours count as 6 and are "soon", while a full 7
      // days are not. An add-on without an expiry gets neither key.
      const qint64 days = a.daysUntilExpiry(now);
      card.insert("days", l.nDaysLeft(days));
      card.insert("soon", days <= 6);
    }
    cards.append(card);
  }
  return cards;
}

// True only until the first statistics arrive; later reloads keep the card in place.
bool AddonScreenController::devicesLoading() const { return m_provider.isLoadingDevices() && !m_provider.deviceStats(); }

QVariantMap AddonScreenController::deviceCard() const {
  const DeviceUsageStats stats = m_provider.deviceStats().value_or(DeviceUsageStats{});
  const bool known = m_provider.deviceStats().has_value();
  // Comes from the provider and not from `stats`, whose default of 0 free slots would otherwise
  // make unknown statistics look full.
  const bool full = m_provider.isDeviceAtLimit();
  const auto& l = m_language.texts();
  const QString code = m_language.code();
  // The check on `maxDevices` avoids a division by zero, and the casts avoid integer division,
  // which would turn 2 of 4 into 0. The clamp holds 5 of 3 at 1.0.
  const double progress = known && stats.maxDevices > 0
                              ? std::clamp(double(stats.activeDevices) / double(stats.maxDevices), 0.0, 1.0)
                              : 0.0;
  return {{"title", l.devices()},
          {"figures", ui::RtlHelper::formatNumber(code, stats.activeDevices) + QStringLiteral(" / ") +
                          ui::RtlHelper::formatNumber(code, stats.maxDevices)},
          {"pill", full ? l.full() : QString::number(stats.availableSlots) + QLatin1Char(' ') + l.free().toLower()},
          {"role", full ? QStringLiteral("brand") : QStringLiteral("success")},
          {"progress", progress}};
}

// The task is not awaited: QCoro starts it at the call and it runs on by itself, with results
// arriving through `changed`.
void AddonScreenController::screenShown() { m_provider.initialize(); }

QCoro::Task<void> AddonScreenController::refreshNow() {
  // The provider's refresh is already running when `whileBusy` receives it. The watch is on this
  // controller's lifetime, which is separate from the provider's.
  return whileBusy(m_refreshing, m_lifetime.watch(), [this] { emit changed(); }, m_provider.refresh());
}

QString AddonScreenController::title() const {
  // Takes the first word of the translated text: "Bandwidth add-ons" would give "Bandwidth". A
  // text without a space is returned whole.
  return m_language.texts().bandwidthAddons().section(QLatin1Char(' '), 0, 0);
}

QString AddonScreenController::bandwidthPageKey() const {
  const auto& status = m_provider.bandwidthStatus();
  // The key changes with the figures, whatever the language: 12.5 left of 50 gives
  // "bandwidth_12.5_50". No status gives the same key as one with zeros.
  return QStringLiteral("bandwidth_%1_%2").arg(status ? status->remainingGb : 0).arg(status ? status->totalQuotaGb : 0);
}

QString AddonScreenController::devicesPageKey() const {
  const auto& stats = m_provider.deviceStats();
  // The fallbacks match the defaults of `DeviceUsageStats`, so missing statistics give
  // "devices_0_1", in line with the figures on the card.
  return QStringLiteral("devices_%1_%2").arg(stats ? stats->activeDevices : 0).arg(stats ? stats->maxDevices : 1);
}

QString AddonScreenController::takeError() {
  // Copied, because `clearError` empties the original.
  const QString message = m_provider.errorMessage().value_or(QString());
  // `clearError` emits `changed`, so it runs only when there is a message; otherwise a view that
  // calls this on every change would set off the next change itself.
  if (!message.isEmpty()) m_provider.clearError();
  return message;
}

}  // namespace brelmx
