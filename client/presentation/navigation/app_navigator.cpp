/*
 * Keeps the stack of open pages. Each push resolves its route before the stack changes, because
 * resolve() may throw, and every change ends in routesChanged, on which the routes, the current
 * route and the page list are read again.
 */
#include "presentation/navigation/app_navigator.h"

namespace brelmx {

QStringList AppNavigator::routes() const {
  QStringList names;
  for (const Entry& entry : m_pages) names.append(entry.page.route);
  return names;
}

QVariantList AppNavigator::pages() const {
  QVariantList list;
  for (const Entry& entry : m_pages) {
    list.append(QVariantMap{{QStringLiteral("key"), entry.key},
                            {QStringLiteral("source"), entry.page.source},
                            {QStringLiteral("properties"), entry.page.arguments}});
  }
  return list;
}

void AppNavigator::pushNamed(const QString& route, const QVariant& argument) {
  m_pages.append(Entry{m_nextKey++, AppRoutes::resolve(route, argument)});
  emit routesChanged();
}

void AppNavigator::pushNamedAndClear(const QString& route, const QVariant& argument) {
  // A braced list is evaluated left to right, so a refused route still uses up a key; keys stay
  // unique but may skip numbers.
  Entry entry{m_nextKey++, AppRoutes::resolve(route, argument)};
  m_pages = {std::move(entry)};
  emit routesChanged();
}

void AppNavigator::pushReplacementNamed(const QString& route, const QVariant& argument) {
  Entry entry{m_nextKey++, AppRoutes::resolve(route, argument)};
  if (!m_pages.isEmpty()) m_pages.removeLast();
  m_pages.append(std::move(entry));
  emit routesChanged();
}

bool AppNavigator::pop() {
  if (m_popsRefused || m_pages.size() <= 1) return false;
  m_pages.removeLast();
  emit routesChanged();
  return true;
}

}  // namespace brelmx
