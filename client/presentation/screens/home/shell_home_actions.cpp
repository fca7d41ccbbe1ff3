#include "presentation/screens/home/shell_home_actions.h"

#include "presentation/navigation/app_navigator.h"
#include "presentation/providers/navigation_provider.h"

namespace brelmx {

ShellHomeActions::ShellHomeActions(AuthProvider* auth, AppNavigator& navigator, NavigationProvider& pages,
                                   ShowError showError, QObject* ads, QObject* parent)
    : QObject(parent),
      m_session(auth),
      m_navigator(navigator),
      m_pages(pages),
      m_showError(std::move(showError)),
      m_ads(ads) {}

// A tap never fails: a route that opens nothing leaves the page as it is.
void ShellHomeActions::openRoute(const QString& route) {
  try {
    m_navigator.pushNamed(route);
  } catch (const RouteError& error) {
    m_log.warning(error.message());
  }
}

void ShellHomeActions::goToBrelmMesh() { m_pages.goToBrelmMesh(); }

void ShellHomeActions::callAds(const char* method) {
  if (m_ads && QMetaObject::invokeMethod(m_ads, method)) return;
  m_log.debug(QStringLiteral("No rewarded ads to call %1 on").arg(QString::fromLatin1(method)));
}

}  // namespace brelmx
