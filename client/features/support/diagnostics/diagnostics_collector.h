#pragma once

#include <QCoroTask>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

#include "core/platform/connectivity_monitor.h"
#include "features/support/records/vpn_diagnostics.h"

namespace brelmx {

class DiagnosticsService;

// Turns the process-wide record of connection errors (the core's DiagnosticsService, which
// the debug log feeds) and this installation's facts into a VPNDiagnostics snapshot. The
// facts stay unset until an initialize succeeds; collect retries it.
class DiagnosticsCollector {
 public:
  struct Package {
    QString version;
    QString buildNumber;
  };
  // Each may throw: a failed package read leaves the facts unset, a failed connectivity query
  // gives the network type "unknown".
  using PackageReader = std::function<Package()>;
  using ConnectivityReader = std::function<QList<ConnectivityResult>()>;

  DiagnosticsCollector(DiagnosticsService& errors, PackageReader package, ConnectivityReader connectivity);

  // Over the core's service, this build's package and the device's interfaces; made on first use.
  static DiagnosticsCollector& instance();

  QCoro::Task<void> initialize();
  // The snapshot with the current network type; initializes first while the facts are unset.
  QCoro::Task<VPNDiagnostics> collect();
  // At once, without initializing and with the network type "unknown".
  VPNDiagnostics collectSync() const;
  // The word of the first connection kind: "wifi", "ethernet", …; "none" without any.
  QString networkType() const;

  // The snapshot as the plain text the hub shares and hands to the messengers.
  static QString diagnosticsText(const VPNDiagnostics& snapshot);

 private:
  struct Facts {
    QString platform;
    QString osVersion;
    QString deviceModel;
    QString appVersion;
  };

  VPNDiagnostics snapshot(QString networkType) const;

  DiagnosticsService& m_errors;
  PackageReader m_package;
  ConnectivityReader m_connectivity;
  std::optional<Facts> m_facts;
};

}  // namespace brelmx
