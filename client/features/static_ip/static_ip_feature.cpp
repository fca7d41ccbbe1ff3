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

LanDeviceSource* StaticIpFeature::lanDevices(QObject* shell) {
  const LanDeviceFinder& finder = lanDeviceFinder();
  return finder ? finder(shell) : nullptr;
}

StaticIpProvider* StaticIpFeature::provider(QObject* shell) {
  auto* app = qobject_cast<AppShell*>(shell);
  return app ? qobject_cast<StaticIpProvider*>(app->featurePart(QString::fromLatin1(kName))) : nullptr;
}

StaticIpScreenController* StaticIpFeature::createController(QObject* shell, QObject* screen) {
  auto* app = qobject_cast<AppShell*>(shell);
  StaticIpProvider* state = provider(shell);
  if (!state) return nullptr;
  return new StaticIpScreenController(
      *state,
      StaticIpScreenController::Actions{
          [app] { app->leavePage(); },
          [app](qint64 id) { app->navigator()->pushNamed(QStringLiteral("/static-ip/allocation"), QVariant(id)); },
          [app](const QString& message, const QString& kind) { app->showNotice(message, kind); }, copyTextToClipboard},
      screen);
}

AllocationDetailController* StaticIpFeature::createAllocationController(QObject* shell, QObject* screen, qint64 allocationId) {
  auto* app = qobject_cast<AppShell*>(shell);
  StaticIpProvider* state = provider(shell);
  if (!state) return nullptr;
  auto* controller = new AllocationDetailController(
      *state, allocationId,
      AllocationDetailController::Actions{
          [app] { app->leavePage(); },
          [app](const QString& message, const QString& kind) { app->showNotice(message, kind); }, copyTextToClipboard,
          [app] { app->navigator()->pushNamed(QStringLiteral("/scanner")); }},
      screen);
  controller->setLanDevices(lanDevices(shell));
  return controller;
}

void StaticIpFeature::joinStartup() {
  FeatureParts::join(
      {QString::fromLatin1(kName),
       [](RestApiClient& client) { serviceLocator.registerSingleton(std::make_unique<StaticIpRepository>(client)); },
       [](AppShell& shell) -> std::unique_ptr<QObject> {
         if (!serviceLocator.isRegistered<StaticIpRepository>()) return nullptr;
         auto provider = std::make_unique<StaticIpProvider>(serviceLocator.get<StaticIpRepository>());
         if (AuthProvider* auth = shell.auth()) {
           watchSignOut(*auth, provider.get(), [staticIp = provider.get()] { staticIp->resetForSignOut(); });
         }
         return provider;
       }});
}

}  // namespace brelmx
