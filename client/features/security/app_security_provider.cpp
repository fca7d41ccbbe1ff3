/*
 * Runs three independent requests and keeps their latest results for the interface. Each one sets
 * its busy flag, clears its old result and emits changed, then awaits the answer, stores it, drops
 * the flag and emits changed again. The flags are separate, so different checks may overlap, but a
 * second call of the same check returns at once. After each awaited request the lifetime is
 * checked before a member is touched.
 */
#include "features/security/app_security_provider.h"

#include <algorithm>

#include "features/security/guarded_request.h"
#include "presentation/theme/palette.h"

namespace brelmx {

namespace {

std::vector<AppScanResult> verdictsOf(const nlohmann::ordered_json& list) {
  std::vector<AppScanResult> verdicts;
  for (const auto& element : list) verdicts.push_back(AppScanResult::fromJson(element));
  return verdicts;
}

}  // namespace

AppSecurityProvider::AppSecurityProvider(BrelmGuardClient& client, QObject* parent)
    : QObject(parent), m_client(client), m_api(client) {}

// Ends the lifetime that the waiting coroutines watch, so they can tell that the provider is gone.
AppSecurityProvider::~AppSecurityProvider() { m_lifetime.end(); }

// Counted afresh from the scan results on each call; stalkerware findings are not included. It is
// 0 while a scan runs, because the results are cleared at its start.
int AppSecurityProvider::threatCount() const {
  return static_cast<int>(
      std::count_if(m_results.begin(), m_results.end(), [](const AppScanResult& r) { return r.hasThreats(); }));
}

QCoro::Task<void> AppSecurityProvider::initialize() { co_await m_client.initialize(); }

QCoro::Task<void> AppSecurityProvider::scanApps(nlohmann::ordered_json apps) {
  if (m_isScanning) co_return;
  const Lifetime::Watch alive = m_lifetime.watch();
  m_isScanning = true;
  // Taken before the list is moved into the request. A value that is not an array counts as 0, and
  // the total stays after the scan ends, even when the request failed.
  m_totalApps = apps.is_array() ? static_cast<int>(apps.size()) : 0;
  m_results.clear();
  emit changed();
  auto outcome = co_await guardedRequest<std::vector<AppScanResult>>(m_api.batchAnalyze(std::move(apps)), verdictsOf,
                                                                     QStringLiteral("Error scanning apps: "));
  // The provider may have been destroyed during the wait, so this must stay ahead of the member
  // writes below.
  alive.ensureAlive();
  m_results = std::move(outcome.value).value_or(std::vector<AppScanResult>());
  m_isScanning = false;
  emit changed();
}

// An absent result means either that a check was already running or that the request gave no
// value. In the first case the stored result and the flag are left to the running check.
QCoro::Task<std::optional<PegasusCheckResult>> AppSecurityProvider::checkForPegasus(
    nlohmann::ordered_json deviceInfo, QStringList installedPackages, QStringList runningProcesses) {
  if (m_isCheckingPegasus) co_return std::nullopt;
  const Lifetime::Watch alive = m_lifetime.watch();
  m_isCheckingPegasus = true;
  m_pegasusResult.reset();
  emit changed();
  auto outcome = co_await guardedRequest<PegasusCheckResult>(
      m_api.checkPegasus(std::move(deviceInfo), std::move(installedPackages), std::move(runningProcesses)),
      &PegasusCheckResult::fromJson, QStringLiteral("Error checking Pegasus: "));
  alive.ensureAlive();
  std::optional<PegasusCheckResult> result = outcome.value;
  m_pegasusResult = result;
  m_isCheckingPegasus = false;
  emit changed();
  co_return result;
}

// The old findings are dropped before the request, so a failed check leaves an empty list and not
// the previous answer.
QCoro::Task<void> AppSecurityProvider::checkForStalkerware(QStringList packageNames) {
  if (m_isCheckingStalkerware) co_return;
  const Lifetime::Watch alive = m_lifetime.watch();
  m_isCheckingStalkerware = true;
  m_detected.clear();
  emit changed();
  auto outcome = co_await guardedRequest<std::vector<AppScanResult>>(
      m_api.checkStalkerware(std::move(packageNames)), verdictsOf, QStringLiteral("Error checking stalkerware: "));
  alive.ensureAlive();
  m_detected = std::move(outcome.value).value_or(std::vector<AppScanResult>());
  m_isCheckingStalkerware = false;
  emit changed();
}

// Matches the word in any letter case, so "HIGH" and "high" give the same colour; an empty or
// unknown word gives grey.
QColor AppSecurityProvider::getRiskColor(const QString& riskLevel) {
  const QString word = riskLevel.toLower();
  if (word == QLatin1String("critical")) return ui::palette::severityCritical.now();
  if (word == QLatin1String("high")) return ui::palette::severityHigh.now();
  if (word == QLatin1String("medium")) return ui::palette::severityMedium.now();
  if (word == QLatin1String("low")) return ui::palette::severityLow.now();
  if (word == QLatin1String("safe")) return ui::palette::severitySafe.now();
  return ui::palette::grey.now();
}

}  // namespace brelmx
