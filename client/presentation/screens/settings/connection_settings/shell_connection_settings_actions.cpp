/*
 * Answers the connection settings page from the shared connection engine: it narrows the engine's
 * states to the page's three phases and passes commands straight through, while the session and
 * two callbacks serve the rest.
 */
#include "presentation/screens/settings/connection_settings/shell_connection_settings_actions.h"

namespace brelmx {

// Both callbacks are later called without a check, so neither may be empty.
ShellConnectionSettingsActions::ShellConnectionSettingsActions(ConnectionProvider& connection,
                                                               const AuthProvider* auth, Back back,
                                                               ShowError showError, QObject* parent)
    : QObject(parent),
      EngineConnectRoads(connection),
      m_session(auth),
      m_back(std::move(back)),
      m_showError(std::move(showError)) {}

// The three in-between states all give busy; error gives idle, just as disconnected does.
ConnectionSettingsActions::Phase ShellConnectionSettingsActions::phase() const {
  switch (m_connection.state()) {
    case ConnectionState::connected:
      return Phase::connected;
    case ConnectionState::connecting:
    case ConnectionState::reconnecting:
    case ConnectionState::disconnecting:
      return Phase::busy;
    case ConnectionState::disconnected:
    case ConnectionState::error:
      break;
  }
  return Phase::idle;
}

// Empty while the engine has no current server.
QString ShellConnectionSettingsActions::currentServerName() const {
  const std::optional<BrelmXServer>& server = m_connection.currentServer();
  return server ? server->name : QString();
}

void ShellConnectionSettingsActions::setCachedKillSwitch(bool enabled) { m_connection.cacheKillSwitch(enabled); }

QCoro::Task<void> ShellConnectionSettingsActions::disconnect() { co_await m_connection.disconnect(); }

}  // namespace brelmx
