#pragma once

#include <QObject>
#include <functional>

#include "presentation/navigation/shell_session.h"
#include "presentation/screens/servers/engine_connect_roads.h"
#include "presentation/screens/settings/connection_settings/connection_settings_actions.h"

namespace brelmx {

class AuthProvider;

// The connection settings page's reach in the running program: the one connection engine, the
// signed-in session, the way off the page and the window's snackbar.
class ShellConnectionSettingsActions final : public QObject, public EngineConnectRoads<ConnectionSettingsActions> {
  Q_OBJECT

 public:
  // The connect road, not QObject's signal connections.
  using EngineConnectRoads<ConnectionSettingsActions>::connect;
  using Back = std::function<void()>;
  using ShowError = std::function<void(const QString&)>;
  ShellConnectionSettingsActions(ConnectionProvider& connection, const AuthProvider* auth, Back back,
                                 ShowError showError, QObject* parent = nullptr);

  Phase phase() const override;
  QString currentServerName() const override;
  std::optional<QString> authToken() const override { return m_session.authToken(); }
  std::optional<QString> userId() const override { return m_session.userId(); }
  void setCachedKillSwitch(bool enabled) override;
  void showError(const QString& message) override { m_showError(message); }
  void back() override { m_back(); }
  QCoro::Task<void> disconnect() override;

 private:
  ShellSession m_session;
  Back m_back;
  ShowError m_showError;
};

}  // namespace brelmx
