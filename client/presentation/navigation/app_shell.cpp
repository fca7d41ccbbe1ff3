#include "presentation/navigation/app_shell.h"

#include <QGuiApplication>

#include "core/di/service_locator.h"
#include "core/services/deep_link_service.h"
#include "core/services/network_analyzer.h"
#include "core/services/token_service.h"
#include "data/api/rest/geo_api.h"
#include "data/repositories/auth_repository.h"
#include "presentation/navigation/auth_gate.h"
#include "presentation/navigation/deep_link_sign_in.h"
#include "presentation/navigation/navigator_key.h"
#include "presentation/providers/auth_provider.h"
#include "presentation/providers/user_settings_provider.h"
#include "presentation/screens/auth/forgot_password_controller.h"
#include "presentation/screens/auth/login_controller.h"
#include "presentation/screens/auth/qr_login_dialog_controller.h"
#include "presentation/screens/auth/qr_scanner_controller.h"
#include "presentation/providers/connection_settings_provider.h"
#include "presentation/providers/server_provider.h"
#include "presentation/screens/home/home_controller.h"
#include "presentation/screens/home/provider_home_connection.h"
#include "presentation/screens/home/shell_home_actions.h"
#include "presentation/screens/main_shell/locator_main_shell_actions.h"
#include "presentation/screens/main_shell/main_shell_controller.h"

namespace brelmx {

namespace {

template <typename T>
T* registered() {
  return serviceLocator.isRegistered<T>() ? &serviceLocator.get<T>() : nullptr;
}

// The user's country: the backend's answer first, then the public geo-IP sources.
LanguageProvider::Sources languageSources(GeoApi* geo) {
  LanguageProvider::Sources sources;
  if (geo) sources.backendCountry = [geo] { return geo->myCountryCode(); };
  if (NetworkAnalyzer* analyzer = registered<NetworkAnalyzer>()) {
    sources.ipCountry = [analyzer] { return analyzer->getCountryFromIP(); };
  }
  return sources;
}

}  // namespace

AppShell::AppShell(Services services, NavigatorKey& navigatorKey, QObject* parent)
    : QObject(parent),
      m_navigatorKey(navigatorKey),
      m_geo(services.client ? std::make_unique<GeoApi>(*services.client, Clock::current()) : nullptr),
      m_language(languageSources(m_geo.get())) {
  m_navigatorKey.attach(&m_navigator);
  if (services.client) m_userSettings = std::make_unique<UserSettingsProvider>(*services.client);
  if (services.repository && services.tokens) {
    m_auth = std::make_unique<AuthProvider>(*services.repository, *services.tokens, m_navigatorKey);
    m_gate = std::make_unique<AuthGate>(*m_auth, m_navigator);
  } else {
    m_navigator.pushNamedAndClear(QStringLiteral("/login"));
  }
}

AppShell::~AppShell() {
  m_navigatorKey.attach(nullptr);
  // The gate and the links watch the provider: they go first.
  m_deepLinks.reset();
  m_gate.reset();
  m_auth.reset();
}

std::unique_ptr<AppShell> AppShell::fromServiceLocator() {
  return std::make_unique<AppShell>(
      Services{registered<AuthRepository>(), registered<TokenService>(), registered<RestApiClient>()},
      notificationNavigatorKey());
}

void AppShell::start() {
  if (!m_gate) return;
  m_gate->start();
  // The links are looked up now: whoever registers them may do so after building the shell.
  DeepLinkService* links = registered<DeepLinkService>();
  if (!links || m_deepLinks) return;
  m_deepLinks = std::make_unique<DeepLinkSignIn>(*links, *m_auth, [this] { return m_language.code(); });
  connect(m_deepLinks.get(), &DeepLinkSignIn::failed, this, [this](const QString& text) { emit snackbar(text, true); });
  m_deepLinks->start();
}

QObject* AppShell::createLoginController(QObject* screen) {
  auto* controller = new LoginController(screen);
  controller->setAuth(m_auth.get());
  controller->setNavigator(&m_navigator);
  connect(controller, &LoginController::snackbar, this, &AppShell::snackbar);
  return controller;
}

QObject* AppShell::createQrLoginDialogController(QObject* sheet) {
  if (!m_auth) return nullptr;
  return new QrLoginDialogController(*m_auth, QrLoginDialogController::cameraScanners(), Clock::current(), sheet);
}

QObject* AppShell::createQrScannerController(QObject* screen) {
  if (!m_auth) return nullptr;
  auto* controller = new QrScannerController(*m_auth, QrScannerController::cameraScanner(), screen);
  connect(controller, &QrScannerController::closeScreen, this, [this] { m_navigator.pop(); });
  return controller;
}

QObject* AppShell::createForgotPasswordController(QObject* screen) {
  auto* controller = new ForgotPasswordController(screen);
  controller->setAuth(m_auth.get());
  controller->setNavigator(&m_navigator);
  controller->setDeepLinks(registered<DeepLinkService>());
  connect(controller, &ForgotPasswordController::snackbar, this, &AppShell::snackbar);
  return controller;
}

QObject* AppShell::createHomeController(QObject* screen) {
  if (!serviceLocator.isRegistered<ConnectionProvider>() || !serviceLocator.isRegistered<ServerProvider>() ||
      !serviceLocator.isRegistered<ConnectionSettingsProvider>()) {
    return nullptr;
  }
  ConnectionProvider& engine = serviceLocator.get<ConnectionProvider>();
  m_language.setConnectionChecker([&engine] { return engine.state() == ConnectionState::connected; });
  auto* connection = new ProviderHomeConnection(engine);
  auto* actions = new ShellHomeActions(m_auth.get(), m_navigator, m_navigation,
                                       [this](const QString& message) { emit snackbar(message, true); });
  auto* controller = new HomeController(*connection, serviceLocator.get<ServerProvider>(),
                                        serviceLocator.get<ConnectionSettingsProvider>(), *actions, Clock::current(),
                                        screen);
  // The controller goes first on the way out, then the two it reads.
  connection->setParent(controller);
  actions->setParent(controller);
  return controller;
}

QObject* AppShell::createMainShellController(QObject* screen) {
  auto* actions = new LocatorMainShellActions(registered<ServerProvider>(), registered<ConnectionProvider>());
  auto* controller = new MainShellController(m_navigation, *actions, screen);
  actions->setParent(controller);
  connect(qGuiApp, &QGuiApplication::applicationStateChanged, controller,
          &MainShellController::applicationStateChanged);
  return controller;
}

}  // namespace brelmx
