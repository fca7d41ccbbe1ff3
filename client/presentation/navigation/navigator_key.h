#pragma once

#include <QPointer>

#include "core/services/route_opener.h"
#include "presentation/navigation/app_navigator.h"

namespace brelmx {

// Reaches the root navigator from outside the view tree: the root view attaches its navigator
// while it is shown; currentState() is nothing otherwise.
class NavigatorKey : public RouteOpener {
 public:
  AppNavigator* currentState() const { return m_navigator.data(); }
  void attach(AppNavigator* navigator) { m_navigator = navigator; }
  // Pushes the route onto the attached navigator.
  Outcome openRoute(const QString& route) override;

 private:
  QPointer<AppNavigator> m_navigator;
};

// The key of the app's root navigator, created on first use.
NavigatorKey& notificationNavigatorKey();

}  // namespace brelmx
