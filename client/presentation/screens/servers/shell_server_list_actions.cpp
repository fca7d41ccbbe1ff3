#include "presentation/screens/servers/shell_server_list_actions.h"

namespace brelmx {

ShellServerListActions::ShellServerListActions(ConnectionProvider& connection, const AuthProvider* auth,
                                               GoToHome goToHome, ShowError showError, QObject* parent)
    : QObject(parent),
      EngineConnectRoads(connection),
      m_session(auth),
      m_goToHome(std::move(goToHome)),
      m_showError(std::move(showError)) {}

}  // namespace brelmx
