/*
 * Reads the service's status and uptime over REST and keeps the last status that could be read.
 * Each successful status is compared with the kept one, which yields the signal for new incidents
 * and a console line for resolved ones, and then takes its place. A failed reading changes no
 * state and is answered from what is kept. The uptime is passed straight to the caller and never
 * stored.
 */
#include "features/support/status/status_service.h"

#include <QSet>
#include <algorithm>
#include <QUrlQuery>

#include "core/utils/console.h"
#include "core/utils/json_reader.h"
#include "data/api/rest/rest_api_client.h"

namespace brelmx {

StatusService::StatusService(RestApiClient& client, QObject* parent) : QObject(parent), m_client(client) {}

StatusService& StatusService::instance() {
  static StatusService service(RestApiClient::instance());
  return service;
}

QCoro::Task<SystemStatus> StatusService::fetchStatus() {
  const Lifetime::Watch alive = m_lifetime.watch();
  std::optional<SystemStatus> read;
  try {
    const nlohmann::ordered_json answer = co_await m_client.get(QStringLiteral("/status"));
    // The service may have been destroyed while the request was out; its destructor ends
    // m_lifetime, which this watch follows.
    alive.ensureAlive();
    read = SystemStatus::fromJson(JsonReader::dataObjectElseWhole(answer));
  } catch (const std::exception& error) {
    printConsoleLine(QStringLiteral("StatusService: Failed to fetch status: ") + QString::fromUtf8(error.what()));
  }
  // Asked again outside the try, because the path through the catch also goes on to read members.
  alive.ensureAlive();
  // The placeholder is returned but not stored, so the next good reading still counts as the
  // first.
  if (!read) co_return m_lastStatus ? *m_lastStatus : SystemStatus::placeholder();
  // The first reading has nothing to be compared with: incidents already open then raise no
  // newIncident.
  if (m_lastStatus) {
    checkForNewIncidents(*m_lastStatus, *read);
    checkForResolvedIncidents(*m_lastStatus, *read);
  }
  // Stored after the comparisons, which need the older reading, and before the signal, so that a
  // slot asking lastStatus() gets the new one.
  m_lastStatus = read;
  emit statusUpdated(*read);
  co_return *read;
}

QCoro::Task<std::optional<UptimeStats>> StatusService::getUptimeStats() {
  try {
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("days"), QStringLiteral("90"));
    const nlohmann::ordered_json answer = co_await m_client.get(QStringLiteral("/status/uptime"), query);
    co_return UptimeStats::fromJson(JsonReader::dataObjectElseWhole(answer));
  } catch (const std::exception& error) {
    printConsoleLine(QStringLiteral("StatusService: Failed to fetch uptime stats: ") + QString::fromUtf8(error.what()));
    co_return std::nullopt;
  }
}

// Incidents are matched by id against the reading just before: with a and b there and b and c now,
// only c is announced.
void StatusService::checkForNewIncidents(const SystemStatus& previous, const SystemStatus& current) {
  QSet<QString> known;
  for (const Incident& incident : previous.incidents) known.insert(incident.id);
  for (const Incident& incident : current.incidents) {
    if (known.contains(incident.id)) continue;
    emit newIncident(incident);
    printConsoleLine(QStringLiteral("StatusService: New incident: ") + incident.title);
  }
}

void StatusService::checkForResolvedIncidents(const SystemStatus& previous, const SystemStatus& current) {
  QSet<QString> stillOpen;
  for (const Incident& incident : current.incidents) {
    if (incident.status != IncidentStatus::resolved) stillOpen.insert(incident.id);
  }
  for (const Incident& incident : previous.incidents) {
    // Skips what was resolved before, so a resolution is printed once while the incident stays
    // listed as resolved.
    if (incident.status == IncidentStatus::resolved || stillOpen.contains(incident.id)) continue;
    const bool listed = std::any_of(current.incidents.begin(), current.incidents.end(),
                                    [&](const Incident& now) { return now.id == incident.id; });
    // One that has left the list is not taken as resolved.
    if (listed) printConsoleLine(QStringLiteral("StatusService: Incident resolved: ") + incident.title);
  }
}

QString StatusService::overallStatusMessage() const {
  return overallStatusMessage(m_lastStatus ? m_lastStatus->overall : StatusLevel::operational);
}

QString StatusService::overallStatusMessage(StatusLevel level) {
  switch (level) {
    case StatusLevel::operational:
      return QStringLiteral("All systems operational");
    case StatusLevel::degraded:
      return QStringLiteral("Some systems experiencing issues");
    case StatusLevel::partialOutage:
      return QStringLiteral("Partial system outage");
    case StatusLevel::majorOutage:
      return QStringLiteral("Major system outage");
    case StatusLevel::maintenance:
      return QStringLiteral("Scheduled maintenance in progress");
  }
  return {};
}

}  // namespace brelmx
