/*
 * Lets code outside the view tree open a route by name, reporting a missing navigator or a
 * RouteError as an outcome, so callers need no try block.
 */
#include "presentation/navigation/navigator_key.h"

#include "presentation/navigation/app_routes.h"

namespace brelmx {

RouteOpener::Outcome NavigatorKey::openRoute(const QString& route) {
  AppNavigator* navigator = currentState();
  if (!navigator) return Outcome::noWindow;
  try {
    navigator->pushNamed(route);
  } catch (const RouteError&) {
    return Outcome::notOurs;
  }
  return Outcome::opened;
}

NavigatorKey& notificationNavigatorKey() {
  static NavigatorKey key;
  return key;
}

}  // namespace brelmx
