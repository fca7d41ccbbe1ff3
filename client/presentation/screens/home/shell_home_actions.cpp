#include "presentation/screens/home/shell_home_actions.h"

#include "presentation/navigation/app_navigator.h"
#include "presentation/providers/auth_provider.h"

namespace brelmx {

ShellHomeActions::ShellHomeActions(AuthProvider* auth, AppNavigator& navigator, ShowError showError, QObject* parent)
    : QObject(parent), m_auth(auth), m_navigator(navigator), m_showError(std::move(showError)) {}

std::optional<QString> ShellHomeActions::authToken() const {
  return m_auth ? m_auth->authToken() : std::nullopt;
}

std::optional<QString> ShellHomeActions::userId() const {
  if (!m_auth || !m_auth->user()) return std::nullopt;
  return m_auth->user()->id;
}

// The navigator refuses a route it does not know.
void ShellHomeActions::openRoute(const QString& route) { m_navigator.pushNamed(route); }

void ShellHomeActions::goToBrelmMesh() {
  // The main shell's pages are not built yet: the server list has no page to show.
  m_log.info(QStringLiteral("Mesh page requested; the main shell has no mesh page yet"));
}

}  // namespace brelmx
