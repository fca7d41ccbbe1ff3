/*
 * Builds the controllers behind the mesh screens and registers the one provider they share.
 * joinStartup hands over a factory that makes the provider for a shell; later each create method
 * looks it up through provider() and wires navigation, clipboard and notices in as callbacks. The
 * callbacks hold the shell by pointer or reference, so the shell has to outlive the controllers
 * that call them.
 */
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
std::function<void()> pushing(AppShell& app, const char* route) {
  // `route` is captured as a bare pointer, so callers must pass text that lives as long as the
  // callback; the string literals used here do.
  return [&app, route] { app.navigator()->pushNamed(QString::fromLatin1(route)); };
}

// Shows a message in the shell's snackbar; the mesh pages only inform.
std::function<void(const QString&)> showingSnackbar(AppShell& app) {
  return [&app](const QString& message) { app.showNotice(message, QStringLiteral("info")); };
}

}  // namespace

BrelmMeshProvider* MeshFeature::provider(AppShell& shell) {
  // The cast gives null for a missing part as well as for one of another type, so callers test a
  // single result.
  return qobject_cast<BrelmMeshProvider*>(shell.featurePart(QString::fromLatin1(kName)));
}

MeshShellController* MeshFeature::createShellController(AppShell* shell, QObject* screen) {
  BrelmMeshProvider* state = provider(*shell);
  if (!state) return nullptr;
  auto* controller = new MeshShellController(*state, refreshServerList, screen);
  // With the shell as context object, the connection ends when either the controller or the shell
  // is destroyed.
  QObject::connect(controller, &MeshShellController::homeRequested, shell,
                   [shell] { shell->navigation()->switchToTab(NavigationProvider::home); });
  // Pages made inside the mesh shell go through the same builder as standalone ones, with embedded
  // fixed to true and the requested tab as the start tab.
  controller->setPageFactory([shell](QObject* page, int meshTab) { return makeScreenController(*shell, page, true, meshTab); });
  return controller;
}

MeshScreenController* MeshFeature::createScreenController(AppShell* shell, QObject* screen, bool embedded, int startTab) {
  return makeScreenController(*shell, screen, embedded, startTab);
}

MeshScreenController* MeshFeature::makeScreenController(AppShell& shell, QObject* screen, bool embedded, int startTab) {
  BrelmMeshProvider* state = provider(shell);
  if (!state) return nullptr;
  // The last option is worked out once, at creation: one route gives false, two or more give true,
  // and later navigation does not update it.
  return new MeshScreenController(
      *state, Clock::current(),
      MeshScreenController::Actions{
          pushing(shell, "/brelmmesh/pair"), pushing(shell, "/brelmmesh/discover"), pushing(shell, "/brelmmesh/get-started"),
          [&shell] { shell.leavePage(); }, [&shell] { shell.navigation()->switchToTab(NavigationProvider::home); },
          copyTextToClipboard, showingSnackbar(shell)},
      MeshScreenController::Options{embedded, startTab, shell.navigator()->routes().size() > 1}, screen);
}

// Needs neither the provider nor the REST client, so unlike the other create methods it has no
// null result.
GetStartedController* MeshFeature::createGetStartedController(AppShell* shell, QObject* screen) {
  return new GetStartedController(
      GetStartedController::Actions{[shell] { shell->leavePage(); }, pushing(*shell, "/brelmmesh/pair"),
                                    pushing(*shell, "/brelmmesh/discover")},
      screen);
}

PairingScreenController* MeshFeature::createPairingController(AppShell* shell, QObject* screen) {
  BrelmMeshProvider* state = provider(*shell);
  // Registration is checked before get() is called below, so a start without a REST client yields
  // no controller.
  if (!state || !serviceLocator.isRegistered<RestApiClient>()) return nullptr;
  return new PairingScreenController(
      serviceLocator.get<RestApiClient>(), Clock::current(), PairingScreenController::cameraScanner(),
      PairingScreenController::Actions{[shell, state](bool paired) {
                                         // The reload is started but not awaited, so the page
                                         // closes at once and the node list follows when the
                                         // answer arrives. Without a pairing the page only closes.
                                         if (paired) state->loadNodes();
                                         shell->leavePage();
                                       },
                                       copyTextToClipboard, showingSnackbar(*shell)},
      screen);
}

DiscoveryScreenController* MeshFeature::createDiscoveryController(AppShell* shell, QObject* screen) {
  // May be null here without stopping the page: discovery itself works without the provider, and
  // only the node reload is skipped.
  BrelmMeshProvider* state = provider(*shell);
  if (!serviceLocator.isRegistered<RestApiClient>()) return nullptr;
  // Each discovery page gets its own browser object, so nothing of a browse is shared between two
  // pages.
  return new DiscoveryScreenController(
      std::make_shared<AvahiMdnsBrowser>(), serviceLocator.get<RestApiClient>(), Clock::current(),
      LocalPairingController::interfaceSubnets,
      DiscoveryScreenController::Actions{[shell] { shell->leavePage(); }, [state] {
                                           if (state) state->loadNodes();
                                         },
                                         copyTextToClipboard, showingSnackbar(*shell)},
      screen);
}

void MeshFeature::joinStartup() {
  FeatureParts::join({QString::fromLatin1(kName), {}, [](AppShell& shell) -> std::unique_ptr<QObject> {
                        // Without a REST client no provider is made, which is the case the null
                        // checks in the create methods cover.
                        if (!serviceLocator.isRegistered<RestApiClient>()) return nullptr;
                        auto provider = std::make_unique<BrelmMeshProvider>(serviceLocator.get<RestApiClient>());
                        if (AuthProvider* auth = shell.auth()) {
                          // The raw pointer stays valid after the return below, since moving the
                          // unique_ptr hands on ownership and leaves the object where it is.
                          watchSignOut(*auth, provider.get(), [mesh = provider.get()] { mesh->resetForSignOut(); });
                        }
                        return provider;
                      }});
}

}  // namespace brelmx
