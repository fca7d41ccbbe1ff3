#pragma once

#include <QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <QVariantList>

#include "core/utils/lifetime.h"
#include "core/utils/logger.h"
#include "data/models/user_settings.h"
#include "presentation/localization/screen_language.h"

namespace brelmx {

class AppNavigator;
class AuthProvider;
class ConnectionSettingsProvider;
class KillSwitchToggle;
class LanguageProvider;
class NavigationProvider;
class ThemeProvider;
class UserSettingsProvider;

// Every decision of the settings hub: the three connection switches (sent to the service as
// well as stored), the auto-claim choice, the theme and language pickers' entries, the links
// and sign-out. The switches show what the hub read when it opened and what it set since.
class SettingsHubController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by SettingsFeature")
  Q_PROPERTY(QString language READ language WRITE setLanguage NOTIFY changed)
  Q_PROPERTY(bool embedded READ embedded CONSTANT)
  Q_PROPERTY(bool autoConnect READ autoConnect NOTIFY changed)
  Q_PROPERTY(bool killSwitch READ killSwitch NOTIFY changed)
  // On, but the service keeps it for the next connect: it knows no server yet.
  Q_PROPERTY(bool smartConnect READ smartConnect NOTIFY changed)
  Q_PROPERTY(QString profileSubtitle READ profileSubtitle NOTIFY changed)
  Q_PROPERTY(QString killSwitchSubtitle READ killSwitchSubtitle NOTIFY changed)
  Q_PROPERTY(QString smartConnectSubtitle READ smartConnectSubtitle NOTIFY changed)
  Q_PROPERTY(QString themeSubtitle READ themeSubtitle NOTIFY changed)
  Q_PROPERTY(QString languageSubtitle READ languageSubtitle NOTIFY changed)
  Q_PROPERTY(bool autoClaimToWallet READ autoClaimToWallet NOTIFY changed)
  Q_PROPERTY(bool autoClaimUpdating READ autoClaimUpdating NOTIFY changed)
  Q_PROPERTY(QString autoClaimStatus READ autoClaimStatus NOTIFY changed)
  Q_PROPERTY(QString autoClaimLabel READ autoClaimLabel NOTIFY changed)
  // {title, selected} per choice: Off, To Wallet.
  Q_PROPERTY(QVariantList autoClaimChoices READ autoClaimChoices NOTIFY changed)
  // {title, subtitle, selected} per theme mode: system, light, dark.
  Q_PROPERTY(QVariantList themeChoices READ themeChoices NOTIFY changed)
  // {title, subtitle, icon, selected}: the automatic choice, then the 21 languages.
  Q_PROPERTY(QVariantList languageChoices READ languageChoices NOTIFY changed)

 public:
  // What the hub reads and drives; the providers outlive it. Without a user-settings provider
  // (no backend) the auto-claim row stays at its default and a change fails.
  struct Parts {
    ConnectionSettingsProvider& connection;
    KillSwitchToggle& killSwitch;
    ThemeProvider& theme;
    LanguageProvider& language;
    NavigationProvider& navigation;
    AppNavigator& navigator;
    AuthProvider* auth = nullptr;
    UserSettingsProvider* userSettings = nullptr;
  };

  // `embedded`: the main shell's page, which nothing can pop.
  SettingsHubController(Parts parts, bool embedded, QObject* parent = nullptr);
  ~SettingsHubController() override;

  QString language() const { return m_language.name(); }
  void setLanguage(const QString& language);
  bool embedded() const { return m_embedded; }
  bool autoConnect() const { return m_autoConnect; }
  bool killSwitch() const { return m_killSwitch; }
  // Smart Connect is the automatic protocol: one value with the protocol the home page shows.
  bool smartConnect() const;
  QString profileSubtitle() const;
  QString killSwitchSubtitle() const;
  QString smartConnectSubtitle() const;
  QString themeSubtitle() const;
  QString languageSubtitle() const;
  bool autoClaimToWallet() const { return m_autoClaim == AutoClaimType::toWallet; }
  bool autoClaimUpdating() const { return m_autoClaimUpdating; }
  QString autoClaimStatus() const;
  QString autoClaimLabel() const;
  QVariantList autoClaimChoices() const;
  QVariantList themeChoices() const;
  QVariantList languageChoices() const;

  // Reads the flags, sends the Smart Connect and kill-switch flags to the service again, in
  // that order, and loads the auto-claim choice. The view starts it once.
  QCoro::Task<void> load();
  QCoro::Task<void> switchKillSwitch(bool enabled);
  QCoro::Task<void> switchSmartConnect(bool enabled);
  QCoro::Task<void> changeAutoClaim(AutoClaimType type);
  // Index 0 is the automatic choice, then the language list's order.
  QCoro::Task<void> pickLanguage(int index);
  // After the user confirmed: signs out and leaves "/login" as the only route.
  QCoro::Task<void> signOut();

  Q_INVOKABLE void start() { load(); }
  Q_INVOKABLE void setAutoConnect(bool enabled);
  Q_INVOKABLE void setKillSwitch(bool enabled) { switchKillSwitch(enabled); }
  Q_INVOKABLE void setSmartConnect(bool enabled) { switchSmartConnect(enabled); }
  // 0 Off, 1 To Wallet; the current choice again changes nothing.
  Q_INVOKABLE void chooseAutoClaim(int index);
  Q_INVOKABLE void chooseTheme(int index);
  Q_INVOKABLE void chooseLanguage(int index) { pickLanguage(index); }
  Q_INVOKABLE void logout() { signOut(); }
  Q_INVOKABLE void openRoute(const QString& route);
  // "/profile" on the given tab (0 profile, 2 devices, 3 security).
  Q_INVOKABLE void openProfile(int tab);
  // 0 balance, 1 staking, 2 rewards: the shell's wallet page, popping the hub first when it is a route.
  Q_INVOKABLE void openWallet(int page);
  Q_INVOKABLE void back();

 signals:
  void changed();
  // "success", "error" or "info", with the time it shows.
  void snackbar(const QString& message, const QString& type, int durationMs);
  // A language choice is done: its sheet closes.
  void languageSheetDone();

 private:
  QCoro::Task<void> loadSmartConnect();
  QCoro::Task<void> loadKillSwitch();
  QCoro::Task<void> loadAutoClaim();
  QString autoClaimMessage(AutoClaimType type) const;

  Parts m_parts;
  bool m_embedded;
  ScreenLanguage m_language;
  bool m_autoConnect = false;
  bool m_killSwitch = false;
  AutoClaimType m_autoClaim = AutoClaimType::disabled;
  bool m_autoClaimUpdating = false;
  Logger m_log{QStringLiteral("SettingsHub")};
  Lifetime m_lifetime;
};

}  // namespace brelmx
