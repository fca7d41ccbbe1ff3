#include "core/services/debug_log_service.h"

#include <algorithm>

#include "core/services/diagnostics_service.h"
#include "core/services/preferences_store.h"
#include "core/utils/console.h"

namespace brelmx {

namespace {

const QString kLastUploadKey = QStringLiteral("debug_logs_last_upload");

DebugLogService::Json metadataOf(std::initializer_list<std::pair<const char*, DebugLogService::Json>> members) {
  DebugLogService::Json json = DebugLogService::Json::object();
  for (const auto& [key, value] : members) json[key] = value;
  return json;
}

}  // namespace

DebugLogService::DebugLogService(RestApiClient& client, PreferencesStore* store, Clock& clock,
                                 DiagnosticsService* diagnostics)
    : m_api(client),
      m_store(store),
      m_clock(clock),
      m_diagnostics(diagnostics ? *diagnostics : DiagnosticsService::instance()) {}

DebugLogService& DebugLogService::instance() {
  static DebugLogService service(RestApiClient::instance());
  return service;
}

PreferencesStore& DebugLogService::store() const { return m_store ? *m_store : PreferencesStore::instance(); }

DebugLogEntry DebugLogService::entry(const QString& type, const QString& severity, QString protocol) const {
  DebugLogEntry e;
  e.reportType = type;
  e.severity = severity;
  e.timestamp = m_clock.now().toLocalTime();
  e.protocol = std::move(protocol);
  return e;
}

namespace {
// The fields every connection report carries about the server it concerns.
void setServer(DebugLogEntry& e, std::optional<QString> serverId, std::optional<QString> serverName,
               std::optional<QString> country, std::optional<bool> bridgeMode) {
  e.serverId = DebugLogEntry::numericServerId(serverId);
  e.serverName = std::move(serverName);
  e.country = std::move(country);
  e.bridgeMode = bridgeMode;
}
}  // namespace

void DebugLogService::addLog(DebugLogEntry e) {
  printConsoleLine(QStringLiteral("DebugLog: ") + e.description());
  m_entries.push_back(std::move(e));
  while (m_entries.size() > kMaxEntries) m_entries.pop_front();
}

void DebugLogService::logConnectionAttempt(std::optional<bool> bridgeMode, std::optional<QString> country,
                                           std::optional<QString> mimicry, QString protocol,
                                           std::optional<QString> serverId, std::optional<QString> serverName) {
  DebugLogEntry e = entry(QStringLiteral("connection_attempt"), QStringLiteral("info"), std::move(protocol));
  e.mimicry = std::move(mimicry);
  setServer(e, std::move(serverId), std::move(serverName), std::move(country), bridgeMode);
  addLog(std::move(e));
}

void DebugLogService::logConnectionSuccess(std::optional<bool> bridgeMode, std::optional<QString> country,
                                           std::optional<QString> exitServer, std::optional<QString> mimicry,
                                           QString protocol, std::optional<QString> serverId,
                                           std::optional<QString> serverName) {
  DebugLogEntry e = entry(QStringLiteral("connection_success"), QStringLiteral("info"), std::move(protocol));
  e.mimicry = std::move(mimicry);
  setServer(e, std::move(serverId), std::move(serverName), std::move(country), bridgeMode);
  e.exitServer = std::move(exitServer);
  e.connectionSuccess = true;
  addLog(std::move(e));
}

void DebugLogService::logConnectionFailure(std::optional<QString> country, QString errorMessage, QString protocol,
                                           std::optional<QString> serverId, std::optional<QString> serverName,
                                           std::optional<bool> bridgeMode, std::optional<QString> stackTrace) {
  DebugLogEntry e = entry(QStringLiteral("connection_failure"), QStringLiteral("error"), std::move(protocol));
  setServer(e, std::move(serverId), std::move(serverName), std::move(country), bridgeMode);
  e.errorMessage = std::move(errorMessage);
  e.stackTrace = std::move(stackTrace);
  e.connectionSuccess = false;
  m_diagnostics.recordError(*e.errorMessage);
  addLog(std::move(e));
}

void DebugLogService::logDisconnection(std::optional<bool> bridgeMode, qint64 durationSecs,
                                       std::optional<QString> country, std::optional<QString> mimicry, QString protocol,
                                       std::optional<QString> serverId, std::optional<QString> serverName) {
  DebugLogEntry e = entry(QStringLiteral("disconnection"), QStringLiteral("info"), std::move(protocol));
  e.mimicry = std::move(mimicry);
  setServer(e, std::move(serverId), std::move(serverName), std::move(country), bridgeMode);
  e.connectionDurationSecs = durationSecs;
  e.errorMessage = QStringLiteral("user_initiated");
  addLog(std::move(e));
}

void DebugLogService::logTrafficLost(QString reason, qint64 unansweredSecs, QString protocol,
                                     std::optional<QString> serverId, std::optional<QString> serverName,
                                     std::optional<QString> country) {
  DebugLogEntry e = entry(QStringLiteral("traffic_lost"), QStringLiteral("error"), std::move(protocol));
  setServer(e, std::move(serverId), std::move(serverName), std::move(country), std::nullopt);
  e.errorMessage = std::move(reason);
  e.metadata = metadataOf({{"unanswered_seconds", unansweredSecs}});
  m_diagnostics.recordError(*e.errorMessage);
  addLog(std::move(e));
}

void DebugLogService::logProtocolMode(QString mode, QString regionConfig, std::optional<QString> mimicry,
                                      QString protocol, std::optional<QString> country) {
  DebugLogEntry e = entry(QStringLiteral("protocol_mode"), QStringLiteral("info"), std::move(protocol));
  e.mimicry = std::move(mimicry);
  e.country = std::move(country);
  e.metadata = metadataOf({{"mode", mode.toStdString()}, {"region_config", regionConfig.toStdString()}});
  addLog(std::move(e));
}

void DebugLogService::logSmartConnectAttempt(int attemptNumber, QString description, std::optional<QString> mimicry,
                                             QString protocol, std::optional<QString> serverName, int totalAttempts,
                                             std::optional<bool> bridgeMode) {
  DebugLogEntry e = entry(QStringLiteral("smart_connect_attempt"), QStringLiteral("info"), std::move(protocol));
  e.mimicry = std::move(mimicry);
  e.serverName = std::move(serverName);
  e.bridgeMode = bridgeMode;
  e.metadata = metadataOf({{"attempt_number", attemptNumber},
                           {"total_attempts", totalAttempts},
                           {"description", description.toStdString()}});
  addLog(std::move(e));
}

void DebugLogService::logFallbackChain(Json chain, std::optional<QString> mimicry, QString protocol,
                                       std::optional<QString> region, std::optional<QString> country) {
  DebugLogEntry e = entry(QStringLiteral("fallback_chain"), QStringLiteral("info"), std::move(protocol));
  e.mimicry = std::move(mimicry);
  e.region = std::move(region);
  e.country = std::move(country);
  const size_t length = chain.is_array() ? chain.size() : 0;
  e.metadata = metadataOf({{"chain_length", length}, {"chain", std::move(chain)}});
  addLog(std::move(e));
}

void DebugLogService::logRegionDetection(bool bridgeLikely, std::optional<QString> country,
                                         std::optional<QString> region, std::optional<QString> ispName,
                                         std::optional<QString> mimicry, QString protocol) {
  DebugLogEntry e = entry(QStringLiteral("region_detection"), QStringLiteral("info"), std::move(protocol));
  e.mimicry = std::move(mimicry);
  e.country = std::move(country);
  e.region = std::move(region);
  e.ispName = std::move(ispName);
  e.metadata = metadataOf({{"bridge_likely", bridgeLikely}});
  addLog(std::move(e));
}

std::vector<DebugLogEntry> DebugLogService::logs() const { return {m_entries.rbegin(), m_entries.rend()}; }

int DebugLogService::countOf(const QString& type) const {
  return static_cast<int>(std::count_if(m_entries.begin(), m_entries.end(),
                                        [&type](const DebugLogEntry& e) { return e.reportType == type; }));
}

double DebugLogService::successRate() const {
  const int attempts = connectionAttemptCount();
  return attempts == 0 ? 0.0 : static_cast<double>(connectionSuccessCount()) / attempts;
}

QCoro::Task<void> DebugLogService::loadLastUploadTime() {
  try {
    const std::optional<QString> stored = store().getString(kLastUploadKey);
    m_lastUploadTime.reset();
    if (stored) {
      const QDateTime parsed = QDateTime::fromString(*stored, Qt::ISODateWithMs);
      if (parsed.isValid()) m_lastUploadTime = parsed;
    }
  } catch (const std::exception& e) {
    printConsoleLine(QStringLiteral("DebugLogService: Error loading last upload time: ") + QString::fromUtf8(e.what()));
  }
  co_return;
}

QCoro::Task<UploadResult> DebugLogService::uploadLogs() {
  if (m_uploading) {
    co_return UploadResult{false, QStringLiteral("Upload already in progress"), 0,
                           UploadResultMessage::uploadInProgress, std::nullopt};
  }
  if (m_entries.empty()) {
    co_return UploadResult{true, QStringLiteral("No logs to upload"), 0, UploadResultMessage::noLogsToUpload,
                           std::nullopt};
  }
  m_uploading = true;
  std::vector<DebugLogEntry> taken(m_entries.begin(), m_entries.end());
  printConsoleLine(QStringLiteral("DebugLogService: Uploading %1 logs...").arg(taken.size()));
  UploadResult result;
  try {
    const BatchUploadResponse response = co_await m_api.uploadDebugLogs(std::move(taken));
    m_lastUploadTime = m_clock.now().toLocalTime();
    store().setString(kLastUploadKey, m_lastUploadTime->toString(Qt::ISODateWithMs));
    printConsoleLine(QStringLiteral("DebugLogService: Upload complete - %1 processed, %2 failed")
                         .arg(response.processed)
                         .arg(response.failed));
    result = UploadResult{response.success, response.message.value_or(QStringLiteral("Logs uploaded successfully")),
                          response.processed, UploadResultMessage::success, std::nullopt};
  } catch (const std::exception& e) {
    printConsoleLine(QStringLiteral("DebugLogService: Upload failed - ") + QString::fromUtf8(e.what()));
    result = UploadResult{false, QStringLiteral("Failed to upload logs"), 0, UploadResultMessage::failed,
                          QString::fromUtf8(e.what())};
  }
  m_uploading = false;
  co_return result;
}

}  // namespace brelmx
