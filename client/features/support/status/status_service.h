#pragma once

#include <QCoroTask>
#include <QObject>
#include <optional>

#include "core/utils/lifetime.h"
#include "features/support/records/system_status.h"
#include "features/support/records/uptime_stats.h"

namespace brelmx {

class RestApiClient;

// The service's public status: the last status read (kept for the life of the process), the
// incidents that are new or resolved since the reading before, and the uptime of 90 days.
// Neither call raises: a failed reading answers with the last status (or the placeholder),
// a failed uptime with nothing, each after one console line.
class StatusService : public QObject {
  Q_OBJECT

 public:
  explicit StatusService(RestApiClient& client, QObject* parent = nullptr);
  ~StatusService() override { m_lifetime.end(); }

  // Over the process-wide REST client, made on first use.
  static StatusService& instance();

  QCoro::Task<SystemStatus> fetchStatus();
  QCoro::Task<std::optional<UptimeStats>> getUptimeStats();

  const std::optional<SystemStatus>& lastStatus() const { return m_lastStatus; }
  // The fixed English summary of the last overall level (operational without a reading).
  QString overallStatusMessage() const;
  static QString overallStatusMessage(StatusLevel level);

 signals:
  // One per successful reading.
  void statusUpdated(const brelmx::SystemStatus& status);
  // One per incident seen for the first time since the process started reading.
  void newIncident(const brelmx::Incident& incident);

 private:
  void checkForNewIncidents(const SystemStatus& previous, const SystemStatus& current);
  static void checkForResolvedIncidents(const SystemStatus& previous, const SystemStatus& current);

  RestApiClient& m_client;
  std::optional<SystemStatus> m_lastStatus;
  Lifetime m_lifetime;
};

}  // namespace brelmx
