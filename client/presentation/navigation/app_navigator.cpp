#include "presentation/navigation/app_navigator.h"

#include "presentation/navigation/app_routes.h"

namespace brelmx {

bool AppNavigator::known(const QString& route) const {
  if (AppRoutes::has(route)) return true;
  m_log.warning(QStringLiteral("No screen for the route %1").arg(route));
  return false;
}

QUrl AppNavigator::screenFor(const QString& route) const { return AppRoutes::screenFor(route); }

void AppNavigator::pushNamed(const QString& route) {
  if (!known(route)) return;
  m_routes.append(route);
  emit routesChanged();
}

void AppNavigator::pushNamedAndClear(const QString& route) {
  if (!known(route)) return;
  m_routes = QStringList{route};
  emit routesChanged();
}

bool AppNavigator::pop() {
  if (m_routes.size() <= 1) return false;
  m_routes.removeLast();
  emit routesChanged();
  return true;
}

}  // namespace brelmx
