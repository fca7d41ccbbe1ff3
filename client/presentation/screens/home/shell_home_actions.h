#pragma once

#include <QObject>
#include <functional>

#include "core/utils/logger.h"
#include "presentation/navigation/shell_session.h"
#include "presentation/screens/home/home_actions.h"

namespace brelmx {

class AppNavigator;
class AuthProvider;
class NavigationProvider;

// The home page's reach in the running program: the signed-in session, the root routes, the
// main shell's pages and the window's snackbar.
class ShellHomeActions final : public QObject, public HomeActions {
  Q_OBJECT

 public:
  using ShowError = std::function<void(const QString&)>;
  ShellHomeActions(AuthProvider* auth, AppNavigator& navigator, NavigationProvider& pages, ShowError showError,
                   QObject* parent = nullptr);

  std::optional<QString> authToken() const override { return m_session.authToken(); }
  std::optional<QString> userId() const override { return m_session.userId(); }
  void openRoute(const QString& route) override;
  void goToBrelmMesh() override;
  void showError(const QString& message) override { m_showError(message); }

 private:
  ShellSession m_session;
  AppNavigator& m_navigator;
  NavigationProvider& m_pages;
  ShowError m_showError;
  Logger m_log{QStringLiteral("HomeScreen")};
};

}  // namespace brelmx
