/*
 * Gathers a snapshot of app, system, network and recent error details for a support request and
 * renders it as text. Facts that stay the same while the app runs are read once by initialize and
 * kept in m_facts, while errors and network type are read afresh. collect and collectSync both end
 * in snapshot, which fills in fallbacks when no facts are held.
 */
#include "features/support/diagnostics/diagnostics_collector.h"

#include <QSysInfo>

#include "core/config/app_info.h"
#include "core/services/diagnostics_service.h"
#include "core/utils/console.h"
#include "host/netlink_connectivity_monitor.h"

namespace brelmx {

namespace {

QString kindWord(ConnectivityResult kind) {
  switch (kind) {
    case ConnectivityResult::wifi:
      return QStringLiteral("wifi");
    case ConnectivityResult::mobile:
      return QStringLiteral("mobile");
    case ConnectivityResult::ethernet:
      return QStringLiteral("ethernet");
    case ConnectivityResult::vpn:
      return QStringLiteral("vpn");
    case ConnectivityResult::other:
      return QStringLiteral("other");
    // There is no default label, so a compiler can warn about an enumerator left out here. none,
    // and any value outside the enum, reach the return below.
    case ConnectivityResult::none:
      break;
  }
  return QStringLiteral("none");
}

QString orNone(const std::optional<QString>& text) { return text.value_or(QStringLiteral("None")); }

}  // namespace

DiagnosticsCollector::DiagnosticsCollector(DiagnosticsService& errors, PackageReader package,
                                           ConnectivityReader connectivity)
    : m_errors(errors), m_package(std::move(package)), m_connectivity(std::move(connectivity)) {}

DiagnosticsCollector& DiagnosticsCollector::instance() {
  // The readers are passed as functions and run at collection time, so a change of network is seen
  // by the next collect.
  static DiagnosticsCollector collector(
      DiagnosticsService::instance(), [] { return Package{AppInfo::version(), AppInfo::buildNumber()}; },
      [] { return NetlinkConnectivityMonitor::readInterfaces(); });
  return collector;
}

QCoro::Task<void> DiagnosticsCollector::initialize() {
  try {
    const Package package = m_package();
    // The facts are assigned in one step after the package read, so if that read throws, m_facts
    // stays as it was and a later collect tries again while it is unset.
    m_facts = Facts{QStringLiteral("linux"), QSysInfo::productVersion(), QStringLiteral("Unknown"),
                    package.version + QLatin1Char('+') + package.buildNumber};
  } catch (const std::exception& error) {
    printConsoleLine(QStringLiteral("DiagnosticsService: Error initializing: ") + QString::fromUtf8(error.what()));
  }
  co_return;
}

QCoro::Task<VPNDiagnostics> DiagnosticsCollector::collect() {
  if (!m_facts) co_await initialize();
  const QString type = networkType();
  co_return snapshot(type);
}

// Does not await, load facts or read the interfaces, so the network type is always "unknown" here.
VPNDiagnostics DiagnosticsCollector::collectSync() const { return snapshot(QStringLiteral("unknown")); }

QString DiagnosticsCollector::networkType() const {
  try {
    const QList<ConnectivityResult> kinds = m_connectivity();
    // Only the first entry counts: vpn followed by wifi gives "vpn". An empty list means "none",
    // while a failed read gives "unknown", so the two can be told apart.
    return kinds.isEmpty() ? QStringLiteral("none") : kindWord(kinds.first());
  } catch (const std::exception&) {
    return QStringLiteral("unknown");
  }
}

VPNDiagnostics DiagnosticsCollector::snapshot(QString networkType) const {
  VPNDiagnostics d;
  d.connectionStatus = QStringLiteral("disconnected");
  if (const auto& last = m_errors.lastError()) {
    d.lastError = last->message;
    d.lastErrorTime = last->time;
  }
  for (const auto& error : m_errors.recentErrors()) {
    // Keeps the first five in the order the service lists them; with eight errors the last three
    // are left out.
    if (d.recentErrors.size() == 5) break;
    d.recentErrors.append(error.message);
  }
  // Without facts, the platform and system version come out the same as initialize would set them;
  // only the app version is lost and reads "unknown".
  d.platform = m_facts ? m_facts->platform : QStringLiteral("linux");
  d.osVersion = m_facts ? m_facts->osVersion : QSysInfo::productVersion();
  d.appVersion = m_facts ? m_facts->appVersion : QStringLiteral("unknown");
  d.deviceModel = m_facts ? m_facts->deviceModel : QStringLiteral("Unknown");
  d.networkType = std::move(networkType);
  return d;
}

// Absent optional values print as "None" so that every line is always there. The time of the last
// error and the list of recent errors are in the record but not in this text.
QString DiagnosticsCollector::diagnosticsText(const VPNDiagnostics& s) {
  const QStringList lines{QStringLiteral("BrelmVPN Support Request"),
                          QStringLiteral("----------------------"),
                          QStringLiteral("Connection: ") + s.connectionStatus,
                          QStringLiteral("Server: ") + orNone(s.currentServer),
                          QStringLiteral("Protocol: ") + orNone(s.protocol),
                          QStringLiteral("Mimicry: ") + orNone(s.mimicry),
                          QStringLiteral("Last Error: ") + orNone(s.lastError),
                          QStringLiteral("Platform: ") + s.platform,
                          QStringLiteral("OS: ") + s.osVersion,
                          QStringLiteral("App: ") + s.appVersion,
                          QStringLiteral("Device: ") + s.deviceModel,
                          QStringLiteral("Network: ") + s.networkType};
  return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

}  // namespace brelmx
