#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>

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
  Q_INVOKABLE QObject* createDashboardController(QObject* shell, QObject* screen);
  Q_INVOKABLE QObject* createThreatFeedController(QObject* shell, QObject* screen);
  Q_INVOKABLE QObject* createPegasusCheckController(QObject* shell, QObject* screen);
  Q_INVOKABLE QObject* createAppScannerController(QObject* shell, QObject* screen);
  Q_INVOKABLE QObject* createSpywareScanController(QObject* shell, QObject* screen);
  Q_INVOKABLE QObject* createScamGuardChatController(QObject* shell, QObject* screen);
  Q_INVOKABLE QObject* createModelSettingsController(QObject* shell, QObject* screen);

  // Joins the start-up: the one BrelmGuard client at its row of the composition root, and the
  // providers with the on-device models, which live as long as the root view.
  static void joinStartup();
};

}  // namespace brelmx
