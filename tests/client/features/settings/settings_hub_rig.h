/*
 * Assembles a complete settings hub for tests: real providers and controller, a test server for
 * accounts and user settings, and a fake VPN host registered in the process-wide channel registry.
 * Building it registers the host, creates the providers in dependency order, finishes the
 * connection provider's init() and only then constructs the hub. Tests act on the hub or the
 * providers and read the results from hostCalls(), snackbars and the public members. Because the
 * registry is shared, the destructor clears its handlers.
 */
#pragma once

#include <QStringList>
#include <QTemporaryDir>
#include <memory>

#include "../../accounts/devserver_sign_in_stack.h"
#include "../../engine/fake_vpn_host.h"
#include "../../servers/loopback_fixtures.h"
#include "core/services/network_analyzer.h"
#include "core/services/preferences_store.h"
#include "features/settings/screens/settings_hub_controller.h"
#include "host/channel_registry.h"
#include "host/vpn_channel_names.h"
#include "presentation/navigation/app_navigator.h"
#include "presentation/navigation/navigator_key.h"
#include "presentation/providers/auth_provider.h"
#include "presentation/providers/connection_settings_provider.h"
#include "presentation/providers/language_provider.h"
#include "presentation/providers/navigation_provider.h"
#include "presentation/providers/theme_provider.h"
#include "presentation/providers/user_settings_provider.h"
#include "presentation/screens/settings/connection_settings/channel_kill_switch.h"
#include "presentation/screens/settings/connection_settings/kill_switch_toggle.h"
#include "qml_view_harness.h"
#include "task_runner.h"

namespace brelmx::testing {

// The settings hub over the real providers, a devserver of its own (sign-in and the user's
// settings) and a recording fake of the host's VPN channel, which answers every switch.
struct SettingsHubRig {
  // The signal is connected in the body because snackbars is declared after hub and exists only by
  // then.
  explicit SettingsHubRig(bool embedded = false) : hub(parts(), embedded) {
    QObject::connect(&hub, &SettingsHubController::snackbar,
                     [this](const QString& message, const QString& type, int ms) {
                       snackbars << QStringLiteral("%1 %2 %3").arg(type, message).arg(ms);
                     });
  }
  ~SettingsHubRig() { ChannelRegistry::instance().clearHandlers(); }

  // The host's calls, each as "method {enabled}".
  QStringList hostCalls() const {
    // The argument is read from the "enabled" entry of the call's map, so a true becomes
    // "setKillSwitch true". A call without that entry leaves only the method name and a space.
    QStringList calls;
    for (const FakeVpnHost::Call& call : host->calls) {
      calls << call.method + QLatin1Char(' ') + call.arguments.toMap().value(QStringLiteral("enabled")).toString();
    }
    return calls;
  }
  // Shows a settings screen of the feature's module as the window holds it, under the sheet and
  // snackbar host of ScreenFrame.qml; returns the harness's error text.
  static QString show(QmlViewHarness& harness, const char* file, const QVariantMap& properties = {}) {
    // Initial properties apply when the root object is created, so they must be set before show()
    // loads the frame.
    harness.view().setInitialProperties(
        {{QStringLiteral("screen"), QUrl(QStringLiteral("qrc:/qt/qml/BrelmX/Settings/") + QLatin1String(file))},
         {QStringLiteral("screenProperties"), properties}});
    return harness.show(QUrl::fromLocalFile(QStringLiteral(BRELMX_SETTINGS_TEST_DIR "/ScreenFrame.qml")), QSize(420, 900));
  }
  // QML receives a plain pointer to the hub, so the rig must outlive the view that shows it.
  QString showHub(QmlViewHarness& harness) {
    return show(harness, "SettingsScreen.qml", {{QStringLiteral("controller"), QVariant::fromValue(&hub)}});
  }
  void signIn() { QVERIFY(runToEnd(auth.login(QStringLiteral("demo@brelm.test"), QStringLiteral("demo-password")))); }

  // The order of these members matters: each is built from ones above it, and destruction runs in
  // reverse. The host comes first so that its handler is registered before anything can call the
  // channel.
  std::shared_ptr<FakeVpnHost> host = registeredHost();
  DevserverSignInStack stack{brelmvpn::devtest::DevserverProcess::Options{false, {}, {}}};
  FakeConnectivityMonitor monitor;
  NetworkAnalyzer analyzer{monitor, NetworkEndpoints{}};
  ConnectionSettingsProvider connection{analyzer};
  ChannelKillSwitch service;
  KillSwitchToggle toggle{service, connection};
  ThemeProvider theme{[] { return true; }};
  LanguageProvider language;
  NavigationProvider navigation;
  AppNavigator navigator;
  NavigatorKey key;
  AuthProvider auth{stack.repository, stack.tokens, key};
  UserSettingsProvider userSettings{stack.client};
  SettingsHubController hub;
  QStringList snackbars;

 private:
  // Static because it runs before the other members exist. Both switches answer true by default,
  // so a test scripts only the refusals and failures it needs.
  static std::shared_ptr<FakeVpnHost> registeredHost() {
    auto fake = std::make_shared<FakeVpnHost>(Clock::current());
    fake->answers.insert(QStringLiteral("setKillSwitch"), true);
    fake->answers.insert(QStringLiteral("setSmartConnect"), true);
    ChannelRegistry::instance().setMethodHandler(QString::fromLatin1(vpn_channels::kMethods), fake);
    return fake;
  }
  // Called from the initialiser of hub, so it may use only members declared above hub. Running
  // init() to its end here gives the hub a connection provider that has finished initialising.
  SettingsHubController::Parts parts() {
    runToEnd(asBool(connection.init()));
    return SettingsHubController::Parts{connection, toggle,    theme, language,
                                        navigation, navigator, &auth, &userSettings};
  }
};

}  // namespace brelmx::testing
