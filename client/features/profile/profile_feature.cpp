#include "features/profile/profile_feature.h"

#include <memory>

#include "core/di/feature_parts.h"
#include "core/di/service_locator.h"
#include "core/utils/clock.h"
#include "data/api/rest/rest_api_client.h"
#include "features/profile/profile_provider.h"
#include "features/profile/screens/profile_screen_controller.h"
#include "features/profile/statistics/statistics_screen_controller.h"
#include "features/smart_dns/dns_provider.h"
#include "features/smart_dns/smart_dns_feature.h"
#include "features/usage/addon_provider.h"
#include "features/usage/usage_feature.h"
#include "presentation/navigation/app_shell.h"
#include "presentation/providers/auth_provider.h"
#include "presentation/providers/connection_provider.h"
#include "presentation/providers/security_provider.h"

namespace brelmx {

namespace {

RestApiClient* g_client = nullptr;

std::unique_ptr<QObject> makeProvider(AppShell&) {
  if (!g_client) return nullptr;
  return std::make_unique<ProfileProvider>(*g_client, Clock::current());
}

}  // namespace

QObject* ProfileFeature::createController(QObject* shell, QObject* screen, int initialTab) {
  auto* app = qobject_cast<AppShell*>(shell);
  auto* provider = app ? qobject_cast<ProfileProvider*>(app->featurePart(QString::fromLatin1(kName))) : nullptr;
  if (!provider) return nullptr;
  AuthProvider* auth = app->auth();
  ProfileScreenController::Actions actions{
      [auth] { return auth ? auth->user() : std::nullopt; },
      [auth] {
        if (auth) auth->refreshUser();
      },
      [app] {
        if (AddonProvider* addons = UsageFeature::addonProvider(app)) addons->loadBandwidthStatus();
      },
      [app] {
        if (app->security()) app->security()->loadSecurityStatus();
      },
      [app](const QString& route) { app->navigator()->pushNamed(route); },
      [app] { app->leavePage(); },
      [app, auth] {
        if (!auth) return;
        [](AppShell* root, AuthProvider* who) -> QCoro::Task<void> {
          co_await who->logout();
          root->navigator()->pushNamedAndClear(QStringLiteral("/login"));
        }(app, auth);
      },
      app->language(),
      app->security(),
      UsageFeature::addonProvider(app),
      UsageFeature::creditProvider(app)};
  auto* controller = new ProfileScreenController(*provider, Clock::current(), std::move(actions), initialTab, screen);
  if (auth) QObject::connect(auth, &AuthProvider::changed, controller, &ProfileScreenController::changed);
  if (serviceLocator.isRegistered<ConnectionProvider>()) {
    ConnectionProvider* connection = &serviceLocator.get<ConnectionProvider>();
    QObject::connect(connection, &ConnectionProvider::changed, controller, [controller, connection] {
      controller->connectionChanged(connection->state() == ConnectionState::connected);
    });
  }
  return controller;
}

QObject* ProfileFeature::createStatisticsController(QObject* shell, QObject* screen) {
  auto* app = qobject_cast<AppShell*>(shell);
  if (!app || !serviceLocator.isRegistered<ConnectionProvider>()) return nullptr;
  ConnectionProvider* connection = &serviceLocator.get<ConnectionProvider>();
  auto* dns = qobject_cast<DnsProvider*>(app->featurePart(QString::fromLatin1(SmartDnsFeature::kName)));
  StatisticsScreenController::Actions actions{
      [connection, dns] {
        StatisticsScreenController::Connection c;
        c.connected = connection->state() == ConnectionState::connected;
        c.server = connection->currentServer();
        c.protocol = connection->currentVpnProtocol();
        c.transports = {connection->currentWireguardTransport(), connection->currentVlessTransport(),
                        connection->currentBrelmconnectTransport(), connection->currentSshTransport()};
        c.disguise = connection->currentProtocol();
        c.fragment = connection->lastFragmentConfig();
        c.bytesSent = connection->bytesSent();
        c.bytesReceived = connection->bytesReceived();
        c.connectedAt = connection->connectedAt();
        c.lastDuration = connection->connectionDuration();
        c.killSwitch = connection->killSwitchEnabled();
        c.deviceDnsProtection = dns && dns->isDnsVpnEnabled();
        return c;
      },
      [app] { app->leavePage(); }};
  auto* controller =
      new StatisticsScreenController(Clock::current(), StatisticsEndpoints::defaults(), std::move(actions), screen);
  QObject::connect(connection, &ConnectionProvider::changed, controller, &StatisticsScreenController::connectionChanged);
  if (dns) QObject::connect(dns, &DnsProvider::changed, controller, &StatisticsScreenController::changed);
  return controller;
}

void ProfileFeature::joinStartup() {
  FeatureParts::join({QString::fromLatin1(kName), [](RestApiClient& client) { g_client = &client; }, makeProvider});
}

}  // namespace brelmx
