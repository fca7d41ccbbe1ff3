#include "presentation/screens/home/shell_home_actions.h"

#include "presentation/navigation/app_navigator.h"
#include "presentation/providers/navigation_provider.h"

namespace brelmx {

ShellHomeActions::ShellHomeActions(AuthProvider* auth, AppNavigator& navigator, NavigationProvider& pages,
                                   ShowError showError, QObject* parent)
    : QObject(parent), m_session(auth), m_navigator(navigator), m_pages(pages), m_showError(std::move(showError)) {}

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
