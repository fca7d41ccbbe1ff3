/*
 * Joins the Smart DNS feature to the app. joinStartup() hands over two factories, one registering
 * the repository and one, makeProvider(), building the provider on it. createController() later
 * fetches that provider from the shell under the same kName and puts a screen controller over it,
 * so the name must match in both places.
 */
#include "features/smart_dns/smart_dns_feature.h"

#include <memory>

#include "core/di/feature_parts.h"
#include "core/di/service_locator.h"
#include "core/utils/clock.h"
#include "features/smart_dns/dns_provider.h"
#include "features/smart_dns/dns_repository.h"
#include "features/smart_dns/screens/dns_settings_controller.h"
#include "host/channel_registry.h"
#include "presentation/navigation/app_shell.h"
#include "presentation/providers/auth_provider.h"
#include "presentation/providers/connection_provider.h"
#include "presentation/providers/sign_out_watch.h"

namespace brelmx {

namespace {

std::unique_ptr<QObject> makeProvider(AppShell& shell) {
  // The provider needs the repository, so it must be registered first; without it there is no
  // provider and createController() returns null too.
  if (!serviceLocator.isRegistered<DnsRepository>()) return nullptr;
  auto provider =
      std::make_unique<DnsProvider>(serviceLocator.get<DnsRepository>(), ChannelRegistry::instance(), Clock::current());
  if (serviceLocator.isRegistered<ConnectionProvider>()) {
    ConnectionProvider* engine = &serviceLocator.get<ConnectionProvider>();
    engine->setDnsProvider(provider.get());
    // The engine outlives the root view: it must not reach the provider once it goes.
    QObject::connect(provider.get(), &QObject::destroyed, engine, [engine] { engine->setDnsProvider(nullptr); });
  }
  if (AuthProvider* auth = shell.auth()) {
    // The lambda takes the raw pointer because the unique_ptr is moved out by the return below;
    // the object itself stays at the same address.
    watchSignOut(*auth, provider.get(), [dns = provider.get()] { dns->resetForSignOut(); });
  }
  return provider;
}

}  // namespace

DnsSettingsController* SmartDnsFeature::createController(AppShell* shell, QObject* screen) {
  // The cast gives null both for a missing part and for one of another type.
  auto* provider = qobject_cast<DnsProvider*>(shell->featurePart(QString::fromLatin1(kName)));
  if (!provider) return nullptr;
  // The screen is the QObject parent and deletes the controller with itself.
  return new DnsSettingsController(
      *provider,
      DnsSettingsController::Actions{[shell] { shell->leavePage(); },
                                     [shell](const QString& message, bool isError) {
                                       shell->showNotice(message,
                                                       isError ? QStringLiteral("error") : QStringLiteral("success"));
                                     },
                                     {}},
      screen);
}

void SmartDnsFeature::joinStartup() {
  FeatureParts::join({QString::fromLatin1(kName),
                      [](RestApiClient& client) { serviceLocator.registerSingleton(std::make_unique<DnsRepository>(client)); },
                      makeProvider});
}

}  // namespace brelmx
