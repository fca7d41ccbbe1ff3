/*
 * Connects the scanner to the application: joinStartup registers how the repository and the
 * provider are made, and the two create methods build screen controllers over that one provider.
 * The provider is found again through the shell under kName, the same name it was registered with.
 * Controllers reach the shell, clipboard and browser only through the callbacks they are given
 * here.
 */
#include "features/scanner/scanner_feature.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QString>
#include <memory>

#include "core/di/feature_parts.h"
#include "core/di/service_locator.h"
#include "core/services/preferences_store.h"
#include "core/utils/clock.h"
#include "features/scanner/api/scanner_repository.h"
#include "features/scanner/scanner_provider.h"
#include "features/scanner/screens/device_detail_controller.h"
#include "features/scanner/screens/scanner_screen_controller.h"
#include "features/static_ip/static_ip_feature.h"
#include "host/channel_registry.h"
#include "presentation/navigation/app_navigator.h"
#include "presentation/navigation/app_shell.h"
#include "presentation/providers/auth_provider.h"
#include "presentation/providers/sign_out_watch.h"

// Lets a device travel through the navigator inside a QVariant: createController packs it and
// createDeviceController unpacks it. The macro has to stand outside the namespace.
Q_DECLARE_METATYPE(brelmx::DiscoveredDevice)

namespace brelmx {

// The cast gives null both for a missing part and for one of another class, which the callers
// below test.
ScannerProvider* ScannerFeature::provider(AppShell& shell) {
  return qobject_cast<ScannerProvider*>(shell.featurePart(QString::fromLatin1(kName)));
}

ScannerScreenController* ScannerFeature::createController(AppShell* shell, QObject* screen) {
  ScannerProvider* state = provider(*shell);
  if (!state) return nullptr;
  return new ScannerScreenController(
      *state, Clock::current(),
      ScannerScreenController::Actions{
          [shell] { shell->leavePage(); },
          [shell](const QString& message, const QString& kind, int) { shell->showNotice(message, kind); },
          [](const QString& text) {
            if (auto* clipboard = QGuiApplication::clipboard()) clipboard->setText(text);
          },
          [](const QUrl& url) { return QDesktopServices::openUrl(url); },
          [shell](const DiscoveredDevice& device) {
            shell->navigator()->pushNamed(QStringLiteral("/scanner/device"), QVariant::fromValue(device));
          }},
      screen);
}

DeviceDetailController* ScannerFeature::createDeviceController(AppShell* shell, const QVariant& device, QObject* screen) {
  ScannerProvider* state = provider(*shell);
  // Checked before value() is used, which would otherwise yield a default-made device for a route
  // opened without one.
  if (!state || !device.canConvert<DiscoveredDevice>()) return nullptr;
  auto* page = new DeviceDetailController(
      *state, Clock::current(), device.value<DiscoveredDevice>(),
      DeviceDetailController::Actions{
          [shell] { shell->leavePage(); },
          [shell](const QString& message) { shell->showNotice(message, QStringLiteral("success")); },
          [](const QString& text) {
            if (auto* clipboard = QGuiApplication::clipboard()) clipboard->setText(text);
          },
          [shell](const QString& message, bool isError) {
            shell->showNotice(message, isError ? QStringLiteral("error") : QStringLiteral("success"));
          }},
      screen);
  page->setStaticIpProvider(StaticIpFeature::provider(*shell));
  return page;
}

// Runs before a shell or provider exists, so it only hands over functions; the device source is
// looked up at each call instead of being captured.
void ScannerFeature::joinStartup() {
  // The add-port-forward sheet of an allocation offers the devices of the last scan.
  StaticIpFeature::offerLanDevices([](AppShell& shell) -> LanDeviceSource* { return provider(shell); });
  FeatureParts::join(
      {QString::fromLatin1(kName),
       [](RestApiClient& client) { serviceLocator.registerSingleton(std::make_unique<ScannerRepository>(client)); },
       [](AppShell& shell) -> std::unique_ptr<QObject> {
         // Without the repository no provider is made, and both create methods then return null.
         if (!serviceLocator.isRegistered<ScannerRepository>()) return nullptr;
         auto provider = std::make_unique<ScannerProvider>(serviceLocator.get<ScannerRepository>(),
                                                           ChannelRegistry::instance(), Clock::current(),
                                                           PreferencesStore::instance());
         if (AuthProvider* auth = shell.auth()) {
           // The raw pointer is taken while the unique_ptr still owns the provider; returning it
           // moves the ownership but not the object, so the captured pointer stays good.
           watchSignOut(*auth, provider.get(), [scanner = provider.get()] { scanner->resetForSignOut(); });
         }
         return provider;
       }});
}

}  // namespace brelmx
