/*
 * Assembles the objects behind the app's window from whichever services exist, and hands QML a
 * controller for each screen that asks. Construction wires the route stack, language, sign-in
 * provider and gate, then the features' parts; start() later sets the moving parts going, since it
 * needs all of that in place. The create methods look up providers in the service locator, build
 * small adapters that call back into this object, and give the result to the screen as its parent.
 * Messages from the screens converge on the notice signal. Teardown follows an explicit order
 * because many of these objects hold plain references to each other.
 */
#include "presentation/navigation/app_shell.h"

#include <QGuiApplication>
#include <QPointer>
#include <QQuickItem>

#include "app_localizations.h"

#include "core/di/feature_parts.h"
#include "core/di/service_locator.h"
#include "core/security/process_memory_secret_store.h"
#include "core/services/deep_link_service.h"
#include "core/network/failover_service.h"
#include "core/services/network_analyzer.h"
#include "core/services/notification_service.h"
#include "core/security/secret_store.h"
#include "core/services/preferences_store.h"
#include "core/services/token_service.h"
#include "data/api/rest/geo_api.h"
#include "data/api/rest/smart_connect_api.h"
#include "data/repositories/auth_repository.h"
#include "presentation/navigation/navigator_key.h"
#include "presentation/navigation/notification_sign_in.h"
#include "presentation/navigation/page_in_front.h"
#include "presentation/providers/auth_provider.h"
#include "presentation/providers/security_provider.h"
#include "presentation/providers/sign_out_watch.h"
#include "presentation/providers/user_settings_provider.h"
#include "presentation/providers/connection_settings_provider.h"
#include "presentation/providers/server_provider.h"
#include "presentation/screens/home/provider_home_connection.h"
#include "presentation/screens/home/shell_home_actions.h"
#include "presentation/screens/main_shell/locator_main_shell_actions.h"
#include "presentation/providers/bridge_provider.h"
#include "presentation/screens/servers/shell_server_list_actions.h"
#include "presentation/screens/settings/bridge_help/bridge_help_content.h"
#include "presentation/screens/settings/connection_settings/channel_kill_switch.h"
#include "presentation/screens/settings/connection_settings/kill_switch_toggle.h"
#include "presentation/screens/settings/connection_settings/shell_connection_settings_actions.h"

