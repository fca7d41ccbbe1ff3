#include "features/mesh/mesh_feature.h"

#include <memory>

#include "core/di/feature_parts.h"
#include "core/di/service_locator.h"
#include "core/platform/desktop_share.h"
#include "core/utils/clock.h"
#include "features/mesh/brelm_mesh_provider.h"
#include "features/mesh/server_list_refresh.h"
#include "host/avahi_mdns_browser.h"
#include "presentation/navigation/app_navigator.h"
#include "presentation/navigation/app_shell.h"
#include "presentation/providers/auth_provider.h"
#include "presentation/providers/navigation_provider.h"
#include "presentation/providers/sign_out_watch.h"

namespace brelmx {

namespace {

// Opens the page of the route.
std::function<void()> pushing(AppShell* app, const char* route) {
  return [app, route] { app->navigator()->pushNamed(QString::fromLatin1(route)); };
}

// Shows a message in the shell's snackbar; the mesh pages only inform.
std::function<void(const QString&)> showingSnackbar(AppShell* app) {
  return [app](const QString& message) { app->showNotice(message, QStringLiteral("info")); };
}

}  // namespace

BrelmMeshProvider* MeshFeature::provider(QObject* shell) {
  auto* app = qobject_cast<AppShell*>(shell);
  return app ? qobject_cast<BrelmMeshProvider*>(app->featurePart(QString::fromLatin1(kName))) : nullptr;
}

MeshShellController* MeshFeature::createShellController(QObject* shell, QObject* screen) {
  auto* app = qobject_cast<AppShell*>(shell);
  BrelmMeshProvider* state = provider(shell);
  if (!state) return nullptr;
  auto* controller = new MeshShellController(*state, refreshServerList, screen);
  QObject::connect(controller, &MeshShellController::homeRequested, app,
                   [app] { app->navigation()->switchToTab(NavigationProvider::home); });
  controller->setPageFactory([shell](QObject* page, int meshTab) { return makeScreenController(shell, page, true, meshTab); });
  return controller;
}

MeshScreenController* MeshFeature::createScreenController(QObject* shell, QObject* screen, bool embedded, int startTab) {
  return makeScreenController(shell, screen, embedded, startTab);
}

MeshScreenController* MeshFeature::makeScreenController(QObject* shell, QObject* screen, bool embedded, int startTab) {
  auto* app = qobject_cast<AppShell*>(shell);
  BrelmMeshProvider* state = provider(shell);
  if (!state) return nullptr;
  return new MeshScreenController(
      *state, Clock::current(),
      MeshScreenController::Actions{
          pushing(app, "/brelmmesh/pair"), pushing(app, "/brelmmesh/discover"), pushing(app, "/brelmmesh/get-started"),
          [app] { app->leavePage(); }, [app] { app->navigation()->switchToTab(NavigationProvider::home); },
          copyTextToClipboard, showingSnackbar(app)},
      MeshScreenController::Options{embedded, startTab, app->navigator()->routes().size() > 1}, screen);
}

GetStartedController* MeshFeature::createGetStartedController(QObject* shell, QObject* screen) {
  auto* app = qobject_cast<AppShell*>(shell);
  if (!app) return nullptr;
  return new GetStartedController(
      GetStartedController::Actions{[app] { app->leavePage(); }, pushing(app, "/brelmmesh/pair"),
                                    pushing(app, "/brelmmesh/discover")},
      screen);
}

PairingScreenController* MeshFeature::createPairingController(QObject* shell, QObject* screen) {
  auto* app = qobject_cast<AppShell*>(shell);
  BrelmMeshProvider* state = provider(shell);
  if (!state || !serviceLocator.isRegistered<RestApiClient>()) return nullptr;
  return new PairingScreenController(
      serviceLocator.get<RestApiClient>(), Clock::current(), PairingScreenController::cameraScanner(),
      PairingScreenController::Actions{[app, state](bool paired) {
                                         if (paired) state->loadNodes();
                                         app->leavePage();
                                       },
                                       copyTextToClipboard, showingSnackbar(app)},
      screen);
}

DiscoveryScreenController* MeshFeature::createDiscoveryController(QObject* shell, QObject* screen) {
  auto* app = qobject_cast<AppShell*>(shell);
  BrelmMeshProvider* state = provider(shell);
  if (!app || !serviceLocator.isRegistered<RestApiClient>()) return nullptr;
  return new DiscoveryScreenController(
      std::make_shared<AvahiMdnsBrowser>(), serviceLocator.get<RestApiClient>(), Clock::current(),
      LocalPairingController::interfaceSubnets,
      DiscoveryScreenController::Actions{[app] { app->leavePage(); }, [state] {
                                           if (state) state->loadNodes();
                                         },
                                         copyTextToClipboard, showingSnackbar(app)},
      screen);
}

void MeshFeature::joinStartup() {
  FeatureParts::join({QString::fromLatin1(kName), {}, [](AppShell& shell) -> std::unique_ptr<QObject> {
                        if (!serviceLocator.isRegistered<RestApiClient>()) return nullptr;
                        auto provider = std::make_unique<BrelmMeshProvider>(serviceLocator.get<RestApiClient>());
                        if (AuthProvider* auth = shell.auth()) {
                          watchSignOut(*auth, provider.get(), [mesh = provider.get()] { mesh->resetForSignOut(); });
                        }
                        return provider;
                      }});
}

}  // namespace brelmx
