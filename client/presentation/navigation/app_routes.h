#pragma once

#include <QString>
#include <QUrl>

namespace brelmx {

// The app's named routes and the QML screen each one builds.
class AppRoutes {
 public:
  AppRoutes() = delete;

  static bool has(const QString& route);
  // Empty for an unknown route.
  static QUrl screenFor(const QString& route);
};

}  // namespace brelmx
