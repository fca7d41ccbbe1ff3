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

// The home page's reach in the running program: the signed-in session, the root routes, the
// main shell's pages, the window's snackbar and the rewarded ads (a root-view part with the
// invokables "homeStarted" and "forceRefreshAdState"; none after a failed start-up).
class ShellHomeActions final : public QObject, public HomeActions {
  Q_OBJECT

 public:
  using ShowError = std::function<void(const QString&)>;
  // The root-view part of the rewarded ads.
  static constexpr const char* kAdsPart = "Ads";

  ShellHomeActions(AuthProvider* auth, AppNavigator& navigator, NavigationProvider& pages, ShowError showError,
                   QObject* ads = nullptr, QObject* parent = nullptr);

  std::optional<QString> authToken() const override { return m_session.authToken(); }
  std::optional<QString> userId() const override { return m_session.userId(); }
  void openRoute(const QString& route) override;
  void goToBrelmMesh() override;
  void showError(const QString& message) override { m_showError(message); }
  void handOverToAds() override { callAds("homeStarted"); }
  void refreshAdState() override { callAds("forceRefreshAdState"); }

 private:
  void callAds(const char* method);

  ShellSession m_session;
  AppNavigator& m_navigator;
  NavigationProvider& m_pages;
  ShowError m_showError;
  QPointer<QObject> m_ads;
  Logger m_log{QStringLiteral("HomeScreen")};
};

}  // namespace brelmx
