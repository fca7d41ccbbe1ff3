#pragma once

#include <QObject>
#include <functional>

#include "presentation/navigation/shell_session.h"
#include "presentation/screens/servers/engine_connect_roads.h"
#include "presentation/screens/servers/server_list_actions.h"

namespace brelmx {

class AuthProvider;

// A server card's reach in the running program: the signed-in session, the one connection
// engine, the way back to the home page and the window's snackbar.
class ShellServerListActions final : public QObject, public EngineConnectRoads<ServerListActions> {
  Q_OBJECT

 public:
  // The connect road, not QObject's signal connections.
  using EngineConnectRoads<ServerListActions>::connect;
  using GoToHome = std::function<void()>;
  using ShowError = std::function<void(const QString&)>;
  ShellServerListActions(ConnectionProvider& connection, const AuthProvider* auth, GoToHome goToHome,
                         ShowError showError, QObject* parent = nullptr);

  std::optional<QString> authToken() const override { return m_session.authToken(); }
  std::optional<QString> userId() const override { return m_session.userId(); }
  void goToHome() override { m_goToHome(); }
  void showError(const QString& message) override { m_showError(message); }

 private:
  ShellSession m_session;
  GoToHome m_goToHome;
  ShowError m_showError;
};

}  // namespace brelmx
