#include "presentation/navigation/app_routes.h"

namespace brelmx {

namespace {

struct Route {
  const char* name;
  const char* screen;
};

// Screens of other areas add their line here as they are built.
constexpr Route kRoutes[] = {
    {"/login", "qrc:/qt/qml/BrelmX/LoginScreen.qml"},
    {"/home", "qrc:/qt/qml/BrelmX/HomeScreen.qml"},
};

}  // namespace

bool AppRoutes::has(const QString& route) { return !screenFor(route).isEmpty(); }

QUrl AppRoutes::screenFor(const QString& route) {
  for (const Route& r : kRoutes) {
    if (route == QLatin1String(r.name)) return QUrl(QString::fromLatin1(r.screen));
  }
  return {};
}

}  // namespace brelmx
