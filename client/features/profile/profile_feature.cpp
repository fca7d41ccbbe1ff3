/*
 * Builds the controllers of the profile, statistics and services screens and wires them to
 * providers that live elsewhere. At start-up joinStartup registers two callbacks: one keeps the
 * REST client in g_client, the other builds the ProfileProvider from it, so the client has to come
 * first. createController later finds that provider in the shell under kName. The controllers'
 * callbacks capture raw pointers to the shell and the providers, which must therefore outlive the
 * controllers.
 */
#include "features/profile/profile_feature.h"

#include <memory>

#include "core/di/feature_parts.h"
#include "core/di/service_locator.h"
#include "core/utils/clock.h"
#include "data/api/rest/rest_api_client.h"
#include "features/ads/ads_feature.h"
#include "features/assistant/ai/ai_provider.h"
#include "features/assistant/assistant_feature.h"
#include "features/ledger/ledger_feature.h"
#include "features/ledger/wallet_provider.h"
#include "features/mesh/brelm_mesh_provider.h"
#include "features/mesh/mesh_feature.h"
#include "features/profile/profile_provider.h"
#include "features/profile/screens/profile_screen_controller.h"
#include "features/profile/screens/profile_wallet_balances.h"
#include "features/profile/services/services_screen_controller.h"
#include "features/profile/statistics/statistics_screen_controller.h"
#include "features/smart_dns/dns_provider.h"
#include "features/smart_dns/smart_dns_feature.h"
#include "features/support/support_feature.h"
#include "features/support/support_provider.h"
#include "features/usage/addon_provider.h"
#include "features/usage/usage_feature.h"
#include "presentation/navigation/app_shell.h"
#include "presentation/providers/auth_provider.h"
#include "presentation/providers/sign_out_watch.h"
#include "presentation/providers/connection_provider.h"
#include "presentation/providers/security_provider.h"

