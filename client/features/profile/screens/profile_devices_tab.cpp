/*
 * Shapes the provider's devices and connections into maps and lists that QML can show, with
 * numbers, times and labels in the chosen language. Nothing is cached: the getters compute their
 * result from the provider, the clock and the language at the moment of the call. One changed
 * signal, sent when the provider or the language changes, makes QML read them again. Removal takes
 * two steps, a request for confirmation and then an asynchronous delete that ends in
 * removeFinished.
 */
#include "features/profile/screens/profile_devices_tab.h"

#include <QCoroTask>
#include <QPointer>
#include <algorithm>

#include "app_localizations.h"
#include "core/utils/clock.h"
#include "core/utils/country_localizer.h"
#include "core/utils/relative_time.h"
#include "features/profile/profile_provider.h"
#include "presentation/theme/rtl_helper.h"

namespace brelmx {

ProfileDevicesTab::ProfileDevicesTab(ProfileProvider& provider, Clock& clock, Actions actions, QObject* parent)
    : QObject(parent), m_provider(provider), m_clock(clock), m_actions(std::move(actions)) {
  // Passes the provider's signal on as this object's own, which is the notify signal of the QML
  // properties.
  connect(&m_provider, &ProfileProvider::changed, this, &ProfileDevicesTab::changed);
}

void ProfileDevicesTab::setLanguage(const QString& language) {
  // The signal is sent only when set() reports true, which spares QML needless reads.
  if (m_language.set(language)) emit changed();
}

QString ProfileDevicesTab::number(qint64 value) const {
  return ui::RtlHelper::formatNumber(m_language.code(), QVariant::fromValue(value));
}

qint64 ProfileDevicesTab::allowance(const std::optional<User>& user) {
  // Both the user and the subscription may be absent; either gap gives 1. An allowance of 0 in a
  // plan is passed on as it is.
  return user && user->subscription ? user->subscription->maxDevices : 1;
}

QVariantList ProfileDevicesTab::statCards() const {
  const auto& t = m_language.texts();
  const auto connections = static_cast<qint64>(m_provider.activeConnections().size());
  // The user callback may be unset, and calling an empty std::function throws, so it is tested
  // first; without it the allowance is 1.
  const qint64 limit = allowance(m_actions.user ? m_actions.user() : std::nullopt);
  return {QVariantMap{{"icon", QStringLiteral("assets/icons/devices.svg")},
                      {"value", number(m_provider.activeDeviceCount())},
                      {"label", t.devicesLabel()},
                      {"unit", t.ofMaxDevices(number(limit))},
                      {"lit", true}},
          QVariantMap{{"icon", QStringLiteral("assets/icons/wifi_router.svg")},
                      {"value", number(connections)},
                      {"label", t.activeLabel()},
                      {"unit", t.connectionsLabel()},
                      {"lit", connections > 0}}};
}

QVariantMap ProfileDevicesTab::deviceSlots() const {
  const auto& t = m_language.texts();
  const qint64 active = m_provider.activeDeviceCount();
  const qint64 limit = allowance(m_actions.user ? m_actions.user() : std::nullopt);
  // With 3 active devices of 5 the bar stands at 0.6 and full is false. With 6 of 5, possible if
  // the allowance is smaller than the use, full is true and the clamp holds the bar at 1.0.
  const bool full = active >= limit;
  // An allowance of 0 is full; the division would give infinity or NaN.
  const double progress = limit > 0 ? std::clamp(double(active) / double(limit), 0.0, 1.0) : 1.0;
  return {{"title", t.deviceSlots()},
          {"badge", number(active) + QStringLiteral(" / ") + number(limit)},
          {"full", full},
          {"progress", progress},
          {"limitText", full ? t.deviceLimitReachedRemove() : QString()}};
}

bool ProfileDevicesTab::loadingConnections() const { return m_provider.isLoadingConnections(); }

bool ProfileDevicesTab::loadingDevices() const { return m_provider.isLoading(); }

QVariantList ProfileDevicesTab::connections() const {
  const auto& t = m_language.texts();
  // The clock is read once, so the durations in the list are measured against the same instant.
  const QDateTime now = m_clock.now();
  QVariantList list;
  for (const ActiveConnection& c : m_provider.activeConnections()) {
    const QString flag = CountryLocalizer::countryCodeToFlag(c.countryCode());
    list.append(QVariantMap{{"flag", flag.isEmpty() ? QStringLiteral("🌍") : flag},
                            {"name", c.displayName()},
                            {"live", t.liveLabel()},
                            {"detail", c.protocol.toUpper() + QStringLiteral(" • ") +
                                           connectionDuration(c.connectedAt, now, t)}});
  }
  return list;
}

QVariantList ProfileDevicesTab::devices() const {
  const auto& t = m_language.texts();
  const QDateTime now = m_clock.now();
  QVariantList list;
  for (const UserDevice& d : m_provider.devices()) {
    QString detail;
    // The detail line falls back in steps: the time of last activity, then the os text, then the
    // text for an unknown device.
    if (d.lastActive) {
      detail = t.lastActiveTime(lastActiveText(*d.lastActive, now, m_language));
    } else {
      detail = d.os ? *d.os : t.unknownDevice();
    }
    list.append(QVariantMap{{"id", d.id},
                            {"name", d.name},
                            {"icon", deviceIcon(d.os)},
                            {"highlighted", d.isActive || d.isCurrent},
                            {"current", d.isCurrent},
                            {"currentText", t.thisDevice()},
                            {"detail", detail}});
  }
  return list;
}

QString ProfileDevicesTab::deviceIcon(const std::optional<QString>& os) {
  if (!os) return QStringLiteral("assets/icons/devices.svg");
  const QString name = os->toLower();
  // The os text is free-form, so lower-cased parts of it are searched: "iOS 17" gives the phone
  // icon and "macOS 14" the laptop. The tests run in order and the first hit decides; a text with
  // no hit gets the general icon.
  if (name.contains(QLatin1String("ios")) || name.contains(QLatin1String("iphone"))) {
    return QStringLiteral("assets/icons/iphone.svg");
  }
  if (name.contains(QLatin1String("android"))) return QStringLiteral("assets/icons/smartphone.svg");
  if (name.contains(QLatin1String("mac"))) return QStringLiteral("assets/icons/laptop.svg");
  if (name.contains(QLatin1String("windows"))) return QStringLiteral("assets/icons/monitor.svg");
  return QStringLiteral("assets/icons/devices.svg");
}

QString ProfileDevicesTab::lastActiveText(const QDateTime& when, const QDateTime& now, const ScreenLanguage& language) {
  // A time exactly seven days back already gets the date. A time ahead of the clock gives a
  // negative difference and so takes the relative form.
  if (when.secsTo(now) < 7 * 86400) return relativeTime(when, now, language.texts());
  // Converted to local time first, so the date shown is the day in the user's own time zone.
  return ui::RtlHelper::formatDate(language.code(), when.toLocalTime(), QStringLiteral("MMMd"));
}

QString ProfileDevicesTab::connectionDuration(const QDateTime& since, const QDateTime& now,
                                              const l10n::AppLocalizations& t) {
  // A start ahead of this clock (the server's clock runs ahead) counts as just begun.
  const qint64 seconds = std::max<qint64>(since.secsTo(now), 0);
  // Minutes count the whole duration, so the hours are taken off below: 3725 s give 1 hour and 62
  // - 60 = 2 minutes, and the last 5 s are dropped. 125 s give 2 minutes and 5 s.
  const qint64 minutes = seconds / 60;
  const qint64 hours = seconds / 3600;
  if (hours > 0) return t.hrMinTime(hours, minutes - 60 * hours);
  if (minutes < 1) return t.secTime(seconds);
  return t.minSecTime(minutes, seconds - 60 * minutes);
}

// Deletes nothing itself; confirmRemove() does so after the user agrees. An id no longer in the
// provider's list emits nothing.
void ProfileDevicesTab::removeTapped(const QString& id) {
  for (const UserDevice& d : m_provider.devices()) {
    if (d.id == id && !d.isCurrent) emit removeConfirmRequested(id, m_language.texts().removeDeviceConfirm(d.name));
  }
}

void ProfileDevicesTab::confirmRemove(const QString& id) {
  // The lambda captures nothing and takes its data as parameters, because a coroutine copies
  // parameters into its frame, while captures would be gone with the temporary lambda at the first
  // suspension. The id is taken by value for the same reason.
  [](ProfileDevicesTab* self, QString deviceId) -> QCoro::Task<void> {
    QPointer<ProfileDevicesTab> guard(self);
    const ProfileProvider::DeleteDeviceResult result = co_await self->m_provider.deleteDevice(deviceId);
    // The tab can be destroyed while the delete is pending; self must not be touched after the
    // wait until this test has passed.
    if (!guard) co_return;
    if (result.success && result.wasCurrentDevice && self->m_actions.logout) self->m_actions.logout();
    const auto& t = self->m_language.texts();
    emit self->removeFinished(result.success, result.success ? t.deviceRemoved() : t.failedToRemoveDevice());
  }(this, id);
}

}  // namespace brelmx
