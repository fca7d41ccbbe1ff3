#include "presentation/screens/home/shell_home_actions.h"

#include "presentation/navigation/app_navigator.h"
#include "presentation/providers/auth_provider.h"
#include "presentation/providers/navigation_provider.h"

namespace brelmx {

ShellHomeActions::ShellHomeActions(AuthProvider* auth, AppNavigator& navigator, NavigationProvider& pages,
                                   ShowError showError, QObject* parent)
    : QObject(parent), m_auth(auth), m_navigator(navigator), m_pages(pages), m_showError(std::move(showError)) {}

std::optional<QString> ShellHomeActions::authToken() const {
  return m_auth ? m_auth->authToken() : std::nullopt;
}

std::optional<QString> ShellHomeActions::userId() const {
  if (!m_auth || !m_auth->user()) return std::nullopt;
  return m_auth->user()->id;
}

// A tap never fails: a route that opens nothing leaves the page as it is.
void ShellHomeActions::openRoute(const QString& route) {
  try {
    m_navigator.pushNamed(route);
  } catch (const RouteError& error) {
    m_log.warning(error.message());
  }
}

void ShellHomeActions::goToBrelmMesh() { m_pages.goToBrelmMesh(); }

}  // namespace brelmx
