#include "presentation/navigation/app_navigator.h"

namespace brelmx {

void AppNavigator::pushNamed(const QString& route) {
  m_routes.append(route);
  emit routesChanged();
}

void AppNavigator::pushNamedAndClear(const QString& route) {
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
