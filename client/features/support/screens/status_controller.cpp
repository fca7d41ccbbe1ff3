/*
 * Shows the service's last read status as display rows, with labels, tones and icons chosen by the
 * small lookup functions at the top. reload() drives the screen: it fetches the status, announces
 * it, then asks for the uptime and announces again. The status stays in the service and is read
 * afresh by each getter, while the uptime and the count of running loads live here. Nothing is
 * connected to the service, so the screen changes only through reload() and setLanguage().
 */
#include "features/support/screens/status_controller.h"

#include "app_localizations.h"
#include "core/utils/relative_time.h"
#include "features/support/status/status_service.h"
#include "presentation/navigation/app_navigator.h"
#include "presentation/theme/rtl_helper.h"

namespace brelmx {

namespace {

// Label, colour role ("lime", "pink", "red") and icon of a level; the same in both themes.
StatusLevelRow levelLook(StatusLevel level) {
  struct Look {
    const char* label;
    const char* tone;
    const char* icon;
  };
  static const Look kLooks[] = {{"Operational", "lime", "assets/icons/verified_check.svg"},
                                {"Degraded", "pink", "assets/icons/warning.svg"},
                                {"Partial Outage", "pink", "assets/icons/danger.svg"},
                                {"Major Outage", "red", "assets/icons/danger.svg"},
                                {"Maintenance", "pink", "assets/icons/wrench.svg"}};
  // The enum's numeric value is the row index, so the table must keep the order of StatusLevel and
  // have a row for each level; there is no range check.
  const Look& look = kLooks[static_cast<int>(level)];
  StatusLevelRow row;
  row.label = QString::fromLatin1(look.label);
  row.tone = QString::fromLatin1(look.tone);
  row.icon = QString::fromLatin1(look.icon);
  return row;
}

QString incidentStatusLabel(IncidentStatus status) {
  switch (status) {
    case IncidentStatus::investigating:
      return QStringLiteral("Investigating");
    case IncidentStatus::identified:
      return QStringLiteral("Identified");
    case IncidentStatus::monitoring:
      return QStringLiteral("Monitoring");
    case IncidentStatus::resolved:
      return QStringLiteral("Resolved");
  }
  // Reached only by a value outside the listed cases. With no default in the switch, a compiler
  // can warn when a new status has no label.
  return {};
}

QString impactTone(IncidentImpact impact) {
  switch (impact) {
    case IncidentImpact::none:
      return QStringLiteral("grey");
    case IncidentImpact::minor:
    case IncidentImpact::major:
      return QStringLiteral("pink");
    case IncidentImpact::critical:
      return QStringLiteral("red");
  }
  return {};
}

QString loadTone(qint64 percent) {
  // The bounds belong to the higher tone: 90 is red, 89 and 50 are pink, 49 is lime.
  if (percent >= 90) return QStringLiteral("red");
  if (percent >= 50) return QStringLiteral("pink");
  return QStringLiteral("lime");
}

}  // namespace

// The service, navigator and clock are held by reference and must outlive the controller.
StatusController::StatusController(StatusService& service, AppNavigator& navigator, Clock& clock, QObject* parent)
    : QObject(parent), m_service(service), m_navigator(navigator), m_clock(clock) {}

StatusController::~StatusController() { m_lifetime.end(); }

void StatusController::setLanguage(const QString& language) {
  if (m_language.set(language)) emit changed();
}

QString StatusController::view() const {
  // A count rather than a flag, so overlapping reloads work: with two running, the first to finish
  // leaves 1 and the view stays "loading" until the second brings it to 0.
  if (m_loads > 0) return QStringLiteral("loading");
  return m_service.lastStatus() ? QStringLiteral("status") : QStringLiteral("error");
}

StatusLevelRow StatusController::overall() const {
  // With no status read yet the level falls back to operational, so view() has to be consulted as
  // well: it says "error" or "loading" then.
  const StatusLevel level = m_service.lastStatus() ? m_service.lastStatus()->overall : StatusLevel::operational;
  StatusLevelRow look = levelLook(level);
  look.message = m_service.overallStatusMessage();
  return look;
}

QVariantList StatusController::incidents() const {
  QVariantList list;
  if (!m_service.lastStatus()) return list;
  for (const Incident& incident : m_service.lastStatus()->incidents) {
    // The latest message is the first element of the updates, so it relies on the service listing
    // the newest first. An incident without updates gets an empty text, as first() must not be
    // called on an empty list.
    list.append(QVariant::fromValue(
        StatusIncidentCard{.status = incidentStatusLabel(incident.status),
                           .tone = impactTone(incident.impact),
                           .updated = relativeTime(incident.updatedAt, m_clock.now(), m_language.texts()),
                           .title = incident.title,
                           .description = incident.description.value_or(QString()),
                           .latest = incident.updates.isEmpty() ? QString() : incident.updates.first().message,
                           .regions = incident.affectedRegions}));
  }
  return list;
}

QVariantList StatusController::components() const {
  QVariantList list;
  if (!m_service.lastStatus()) return list;
  for (const ComponentStatus& component : m_service.lastStatus()->components) {
    StatusLevelRow entry = levelLook(component.status);
    entry.name = component.name;
    entry.message = component.message.value_or(QString());
    list.append(QVariant::fromValue(entry));
  }
  return list;
}

QVariantList StatusController::regions() const {
  QVariantList list;
  if (!m_service.lastStatus()) return list;
  for (const RegionStatus& region : m_service.lastStatus()->regions) {
    StatusLevelRow entry = levelLook(region.status);
    entry.name = region.name;
    entry.message = region.message.value_or(QString());
    // A region without a load figure keeps load and loadTone unset. With 92 the text is the number
    // in the language's digits plus a percent sign, and the tone is red.
    if (region.loadPercent) {
      entry.load = ui::RtlHelper::formatNumber(m_language.code(), *region.loadPercent) + QLatin1Char('%');
      entry.loadTone = loadTone(*region.loadPercent);
    }
    list.append(QVariant::fromValue(entry));
  }
  return list;
}

QVariantMap StatusController::uptime() const {
  if (!m_uptime) return {};
  return {{QStringLiteral("uptime"), m_uptime->formattedUptime()},
          {QStringLiteral("incidents"), ui::RtlHelper::formatNumber(m_language.code(), m_uptime->totalIncidents)},
          {QStringLiteral("downtime"), downtimeText(m_uptime->totalDowntime)}};
}

QString StatusController::lastUpdated() const {
  if (!m_service.lastStatus()) return {};
  // The age is worked out against the clock at each read, so it moves on when changed makes QML
  // read it again.
  return m_language.texts().lastUpdated(relativeTime(m_service.lastStatus()->lastUpdatedAt, m_clock.now(), m_language.texts()));
}

QString StatusController::downtimeText(std::chrono::minutes downtime) const {
  const qint64 minutes = downtime.count();
  // Whole-number division drops the rest at each step: 59 stays minutes, 150 gives 2 hours, 1439
  // gives 23 hours and 3000 gives 2 days.
  if (minutes < 60) return m_language.texts().minTime(int(minutes));
  if (minutes < 1440) return m_language.texts().hrTime(int(minutes / 60));
  return m_language.texts().dayTime(int(minutes / 1440));
}

QCoro::Task<void> StatusController::reload() {
  const Lifetime::Watch alive = m_lifetime.watch();
  ++m_loads;
  emit changed();
  co_await m_service.fetchStatus();
  if (!alive.alive()) co_return;
  // Lowered before the uptime request, so the status is shown at once and does not wait for the
  // uptime.
  --m_loads;
  emit changed();
  // Without a status the view is "error", so no uptime is asked for.
  if (!m_service.lastStatus()) co_return;
  // One uptime request per reload.
  std::optional<UptimeStats> uptime = co_await m_service.getUptimeStats();
  if (!alive.alive()) co_return;
  // An empty answer keeps the uptime of an earlier reload instead of blanking it.
  if (uptime) m_uptime = uptime;
  emit changed();
}

void StatusController::back() { m_navigator.pop(); }

}  // namespace brelmx
