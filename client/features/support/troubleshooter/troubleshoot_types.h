#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <optional>

namespace brelmx {

// The kind of problem a flow treats; each built-in flow has one and each one has a flow.
enum class TroubleshootCategory { connectionFailed, slowConnection, frequentDisconnects, cantAccessSites };

enum class TroubleshootStepType { info, choice, diagnostic, autoFix, manual, success, escalate };

enum class DiagnosticCheckType {
  internetConnectivity,
  dnsResolution,
  serverReachability,
  tunnelEstablishment,
  dnsLeak,
  appPermissions,
  networkTypeCheck,
  censorshipDetection,
  speedTest,
  certificateValidity,
};

enum class OneTapFixType {
  retryConnection,
  switchServer,
  switchProtocol,
  resetDns,
  clearCache,
  resetConfig,
  redownloadCerts,
  toggleKillSwitch,
  toggleSplitTunnel,
  restartService,
  openNetworkSettings,
};

enum class TroubleshootSessionStatus { inProgress, resolved, escalated };

// The value names the console lines and the route argument use ("cantAccessSites").
QString name(TroubleshootCategory category);
std::optional<TroubleshootCategory> troubleshootCategoryNamed(const QString& name);
QString name(DiagnosticCheckType type);
QString name(OneTapFixType type);
QString name(TroubleshootSessionStatus status);
// The fixed English label shown above a check's result in every language.
QString resultLabel(DiagnosticCheckType type);

struct TroubleshootOption {
  QString label;
  QString nextStepId;
};

struct DiagnosticCheck {
  QString name;
  DiagnosticCheckType type = DiagnosticCheckType::internetConnectivity;
  QString successStepId;
  QString failureStepId;
};

struct OneTapFix {
  QString title;
  QString description;
  OneTapFixType type = OneTapFixType::retryConnection;
  // "protocol" and "server_id", both texts when present.
  std::optional<QVariantMap> params;
  std::optional<QString> successStepId;
  QString failureStepId;
};

struct TroubleshootStep {
  QString id;
  QString title;
  QString description;
  TroubleshootStepType type = TroubleshootStepType::info;
  std::optional<QList<TroubleshootOption>> options;
  std::optional<OneTapFix> oneTapFix;
  std::optional<DiagnosticCheck> diagnosticCheck;
  std::optional<QString> nextStepId;
};

struct DiagnosticResult {
  DiagnosticCheckType checkType = DiagnosticCheckType::internetConnectivity;
  bool passed = false;
  QString message;
};

struct OneTapFixResult {
  bool success = false;
  QString message;
};

}  // namespace brelmx
