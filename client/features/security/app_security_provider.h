/*
 * Declares a QObject that holds the results, busy flags and app total of three security requests.
 * Each request is a coroutine that announces its start and its end through the one changed signal.
 * Readers therefore look at the flags and results again after every signal to see what moved.
 */
#pragma once

#include <QColor>
#include <QCoroTask>
#include <QObject>
#include <QStringList>
#include <optional>
#include <vector>

#include "core/utils/lifetime.h"
#include "features/security/app_security_api.h"
#include "features/security/records/app_scan_result.h"
#include "features/security/records/pegasus_check_result.h"

namespace brelmx {

// App-scan verdicts, the Pegasus check and the stalkerware check. It keeps no error text: a
// failed request leaves an empty or absent result.
class AppSecurityProvider : public QObject {
  Q_OBJECT

 public:
  explicit AppSecurityProvider(BrelmGuardClient& client, QObject* parent = nullptr);
  ~AppSecurityProvider() override;

  // The reference stays valid as long as the provider, but its contents are replaced by each scan.
  const std::vector<AppScanResult>& results() const { return m_results; }
  bool isScanning() const { return m_isScanning; }
  int totalApps() const { return m_totalApps; }
  // Empty before the first check, during a check and after a failed one; isCheckingPegasus() tells
  // a running check apart.
  const std::optional<PegasusCheckResult>& pegasusResult() const { return m_pegasusResult; }
  bool isCheckingPegasus() const { return m_isCheckingPegasus; }
  const std::vector<AppScanResult>& detected() const { return m_detected; }
  bool isCheckingStalkerware() const { return m_isCheckingStalkerware; }
  int threatCount() const;

  QCoro::Task<void> initialize();
  // `apps` is the JSON list of app objects, sent unchanged.
  QCoro::Task<void> scanApps(nlohmann::ordered_json apps);
  // Yields the same result that pegasusResult() holds afterwards, unless a check was already
  // running.
  QCoro::Task<std::optional<PegasusCheckResult>> checkForPegasus(nlohmann::ordered_json deviceInfo,
                                                                  QStringList installedPackages,
                                                                  QStringList runningProcesses);
  QCoro::Task<void> checkForStalkerware(QStringList packageNames);

  static QColor getRiskColor(const QString& riskLevel);

 signals:
  void changed();

 private:
  // Not owned: the client must outlive the provider, and m_api is built on this same client.
  BrelmGuardClient& m_client;
  AppSecurityApi m_api;
  std::vector<AppScanResult> m_results;
  bool m_isScanning = false;
  int m_totalApps = 0;
  std::optional<PegasusCheckResult> m_pegasusResult;
  bool m_isCheckingPegasus = false;
  std::vector<AppScanResult> m_detected;
  bool m_isCheckingStalkerware = false;
  Lifetime m_lifetime;
};

}  // namespace brelmx
