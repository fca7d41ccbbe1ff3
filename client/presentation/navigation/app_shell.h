#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <utility>
#include <vector>

#include "presentation/navigation/app_frame.h"
#include "presentation/navigation/app_navigator.h"
#include "presentation/navigation/auth_gate.h"
#include "presentation/navigation/page_wrapper.h"
#include "presentation/providers/auth_provider.h"
#include "presentation/providers/language_provider.h"
#include "presentation/providers/navigation_provider.h"
#include "presentation/providers/theme_provider.h"
#include "presentation/screens/auth/forgot_password_controller.h"
#include "presentation/screens/auth/login_controller.h"
#include "presentation/screens/auth/qr_login_dialog_controller.h"
#include "presentation/screens/auth/qr_scanner_controller.h"
#include "presentation/screens/home/home_controller.h"
#include "presentation/screens/home/home_onboarding.h"
#include "presentation/screens/main_shell/main_shell_controller.h"
#include "presentation/screens/servers/server_list_controller.h"
#include "presentation/screens/settings/bridge_settings/bridge_settings_controller.h"
#include "presentation/screens/settings/connection_settings/connection_settings_controller.h"
#include "presentation/screens/settings/connection_settings/sheets/connection_sheets.h"
#include "presentation/widgets/onboarding/onboarding_coachmarks.h"

namespace brelmx {

class AuthRepository;
class GeoApi;
class KillSwitchToggle;
class NavigatorKey;
class NotificationSignIn;
class RestApiClient;
class SecretStore;
class SecurityProvider;
class ServiceKillSwitch;
class TokenService;
class ShellHomeActions;
class UserSettingsProvider;

// What the root view provides to the whole view tree: the route stack, the sign-in state
// with its gate, the interface language, the main shell's page and the screens' controllers. Without a token store
// (a start-up that failed before it) the login screen still shows, but nothing signs in.
class AppShell : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the app")
  Q_PROPERTY(brelmx::AppNavigator* navigator READ navigator CONSTANT)
  Q_PROPERTY(brelmx::AuthProvider* auth READ auth CONSTANT)
  Q_PROPERTY(brelmx::AuthGate* gate READ gate CONSTANT)
  Q_PROPERTY(brelmx::AppFrame* frame READ frame CONSTANT)
  Q_PROPERTY(brelmx::LanguageProvider* language READ language CONSTANT)
  Q_PROPERTY(brelmx::NavigationProvider* navigation READ navigation CONSTANT)
  Q_PROPERTY(brelmx::PageWrapper* pageWrapper READ pageWrapper CONSTANT)
  Q_PROPERTY(brelmx::OnboardingCoachmarks* coachmarks READ coachmarks CONSTANT)
  Q_PROPERTY(brelmx::ThemeProvider* theme READ theme CONSTANT)

 public:
  // The registered services the view tree uses; any may be missing after a failed start-up.
  struct Services {
    AuthRepository* repository = nullptr;
    TokenService* tokens = nullptr;
    RestApiClient* client = nullptr;
    SecretStore* secrets = nullptr;
  };

  AppShell(Services services, NavigatorKey& navigatorKey, QObject* parent = nullptr);
  ~AppShell() override;

  // Over the service locator's token store and token lifecycle, as the program runs.
  static std::unique_ptr<AppShell> fromServiceLocator();

  AppNavigator* navigator() { return &m_navigator; }
  AuthProvider* auth() const { return m_auth.get(); }
  AuthGate* gate() const { return m_gate.get(); }
  AppFrame* frame() { return &m_frame; }
  LanguageProvider* language() { return &m_language; }
  NavigationProvider* navigation() { return &m_navigation; }
  PageWrapper* pageWrapper() const { return m_pageWrapper.get(); }
  OnboardingCoachmarks* coachmarks() { return &m_coachmarks; }
  ThemeProvider* theme() { return &m_theme; }
  UserSettingsProvider* userSettings() const { return m_userSettings.get(); }
  // None without a REST client or a secret store.
  SecurityProvider* security() const { return m_security.get(); }
  // The root-view part a feature joined with under that name; null when it made none.
  Q_INVOKABLE QObject* featurePart(const QString& name) const;
  // The one way to the window's snackbar: emits notice().
  void showNotice(const QString& message, const QString& kind) { emit notice(message, kind); }