namespace brelmx {

namespace {

// Not owned. It stays null until the start-up callback stores the client, and makeProvider returns
// null as long as it is.
RestApiClient* g_client = nullptr;

std::unique_ptr<QObject> makeProvider(AppShell& shell) {
  if (!g_client) return nullptr;
  auto provider = std::make_unique<ProfileProvider>(*g_client, Clock::current());
  if (AuthProvider* auth = shell.auth()) {
    // The lists and figures belong to one account, so they are dropped when it signs out. The
    // captured raw pointer stays valid after the return, since moving a unique_ptr does not move
    // the object it owns.
    watchSignOut(*auth, provider.get(), [profile = provider.get()] { profile->resetForSignOut(); });
  }
  return provider;
}

}  // namespace

ProfileScreenController* ProfileFeature::createController(AppShell* shell, QObject* screen, int initialTab) {
  // qobject_cast gives null both for a missing part and for one of another type, so the single
  // check below covers both.
  auto* provider = qobject_cast<ProfileProvider*>(shell->featurePart(QString::fromLatin1(kName)));
  if (!provider) return nullptr;
  AuthProvider* auth = shell->auth();
  // Filled by position: the entries must keep the order of the members of Actions. Several
  // callbacks take no arguments, so two of them in the wrong order could still compile.
  ProfileScreenController::Actions actions{
      [auth] { return auth ? auth->user() : std::nullopt; },
      [auth] {
        if (auth) auth->refreshUser();
      },
      [shell] {
        if (AddonProvider* addons = UsageFeature::addonProvider(*shell)) addons->loadBandwidthStatus();
      },
      [shell] {
        if (shell->security()) shell->security()->loadSecurityStatus();
      },
      [shell](const QString& route) { shell->navigator()->pushNamed(route); },
      [shell] { shell->leavePage(); },
      [shell, auth] {
        if (!auth) return;
        // The shell and the auth provider are passed as parameters, not captured. A coroutine
        // copies its parameters into its frame, but captures stay in the lambda object, which is
        // gone at the end of this statement while logout may still be suspended. The login route
        // is pushed only after logout has finished.
        [](AppShell* root, AuthProvider* who) -> QCoro::Task<void> {
          co_await who->logout();
          root->navigator()->pushNamedAndClear(QStringLiteral("/login"));
        }(shell, auth);
      },
      shell->language(),
      shell->security(),
      UsageFeature::addonProvider(*shell),
      UsageFeature::creditProvider(*shell),
      [shell] { return profileWalletBalances(ledger::LedgerFeature::provider(*shell)); }};
  // The deletion warning names the ledger's balances: read them now when the wallet has not yet.
  if (ledger::WalletProvider* wallet = ledger::LedgerFeature::provider(*shell); wallet && !wallet->balance()) {
    wallet->loadBalance();
  }
  ConnectionProvider* connection =
      serviceLocator.isRegistered<ConnectionProvider>() ? &serviceLocator.get<ConnectionProvider>() : nullptr;
  // Set only when there is a connection provider; otherwise isConnected keeps the default it has
  // in Actions. It has to be set before the actions are moved into the controller below.
  if (connection) actions.isConnected = [connection] { return connection->state() == ConnectionState::connected; };
  actions.ads = AdsFeature::managerOf(*shell);
  auto* controller = new ProfileScreenController(*provider, Clock::current(), std::move(actions), initialTab, screen);
  if (auth) QObject::connect(auth, &AuthProvider::changed, controller, &ProfileScreenController::changed);
  if (connection) {
    // The controller is the context object, so Qt drops this connection when the controller is
    // destroyed and the lambda cannot run on a dead pointer. It passes the current state on at
    // every change of the provider, not just when the state flips, so connectionChanged can get
    // the same value twice in a row.
    QObject::connect(connection, &ConnectionProvider::changed, controller, [controller, connection] {
      controller->connectionChanged(connection->state() == ConnectionState::connected);
    });
  }
  return controller;
}

// The connection provider is required here, while Smart DNS is optional: without it the DNS
// protection reads as false and no DNS signal is connected.
StatisticsScreenController* ProfileFeature::createStatisticsController(AppShell* shell, QObject* screen) {
  if (!serviceLocator.isRegistered<ConnectionProvider>()) return nullptr;
  ConnectionProvider* connection = &serviceLocator.get<ConnectionProvider>();
  auto* dns = qobject_cast<DnsProvider*>(shell->featurePart(QString::fromLatin1(SmartDnsFeature::kName)));
  StatisticsScreenController::Actions actions{
      [connection, dns] {
        // Each call builds a fresh snapshot, so the controller gets figures that were read
        // together and holds no reference into the provider through this callback.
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
      [shell] { shell->leavePage(); }};
  auto* controller =
      new StatisticsScreenController(Clock::current(), StatisticsEndpoints::defaults(), std::move(actions), screen);
  QObject::connect(connection, &ConnectionProvider::changed, controller,
                   &StatisticsScreenController::connectionChanged);
  // The wiring runs both ways: the controller asks for new figures with sampleWanted, and the
  // provider's changed signal, connected above, tells it to take another snapshot.
  QObject::connect(controller, &StatisticsScreenController::sampleWanted, connection,
                   &ConnectionProvider::refreshStatistics);
  if (dns) QObject::connect(dns, &DnsProvider::changed, controller, &StatisticsScreenController::changed);
  return controller;
}

// Every source of this page is optional. A missing provider is replaced by neutral answers such as
// false, 0 or an empty name, so the page can still be built when a feature is absent.
ServicesScreenController* ProfileFeature::createServicesController(AppShell* shell, SupportFeature* support, QObject* screen) {
  ConnectionProvider* connection =
      serviceLocator.isRegistered<ConnectionProvider>() ? &serviceLocator.get<ConnectionProvider>() : nullptr;
  auto* dns = qobject_cast<DnsProvider*>(shell->featurePart(QString::fromLatin1(SmartDnsFeature::kName)));
  BrelmMeshProvider* mesh = MeshFeature::provider(*shell);
  // The provider comes back as a reference, which cannot say "none", so a missing support feature
  // or REST client has to be ruled out before the call.
  SupportProvider* assistant = support && serviceLocator.isRegistered<RestApiClient>() ? &support->provider(*shell) : nullptr;
  // The AI service's own provider has the balance and the status; the support area's chat is
  // the fallback where the shell holds none.
  AIProvider* ai = AssistantFeature::aiProvider(*shell);
  // Stands in for a load with nothing behind it: calling it gives a task that is already complete,
  // so a caller can await it like a real one. The inner coroutine captures nothing, so it does not
  // matter that its lambda is temporary.
  const auto none = [] { return []() -> QCoro::Task<void> { co_return; }(); };
  // Filled by position, like the profile's actions. The AI and mesh entries are chosen once, while
  // the controller is made: the AI provider first, then the support assistant, then a stub whose
  // loads end at once and whose counter is 0. A provider that appears later is not picked up by
  // this controller.
  ServicesScreenController::Sources sources{
      [connection] { return connection && connection->state() == ConnectionState::connected; },
      [connection] {
        return connection && connection->currentServer() ? connection->currentServer()->name : QString();
      },
      [connection] {
        if (connection) connection->disconnect();
      },
      [dns] { return dns && dns->isDnsVpnEnabled(); },
      [dns] { return dns && dns->stats() ? qint64(dns->stats()->totalQueries) : qint64(0); },
      [dns, none] { return dns ? dns->loadStats() : none(); },
      ai          ? ServicesAi::over(*ai)
      : assistant ? ServicesAi::over(*assistant)
                  : ServicesAi{[] { return true; }, none, none, [] { return false; }, [] { return qint64(0); },
                               [] { return false; },
                               [](QString) -> QCoro::Task<std::optional<QString>> { co_return std::nullopt; }},
      mesh ? ServicesMesh::over(*mesh)
           : ServicesMesh{[] { return true; }, none, none, [] { return ServicesMesh::Summary{}; }},
      [shell](const QString& route) { shell->navigator()->pushNamed(route); },
      [shell] { shell->leavePage(); },
      [shell] { shell->navigation()->goToWallet(0); }};
  auto* controller = new ServicesScreenController(std::move(sources), screen);
  if (connection)
    QObject::connect(connection, &ConnectionProvider::changed, controller, &ServicesScreenController::changed);
  if (dns) QObject::connect(dns, &DnsProvider::changed, controller, &ServicesScreenController::changed);
  if (mesh) QObject::connect(mesh, &BrelmMeshProvider::changed, controller, &ServicesScreenController::changed);
  // Follows the same order of choice as the sources above, so that the page listens to the
  // provider it really reads. A change to one choice needs the same change to the other.
  if (ai) {
    QObject::connect(ai, &AIProvider::changed, controller, &ServicesScreenController::changed);
  } else if (assistant) {
    QObject::connect(assistant, &SupportProvider::changed, controller, &ServicesScreenController::changed);
  }
  return controller;
}

void ProfileFeature::joinStartup() {
  // Only the address of the client is kept, so the client must live at least as long as the
  // providers built from it.
  FeatureParts::join({QString::fromLatin1(kName), [](RestApiClient& client) { g_client = &client; }, makeProvider});
}

}  // namespace brelmx
