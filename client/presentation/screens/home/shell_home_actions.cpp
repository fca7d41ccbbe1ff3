#include "presentation/screens/home/shell_home_actions.h"

#include "presentation/navigation/app_navigator.h"
#include "presentation/providers/navigation_provider.h"
#include "presentation/providers/user_settings_provider.h"

namespace brelmx {

ShellHomeActions::ShellHomeActions(AuthProvider* auth, AppNavigator& navigator, NavigationProvider& pages,
                                   ShowError showError, Parts parts, QObject* parent)
    : QObject(parent),
      m_session(auth),
      m_navigator(navigator),
      m_pages(pages),
      m_showError(std::move(showError)),
      m_ads(parts.ads),
      m_wallet(parts.wallet),
      m_userSettings(parts.userSettings),
      m_credits(parts.credits) {}

// A tap never fails: a route that opens nothing leaves the page as it is.
void ShellHomeActions::openRoute(const QString& route) {
  try {
    m_navigator.pushNamed(route);
  } catch (const RouteError& error) {
    m_log.warning(error.message());
  }
}

void ShellHomeActions::goToBrelmMesh() { m_pages.goToBrelmMesh(); }

void ShellHomeActions::loadAccountState() {
  callPart(m_wallet, "homeStarted");
  if (m_userSettings) m_userSettings->loadSettings();
  callPart(m_credits, "homeStarted");
}

void ShellHomeActions::callPart(const QPointer<QObject>& part, const char* method) {
  if (part && QMetaObject::invokeMethod(part, method)) return;
  m_log.debug(QStringLiteral("No root-view part to call %1 on").arg(QString::fromLatin1(method)));
}

}  // namespace brelmx