  // After the first frame: checks the app's version, restores the stored session and starts
  // the deep links. Without a keyring it tells the user, once, that the session will not be
  // remembered.
  Q_INVOKABLE void start();
  // A login screen's own state, released with the screen.
  Q_INVOKABLE brelmx::LoginController* createLoginController(QObject* screen);
  // The password-reset screen's state; reset links reach it through the registered deep links.
  Q_INVOKABLE brelmx::ForgotPasswordController* createForgotPasswordController(QObject* screen);
  // The QR sign-in sheet's state over the camera; released with the sheet.
  Q_INVOKABLE brelmx::QrLoginDialogController* createQrLoginDialogController(QObject* sheet);
  // The QR scanner page's state; its back and done close the page.
  Q_INVOKABLE brelmx::QrScannerController* createQrScannerController(QObject* screen);
  // What the home page reaches in the running program, over this shell's session, pages,
  // settings and features' parts; the caller owns it.
  std::unique_ptr<ShellHomeActions> createHomeActions();
  // The home page's state over the registered connection, server and settings providers;
  // null when they are not registered.
  Q_INVOKABLE brelmx::HomeController* createHomeController(QObject* screen);
  // The home page's first-run coach marks, shown while the page's route is in front.
  Q_INVOKABLE brelmx::HomeOnboarding* createHomeOnboarding(QObject* screen);
  // The main shell's state over the shell's pages, the registered server list and connection;
  // it follows the window's lifecycle.
  Q_INVOKABLE brelmx::MainShellController* createMainShellController(QObject* screen);
  // The pages of servers, bridges and connection settings, each over the registered providers
  // it reads; null when one of them is not registered.
  Q_INVOKABLE brelmx::ServerListController* createServerListController(QObject* screen);
  Q_INVOKABLE brelmx::ConnectionSettingsController* createConnectionSettingsController(QObject* screen);
  Q_INVOKABLE brelmx::ConnectionSheets* createConnectionSheets(QObject* screen);
  Q_INVOKABLE brelmx::BridgeSettingsController* createBridgeSettingsController(QObject* screen);
  Q_INVOKABLE QObject* createBridgeHelpContent(QObject* screen);
  // Off the current page: back to the one below, or to the home page when none is.
  Q_INVOKABLE void leavePage();

 signals:
  // A message for the window's snackbar host, which outlives the screen that asked; `kind` is
  // how the host draws it: "success", "error", "warning" or "info".
  void notice(const QString& message, const QString& kind);

 private:
  // Back down the stack to the home page.
  void goHome();
  void showError(const QString& message) { showNotice(message, QStringLiteral("error")); }
  void startNotifications();
  // Shared by every page that switches the service's kill switch.
  KillSwitchToggle* killSwitchToggle();

  NavigatorKey& m_navigatorKey;
  AuthRepository* m_repository;
  AppNavigator m_navigator;
  std::unique_ptr<GeoApi> m_geo;
  LanguageProvider m_language;
  AppFrame m_frame{m_language};
  NavigationProvider m_navigation;
  ThemeProvider m_theme;
  std::unique_ptr<PageWrapper> m_pageWrapper;
  OnboardingCoachmarks m_coachmarks;
  std::unique_ptr<AuthProvider> m_auth;
  std::unique_ptr<AuthGate> m_gate;
  std::unique_ptr<NotificationSignIn> m_notifications;
  std::unique_ptr<UserSettingsProvider> m_userSettings;
  // The features' root-view parts by name, in the order they joined.
  std::vector<std::pair<QString, std::unique_ptr<QObject>>> m_featureParts;
  // The passkey offer's registrations after a sign-in.
  std::unique_ptr<SecurityProvider> m_security;
  std::unique_ptr<ServiceKillSwitch> m_serviceKillSwitch;
  std::unique_ptr<KillSwitchToggle> m_killSwitchToggle;
  // No keyring: the user hears once that the session ends with the app.
  bool m_secretsEndWithTheApp = false;
};

}  // namespace brelmx