namespace brelmx {

namespace {

// The user's country: the backend's answer first, then the public geo-IP sources (once the user
// consented to asking them).
LanguageProvider::Sources languageSources(GeoApi* geo) {
  // A source that is left unset means that way of finding the country does not exist, so either
  // lookup can be absent on its own. The lambdas keep raw pointers: the GeoApi belongs to the
  // shell and the analyzer to the locator.
  LanguageProvider::Sources sources;
  if (geo) sources.backendCountry = [geo] { return geo->myCountryCode(); };
  if (NetworkAnalyzer* analyzer = serviceLocator.getIfRegistered<NetworkAnalyzer>()) {
    sources.ipCountry = [analyzer] { return analyzer->countryWithConsent(); };
  }
  return sources;
}

}  // namespace

// The initializers run in the order the members are declared, so m_geo has to stay declared before
// m_language: languageSources() takes the raw pointer out of it. The same order keeps the GeoApi
// alive until the language provider is gone.
AppShell::AppShell(Services services, NavigatorKey& navigatorKey, QObject* parent)
    : QObject(parent),
      m_navigatorKey(navigatorKey),
      m_repository(services.repository),
      m_geo(services.client ? std::make_unique<GeoApi>(*services.client, Clock::current()) : nullptr),
      m_language(languageSources(m_geo.get())) {
  // The key is owned outside the shell and may be used by code that has no shell at hand; the
  // destructor detaches it again.
  m_navigatorKey.attach(&m_navigator);
  m_pageWrapper = std::make_unique<PageWrapper>(m_language, services.client, m_navigator);
  // Only the fact is recorded here. The notice is shown in start(), when there is a window to show
  // it.
  m_secretsEndWithTheApp = services.secrets && ProcessMemorySecretStore::keepsNothingAfterExit(*services.secrets);
  if (services.client) m_userSettings = std::make_unique<UserSettingsProvider>(*services.client);
  if (services.client && services.secrets) m_security = std::make_unique<SecurityProvider>(*services.client, *services.secrets);
  // Signing in needs both services. With either one null there is no provider and no gate, so code
  // below and in the create methods has to cope with a null m_auth.
  if (services.repository && services.tokens) {
    m_auth = std::make_unique<AuthProvider>(*services.repository, *services.tokens, m_navigatorKey);
    m_gate = std::make_unique<AuthGate>(*m_auth, m_navigator, &m_navigation);
    // The account's settings and security state are the next account's business no more.
    if (UserSettingsProvider* settings = m_userSettings.get()) {
      // The captured pointer stays good for as long as the provider can signal, because the
      // destructor resets m_auth before the members holding the settings and security providers
      // are destroyed.
      watchSignOut(*m_auth, settings, [settings] { settings->resetForSignOut(); });
    }
    if (SecurityProvider* security = m_security.get()) {
      watchSignOut(*m_auth, security, [security] { security->resetForSignOut(); });
    }
  } else {
    // No gate will choose a page in this case, so the login page is put on the stack right away.
    m_navigator.pushNamedAndClear(QStringLiteral("/login"));
  }
  // The parts are made last because each maker receives the shell itself and may ask for its
  // providers. A feature without a maker, or whose maker returns null, gets no entry.
  for (const FeatureParts::Feature& feature : FeatureParts::joined()) {
    if (!feature.rootViewPart) continue;
    if (std::unique_ptr<QObject> part = feature.rootViewPart(*this)) m_featureParts.emplace_back(feature.name, std::move(part));
  }
}

// The parts are popped one at a time because a vector does not promise the order in which it
// destroys its elements. The resets in the body matter as well: leaving them to member destruction
// would follow declaration order, which puts m_auth after neither the settings nor the security
// provider.
AppShell::~AppShell() {
  // The features' parts may watch anything below: they go first, the last made first.
  while (!m_featureParts.empty()) m_featureParts.pop_back();
  // The toggle refers to m_serviceKillSwitch, which stays alive until member destruction, so the
  // reference holds to the end.
  m_killSwitchToggle.reset();
  // The key outlives the shell, and m_navigator does not; without this the key would keep a
  // dangling pointer.
  m_navigatorKey.attach(nullptr);
  if (DeepLinkService* links = serviceLocator.getIfRegistered<DeepLinkService>()) links->setRouteOpener(nullptr);
  // The gate (with its deep links) and the notifications watch the provider: they go first.
  m_notifications.reset();
  m_gate.reset();
  m_auth.reset();
}

namespace {

// The protocol sheet's live hints: a fresh client of the hints endpoint for each request; none
// without a REST client.
QCoro::Task<std::optional<RestApiClient::Json>> hintsFromBackend(std::optional<QString> country, QString platform) {
  // Stays empty when a std::logic_error is thrown, either on getting the client or during the
  // request. Other exceptions travel on to whoever awaits the task. The parameters are taken by
  // value so that they live in the coroutine across the wait.
  std::optional<RestApiClient::Json> hints;
  try {
    SmartConnectApi api(RestApiClient::instance());
    hints = co_await api.getHints(std::move(country), std::nullopt, std::nullopt, std::move(platform));
  } catch (const std::logic_error&) {
  }
  co_return hints;
}

}  // namespace

// Unregistered services arrive as null pointers, and the constructor decides what to leave out for
// each.
std::unique_ptr<AppShell> AppShell::fromServiceLocator() {
  return std::make_unique<AppShell>(
      Services{serviceLocator.getIfRegistered<AuthRepository>(), serviceLocator.getIfRegistered<TokenService>(),
               serviceLocator.getIfRegistered<RestApiClient>(), serviceLocator.getIfRegistered<SecretStore>()},
      notificationNavigatorKey());
}

// A linear search in joining order, so if two features used one name the first to join would be
// found. The shell keeps ownership of the part.
QObject* AppShell::featurePart(const QString& name) const {
  for (const auto& [partName, part] : m_featureParts) {
    if (partName == name) return part.get();
  }
  return nullptr;
}

void AppShell::start() {
  // The steps after this one tolerate a second call: the notice flag is cleared once used, and the
  // gate, its deep links and the notifications each check whether they have already begun.
  m_pageWrapper->start();
  if (m_secretsEndWithTheApp) {
    m_secretsEndWithTheApp = false;
    showNotice(l10n::lookupAppLocalizations(m_language.code())->sessionNotRememberedWithoutKeyring(),
               QStringLiteral("warning"));
  }
  if (!m_gate) return;
  // Restoring the session is asynchronous, so this can return before the stored sign-in has been
  // read, and the links below may be hooked up in the meantime.
  m_gate->start();
  // The links are looked up now: whoever registers them may do so after building the shell.
  if (DeepLinkService* links = serviceLocator.getIfRegistered<DeepLinkService>()) {
    // The service now holds a pointer to the key, which the destructor takes back.
    links->setRouteOpener(&m_navigatorKey);
    m_gate->startDeepLinks(*links, [this] { return m_language.code(); });
  }
  startNotifications();
}

// Dereferences m_auth, so it may be called only when the gate exists; start() has returned earlier
// otherwise. An existing m_notifications makes a repeated call harmless.
void AppShell::startNotifications() {
  NotificationService* notifications = serviceLocator.getIfRegistered<NotificationService>();
  if (!notifications || m_notifications) return;
  // The text is looked up when the callback runs, so it follows a language chosen after start-up.
  m_notifications = std::make_unique<NotificationSignIn>(*notifications, *m_auth, m_navigatorKey, Clock::current(), [this] {
    return l10n::lookupAppLocalizations(m_language.code())->signedOutFromDevice();
  });
  connect(m_notifications.get(), &NotificationSignIn::signedOutFromDevice, this,
          [this](const QString& text) { showError(text); });
  m_notifications->start();
}

LoginController* AppShell::createLoginController(QObject* screen) {
  auto* controller = new LoginController(screen);
  // May be null after a failed start-up; the login screen is still given its controller.
  controller->setAuth(m_auth.get());
  controller->setNavigator(&m_navigator);
  controller->setRepository(m_repository);
  controller->setSecurity(m_security.get());
  // Forwards signal to signal, so a message goes out through the shell and can stay visible after
  // the screen and its controller are gone.
  connect(controller, &LoginController::notice, this, &AppShell::notice);
  return controller;
}

QrLoginDialogController* AppShell::createQrLoginDialogController(QObject* sheet) {
  // The controller takes the provider by reference, so without one there is nothing to build and
  // the caller gets null.
  if (!m_auth) return nullptr;
  return new QrLoginDialogController(*m_auth, QrLoginDialogController::cameraScanners(), Clock::current(), sheet);
}

QrScannerController* AppShell::createQrScannerController(QObject* screen) {
  if (!m_auth) return nullptr;
  auto* controller = new QrScannerController(*m_auth, QrScannerController::cameraScanner(), screen);
  connect(controller, &QrScannerController::closeScreen, this, [this] { m_navigator.pop(); });
  return controller;
}

ForgotPasswordController* AppShell::createForgotPasswordController(QObject* screen) {
  auto* controller = new ForgotPasswordController(screen);
  controller->setAuth(m_auth.get());
  controller->setNavigator(&m_navigator);
  // Looked up on each call, so a service registered after the shell was built is found; null when
  // there is none.
  controller->setDeepLinks(serviceLocator.getIfRegistered<DeepLinkService>());
  connect(controller, &ForgotPasswordController::notice, this, &AppShell::notice);
  return controller;
}

std::unique_ptr<ShellHomeActions> AppShell::createHomeActions() {
  // Yields null for a part no feature supplied, and ShellHomeActions receives that null as it is.
  const auto part = [this](const char* name) { return featurePart(QString::fromLatin1(name)); };
  return std::make_unique<ShellHomeActions>(
      m_auth.get(), m_navigator, m_navigation, [this](const QString& message) { showError(message); },
      ShellHomeActions::Parts{part(ShellHomeActions::kAdsPart), part(ShellHomeActions::kWalletPart),
                              m_userSettings.get(), part(ShellHomeActions::kCreditPart)});
}

HomeController* AppShell::createHomeController(QObject* screen) {
  // All three are checked before anything is allocated, so the early return leaves nothing behind.
  if (!serviceLocator.isRegistered<ConnectionProvider>() || !serviceLocator.isRegistered<ServerProvider>() ||
      !serviceLocator.isRegistered<ConnectionSettingsProvider>()) {
    return nullptr;
  }
  ConnectionProvider& engine = serviceLocator.get<ConnectionProvider>();
  // The checker captures the registered provider and not the controller, so it does not depend on
  // this screen staying open.
  m_language.setConnectionChecker([&engine] { return engine.state() == ConnectionState::connected; });
  auto* connection = new ProviderHomeConnection(engine);
  // Ownership leaves the unique_ptr here and passes to the controller through setParent() below.
  // The two helpers start without a parent because the controller's constructor needs them first.
  ShellHomeActions* actions = createHomeActions().release();
  auto* controller = new HomeController(*connection, serviceLocator.get<ServerProvider>(),
                                        serviceLocator.get<ConnectionSettingsProvider>(), *actions, Clock::current(),
                                        screen);
  // The controller goes first on the way out, then the two it reads.
  connection->setParent(controller);
  // QObject deletes children in its base destructor, after the controller's own destructor and
  // members are done. Closing the screen therefore destroys the controller first and the helpers
  // it refers to afterwards.
  actions->setParent(controller);
  connect(qGuiApp, &QGuiApplication::applicationStateChanged, controller, &HomeController::applicationStateChanged);
  return controller;
}

HomeOnboarding* AppShell::createHomeOnboarding(QObject* screen) {
  // The cast gives null when the screen is not a QQuickItem, and the QPointer turns null when the
  // item is destroyed. In both cases the check below answers true, and pageInFront() is asked only
  // about a live item.
  const QPointer<QQuickItem> page(qobject_cast<QQuickItem*>(screen));
  return new HomeOnboarding(
      m_coachmarks, PreferencesStore::instance(), [page] { return !page || pageInFront(*page); }, Clock::current(),
      screen);
}

MainShellController* AppShell::createMainShellController(QObject* screen) {
  // Unlike the home page, the main shell is built even when providers or parts are missing; the
  // null pointers are passed on to the actions object.
  auto* actions = new LocatorMainShellActions(serviceLocator.getIfRegistered<ServerProvider>(),
                                              serviceLocator.getIfRegistered<ConnectionProvider>(),
                                              featurePart(QString::fromLatin1(LocatorMainShellActions::kAssistantPart)),
                                              featurePart(QString::fromLatin1(ShellHomeActions::kAdsPart)));
  auto* controller = new MainShellController(m_navigation, *actions, screen);
  actions->setParent(controller);
  connect(qGuiApp, &QGuiApplication::applicationStateChanged, controller,
          &MainShellController::applicationStateChanged);
  return controller;
}

void AppShell::leavePage() {
  // pop() reports false when there was no page to go back from, and then the home page is the way
  // out.
  if (!m_navigator.pop()) goHome();
}

void AppShell::goHome() {
  // Selects the home tab inside the main shell; the loop below handles the route stack, which is
  // separate state.
  m_navigation.goToHome();
  const QString home = QStringLiteral("/home");
  // The route is compared before popping, so the home page itself stays. With /home, /a, /b on the
  // stack it pops twice and stops. With /a, /b it runs out of pages to pop, and the line after the
  // loop replaces the stack with /home.
  while (m_navigator.currentRoute() != home && m_navigator.pop()) {
  }
  if (m_navigator.currentRoute() != home) m_navigator.pushNamedAndClear(home);
}

// Built on first use, then the same object is returned, so every caller works on one toggle state.
// The settings provider must be registered by then; createConnectionSettingsController() checks
// that before calling.
KillSwitchToggle* AppShell::killSwitchToggle() {
  if (!m_killSwitchToggle) {
    m_serviceKillSwitch = std::make_unique<ChannelKillSwitch>();
    m_killSwitchToggle =
        std::make_unique<KillSwitchToggle>(*m_serviceKillSwitch, serviceLocator.get<ConnectionSettingsProvider>());
  }
  return m_killSwitchToggle.get();
}

ServerListController* AppShell::createServerListController(QObject* screen) {
  auto* connection = serviceLocator.getIfRegistered<ConnectionProvider>();
  auto* servers = serviceLocator.getIfRegistered<ServerProvider>();
  auto* settings = serviceLocator.getIfRegistered<ConnectionSettingsProvider>();
  // The session is not part of this check: m_auth may be null and is passed on as a pointer.
  if (!connection || !servers || !settings) return nullptr;
  auto* actions = new ShellServerListActions(
      *connection, m_auth.get(), [this] { goHome(); }, [this](const QString& message) { showError(message); });
  auto* controller = new ServerListController(*servers, *settings, *actions, screen);
  actions->setParent(controller);
  return controller;
}

ConnectionSettingsController* AppShell::createConnectionSettingsController(QObject* screen) {
  auto* connection = serviceLocator.getIfRegistered<ConnectionProvider>();
  auto* servers = serviceLocator.getIfRegistered<ServerProvider>();
  auto* settings = serviceLocator.getIfRegistered<ConnectionSettingsProvider>();
  auto* failover = serviceLocator.getIfRegistered<FailoverService>();
  if (!connection || !servers || !settings || !failover) return nullptr;
  // Leaving from here goes back one page, whereas the server list's actions go all the way home.
  auto* actions = new ShellConnectionSettingsActions(
      *connection, m_auth.get(), [this] { leavePage(); }, [this](const QString& message) { showError(message); });
  auto* controller =
      new ConnectionSettingsController(*settings, *servers, *failover, *killSwitchToggle(), *actions, screen);
  actions->setParent(controller);
  // The provider outlives the screen; with the controller as receiver, Qt drops the connection
  // when the controller is destroyed.
  connect(connection, &ConnectionProvider::changed, controller, &ConnectionSettingsController::connectionChanged);
  return controller;
}

ConnectionSheets* AppShell::createConnectionSheets(QObject* screen) {
  auto* settings = serviceLocator.getIfRegistered<ConnectionSettingsProvider>();
  auto* failover = serviceLocator.getIfRegistered<FailoverService>();
  if (!settings || !failover) return nullptr;
  // The hints function is handed over uncalled, so opening the sheets makes no request by itself.
  return new ConnectionSheets(*settings, *failover, PreferencesStore::instance(), hintsFromBackend, screen);
}

BridgeSettingsController* AppShell::createBridgeSettingsController(QObject* screen) {
  auto* bridges = serviceLocator.getIfRegistered<BridgeProvider>();
  if (!bridges) return nullptr;
  return new BridgeSettingsController(*bridges, [this] { leavePage(); }, screen);
}

QObject* AppShell::createBridgeHelpContent(QObject* screen) { return new BridgeHelpContent(screen); }

}  // namespace brelmx
