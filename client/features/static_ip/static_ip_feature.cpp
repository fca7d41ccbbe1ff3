/*
 * Wires the static-IP parts into the application: it registers the repository and provider at
 * start-up and builds the screens' controllers on request. Start-up stores the provider in the
 * shell under the feature's name, and the controller factories look it up there, so joinStartup
 * has to come first. The controllers get their navigation, notices and clipboard as callbacks and
 * need no knowledge of the shell.
 */
#include "features/static_ip/static_ip_feature.h"

#include <memory>

#include "core/di/feature_parts.h"
#include "core/di/service_locator.h"
#include "core/platform/desktop_share.h"
#include "features/static_ip/screens/allocation_detail_controller.h"
#include "features/static_ip/screens/port_forward_sheet_controller.h"
#include "features/static_ip/screens/static_ip_screen_controller.h"
#include "features/static_ip/static_ip_provider.h"
#include "features/static_ip/static_ip_repository.h"
#include "presentation/navigation/app_navigator.h"
#include "presentation/navigation/app_shell.h"
#include "presentation/providers/auth_provider.h"
#include "presentation/providers/sign_out_watch.h"

namespace brelmx {

namespace {

// The one slot shared by offerLanDevices and lanDevices. It is created on first use, so an offer
// made early in start-up finds it ready, and it stays empty until then.
StaticIpFeature::LanDeviceFinder& lanDeviceFinder() {
  static StaticIpFeature::LanDeviceFinder finder;
  return finder;
}

}  // namespace

PortForwardSheetController* StaticIpFeature::createDeviceSheet(StaticIpProvider& provider, const QVariantMap& device,
                                                               const QString& language, PortForwardSheetActions actions,
                                                               QObject* sheet) {
  auto* controller = PortForwardSheetController::forDevice(provider, device, std::move(actions), sheet);
  controller->setLanguage(language);
  return controller;
}

void StaticIpFeature::offerLanDevices(LanDeviceFinder finder) { lanDeviceFinder() = std::move(finder); }

LanDeviceSource* StaticIpFeature::lanDevices(AppShell& shell) {
  const LanDeviceFinder& finder = lanDeviceFinder();
  // An empty std::function throws when called, hence the test first.
  return finder ? finder(shell) : nullptr;
}

StaticIpProvider* StaticIpFeature::provider(AppShell& shell) {
  // The cast gives null both when the shell holds no such part and when the part has another type.
  return qobject_cast<StaticIpProvider*>(shell.featurePart(QString::fromLatin1(kName)));
}

StaticIpScreenController* StaticIpFeature::createController(AppShell* shell, QObject* screen) {
  StaticIpProvider* state = provider(*shell);
  if (!state) return nullptr;
  // The actions are filled by position, so their order has to follow the struct: back,
  // openAllocation, message, clipboard. The lambdas keep the raw shell pointer, which has to
  // outlive the controller; the screen owns the controller as its parent.
  return new StaticIpScreenController(
      *state,
      StaticIpScreenController::Actions{
          [shell] { shell->leavePage(); },
          [shell](qint64 id) { shell->navigator()->pushNamed(QStringLiteral("/static-ip/allocation"), QVariant(id)); },
          [shell](const QString& message, const QString& kind) { shell->showNotice(message, kind); }, copyTextToClipboard},
      screen);
}

AllocationDetailController* StaticIpFeature::createAllocationController(AppShell* shell, QObject* screen, qint64 allocationId) {
  StaticIpProvider* state = provider(*shell);
  if (!state) return nullptr;
  auto* controller = new AllocationDetailController(
      *state, allocationId,
      AllocationDetailController::Actions{
          [shell] { shell->leavePage(); },
          [shell](const QString& message, const QString& kind) { shell->showNotice(message, kind); }, copyTextToClipboard,
          [shell] { shell->navigator()->pushNamed(QStringLiteral("/scanner")); }},
      screen);
  // May pass null when no device source is available.
  controller->setLanDevices(lanDevices(*shell));
  return controller;
}

void StaticIpFeature::joinStartup() {
  FeatureParts::join(
      {QString::fromLatin1(kName),
       [](RestApiClient& client) { serviceLocator.registerSingleton(std::make_unique<StaticIpRepository>(client)); },
       [](AppShell& shell) -> std::unique_ptr<QObject> {
         // Without a repository there is nothing to build on, and the null part is what later
         // makes provider() and the factories return null.
         if (!serviceLocator.isRegistered<StaticIpRepository>()) return nullptr;
         auto provider = std::make_unique<StaticIpProvider>(serviceLocator.get<StaticIpRepository>());
         if (AuthProvider* auth = shell.auth()) {
           // The raw pointer stays valid after the return, because moving the unique_ptr hands
           // over ownership without moving the object.
           watchSignOut(*auth, provider.get(), [staticIp = provider.get()] { staticIp->resetForSignOut(); });
         }
         return provider;
       }});
}

}  // namespace brelmx
