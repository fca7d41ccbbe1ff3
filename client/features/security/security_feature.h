#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>

#include "features/security/screens/security_dashboard_controller.h"
#include "features/security/screens/threat_feed_controller.h"
#include "features/security/screens/pegasus_check_controller.h"
#include "features/security/screens/app_scanner_controller.h"
#include "features/security/screens/spyware_scan_controller.h"
#include "features/security/screens/scam_guard_chat_controller.h"
#include "features/security/screens/model_settings_controller.h"
#include "presentation/navigation/app_shell.h"

namespace brelmx {

// The security screens' entry from QML: each screen's controller over the state that the root
// view holds as this feature's part, so the core knows nothing of this feature.
class SecurityFeature : public QObject {
  Q_OBJECT
  QML_NAMED_ELEMENT(SecurityFeature)
  QML_SINGLETON

 public:
  static constexpr const char* kName = "Security";

  explicit SecurityFeature(QObject* parent = nullptr) : QObject(parent) {}

  // Each is null when the shell holds no security state (no client at start-up).
  Q_INVOKABLE brelmx::SecurityDashboardController* createDashboardController(brelmx::AppShell* shell, QObject* screen);
  Q_INVOKABLE brelmx::ThreatFeedController* createThreatFeedController(brelmx::AppShell* shell, QObject* screen);
  Q_INVOKABLE brelmx::PegasusCheckController* createPegasusCheckController(brelmx::AppShell* shell, QObject* screen);
  Q_INVOKABLE brelmx::AppScannerController* createAppScannerController(brelmx::AppShell* shell, QObject* screen);
  Q_INVOKABLE brelmx::SpywareScanController* createSpywareScanController(brelmx::AppShell* shell, QObject* screen);
  Q_INVOKABLE brelmx::ScamGuardChatController* createScamGuardChatController(brelmx::AppShell* shell, QObject* screen);
  Q_INVOKABLE brelmx::ModelSettingsController* createModelSettingsController(brelmx::AppShell* shell, QObject* screen);

  // Joins the start-up: the one BrelmGuard client at its row of the composition root, and the
  // providers with the on-device models, which live as long as the root view.
  static void joinStartup();
};

}  // namespace brelmx
