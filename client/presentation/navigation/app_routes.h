#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariant>
#include <QVariantMap>
#include <stdexcept>

namespace brelmx {

// Why a navigation request opened no page: a name no route has, or an argument of the wrong
// type for a route that builds its screen from one.
class RouteError : public std::runtime_error {
 public:
  enum class Kind { unknownRoute, argumentType };

  RouteError(Kind kind, const QString& message) : std::runtime_error(message.toStdString()), m_kind(kind) {}

  Kind kind() const { return m_kind; }
  QString message() const { return QString::fromStdString(what()); }

 private:
  Kind m_kind;
};

// The page a route opens: the screen (its class name), the QML file that shows it and the
// initial properties the screen is built with.
struct RoutePage {
  QString route;
  QString screen;
  QUrl source;
  QVariantMap arguments;
};

// The app's named routes: a fixed table of names that open a screen without an argument (one
// reads its own), and names whose screens are built from the argument that comes along.
class AppRoutes {
 public:
  AppRoutes() = delete;

  // The sign-in screen, where every signed-out path ends.
  static inline const QString kLogin = QStringLiteral("/login");

  // Names are compared exactly, letter case included. Throws RouteError when the name opens
  // nothing or a generated route's argument is missing or of another type.
  static RoutePage resolve(const QString& route, const QVariant& argument = {});
  // Every route's name, the fixed ones first, in the table's order.
  static QStringList names();
  // The screen's QML file in the app's module.
  static QUrl screenSource(const char* qmlFile);
};

}  // namespace brelmx
