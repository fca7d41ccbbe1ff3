#pragma once

#include <QDateTime>
#include <deque>
#include <vector>

#include "core/services/upload_result.h"
#include "core/utils/clock.h"
#include "data/api/rest/diagnostic_api.h"

namespace brelmx {

class DiagnosticsService;
class PreferencesStore;

// The last 200 connection events in memory, echoed to the console, uploaded on request as
// one batch of diagnostic reports.
class DebugLogService {
 public:
  using Json = nlohmann::ordered_json;
  static constexpr size_t kMaxEntries = 200;

  // Null store: PreferencesStore::instance() when it is needed; null diagnostics:
  // DiagnosticsService::instance().
  DebugLogService(RestApiClient& client, PreferencesStore* store = nullptr, Clock& clock = Clock::current(),
                  DiagnosticsService* diagnostics = nullptr);

  // Built on first use over the process-wide REST client.
  static DebugLogService& instance();

  void logConnectionAttempt(std::optional<bool> bridgeMode, std::optional<QString> country, std::optional<QString> mimicry,
                            QString protocol, std::optional<QString> serverId, std::optional<QString> serverName);
  void logConnectionSuccess(std::optional<bool> bridgeMode, std::optional<QString> country,
                            std::optional<QString> exitServer, std::optional<QString> mimicry, QString protocol,
                            std::optional<QString> serverId, std::optional<QString> serverName);
  void logConnectionFailure(std::optional<QString> country, QString errorMessage, QString protocol,
                            std::optional<QString> serverId, std::optional<QString> serverName,
                            std::optional<bool> bridgeMode = std::nullopt,
                            std::optional<QString> stackTrace = std::nullopt);
  void logDisconnection(std::optional<bool> bridgeMode, qint64 durationSecs, std::optional<QString> country,
                        std::optional<QString> mimicry, QString protocol, std::optional<QString> serverId,
                        std::optional<QString> serverName);
  // A tunnel reported up whose traffic check failed: `reason` says what the check found.
  void logTrafficLost(QString reason, qint64 unansweredSecs, QString protocol, std::optional<QString> serverId,
                      std::optional<QString> serverName, std::optional<QString> country);
  void logProtocolMode(QString mode, QString regionConfig, std::optional<QString> mimicry, QString protocol,
                       std::optional<QString> country);
  void logSmartConnectAttempt(int attemptNumber, QString description, std::optional<QString> mimicry, QString protocol,
                              std::optional<QString> serverName, int totalAttempts, std::optional<bool> bridgeMode);
  void logFallbackChain(Json chain, std::optional<QString> mimicry, QString protocol, std::optional<QString> region,
                        std::optional<QString> country);
  void logRegionDetection(bool bridgeLikely, std::optional<QString> country, std::optional<QString> region,
                          std::optional<QString> ispName, std::optional<QString> mimicry, QString protocol);

  // Newest first.
  std::vector<DebugLogEntry> logs() const;
  size_t logCount() const { return m_entries.size(); }
  int connectionAttemptCount() const { return countOf(QStringLiteral("connection_attempt")); }
  int connectionSuccessCount() const { return countOf(QStringLiteral("connection_success")); }
  int connectionFailureCount() const { return countOf(QStringLiteral("connection_failure")); }
  double successRate() const;
  bool isUploading() const { return m_uploading; }
  std::optional<QDateTime> lastUploadTime() const { return m_lastUploadTime; }

  void clearLogs() { m_entries.clear(); }
  QCoro::Task<void> loadLastUploadTime();
  // Never raises; the entries stay in place.
  QCoro::Task<UploadResult> uploadLogs();

 private:
  DebugLogEntry entry(const QString& type, const QString& severity, QString protocol) const;
  void addLog(DebugLogEntry entry);
  int countOf(const QString& type) const;
  PreferencesStore& store() const;

  DiagnosticApi m_api;
  PreferencesStore* m_store;
  Clock& m_clock;
  DiagnosticsService& m_diagnostics;
  std::deque<DebugLogEntry> m_entries;
  bool m_uploading = false;
  std::optional<QDateTime> m_lastUploadTime;
};

}  // namespace brelmx
