#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

#include "core/utils/logger.h"
#include "presentation/navigation/shell_session.h"
#include "presentation/screens/home/home_actions.h"

namespace brelmx {

class AppNavigator;
class AuthProvider;
class NavigationProvider;
class UserSettingsProvider;

// The home page's reach in the running program: the signed-in session, the root routes, the
// main shell's pages, the window's snackbar, the account's state and the rewarded ads. The
// features' root-view parts are called by name: the ads with "homeStarted" and
// "forceRefreshAdState", the wallet and the credit state with "homeStarted"; a part that is
// missing (a failed start-up) is left out.
class ShellHomeActions final : public QObject, public HomeActions {
  Q_OBJECT

 public:
  using ShowError = std::function<void(const QString&)>;
  // The root-view parts, by the names their features join under.
  static constexpr const char* kAdsPart = "Ads";
  static constexpr const char* kWalletPart = "Ledger";
  static constexpr const char* kCreditPart = "Usage";

  // Each none unless given (no member initialisers: GCC 12 refuses `= {}` for such a nested type).
  struct Parts {
    QObject* ads;
    QObject* wallet;
    UserSettingsProvider* userSettings;
    QObject* credits;
  };

  ShellHomeActions(AuthProvider* auth, AppNavigator& navigator, NavigationProvider& pages, ShowError showError,
                   Parts parts = {}, QObject* parent = nullptr);

  std::optional<QString> authToken() const override { return m_session.authToken(); }
  std::optional<QString> userId() const override { return m_session.userId(); }
  void openRoute(const QString& route) override;
  void goToBrelmMesh() override;
  void showError(const QString& message) override { m_showError(message); }
  void loadAccountState() override;
  void handOverToAds() override { callPart(m_ads, "homeStarted"); }
  void refreshAdState() override { callPart(m_ads, "forceRefreshAdState"); }

 private:
  void callPart(const QPointer<QObject>& part, const char* method);

  ShellSession m_session;
  AppNavigator& m_navigator;
  NavigationProvider& m_pages;
  ShowError m_showError;
  QPointer<QObject> m_ads;
  QPointer<QObject> m_wallet;
  QPointer<UserSettingsProvider> m_userSettings;
  QPointer<QObject> m_credits;
  Logger m_log{QStringLiteral("HomeScreen")};
};

}  // namespace brelmx
