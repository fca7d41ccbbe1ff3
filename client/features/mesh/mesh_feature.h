#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>

#include "features/mesh/screens/discovery_screen_controller.h"
#include "features/mesh/screens/get_started_controller.h"
#include "features/mesh/screens/mesh_screen_controller.h"
#include "features/mesh/screens/mesh_shell_controller.h"
#include "features/mesh/screens/pairing_screen_controller.h"
#include "presentation/navigation/app_shell.h"

namespace brelmx {

class BrelmMeshProvider;

// The mesh screens' entry from QML: their controllers over the one mesh provider that the root
// view holds as this feature's part, so the core knows nothing of this feature.
class MeshFeature : public QObject {
  Q_OBJECT
  QML_NAMED_ELEMENT(MeshFeature)
  QML_SINGLETON

 public:
  static constexpr const char* kName = "Mesh";

  explicit MeshFeature(QObject* parent = nullptr) : QObject(parent) {}

  static BrelmMeshProvider* provider(AppShell& shell);

  // Each over the screen's shell, which the screens hand over only once they have one; null when
  // the shell holds no provider (no REST client at start-up).
  Q_INVOKABLE brelmx::MeshShellController* createShellController(brelmx::AppShell* shell, QObject* screen);
  Q_INVOKABLE brelmx::MeshScreenController* createScreenController(brelmx::AppShell* shell, QObject* screen, bool embedded, int startTab);
  Q_INVOKABLE brelmx::GetStartedController* createGetStartedController(brelmx::AppShell* shell, QObject* screen);
  // The pairing page over the camera; a claimed device reloads the node list as the page closes.
  Q_INVOKABLE brelmx::PairingScreenController* createPairingController(brelmx::AppShell* shell, QObject* screen);
  // The discovery page over avahi-daemon.
  Q_INVOKABLE brelmx::DiscoveryScreenController* createDiscoveryController(brelmx::AppShell* shell, QObject* screen);

  static MeshScreenController* makeScreenController(AppShell& shell, QObject* screen, bool embedded, int startTab);

  // Joins the start-up: the provider, made with the root view.
  static void joinStartup();
};

}  // namespace brelmx
