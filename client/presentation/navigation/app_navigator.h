#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>

#include "core/utils/logger.h"

namespace brelmx {

// The root navigator's route stack, by route name; the QML root's StackView follows it.
// A route without a screen in AppRoutes is refused (logged, the stack stays).
class AppNavigator : public QObject {
  Q_OBJECT
  Q_PROPERTY(QStringList routes READ routes NOTIFY routesChanged)
  Q_PROPERTY(QString currentRoute READ currentRoute NOTIFY routesChanged)

 public:
  using QObject::QObject;

  QStringList routes() const { return m_routes; }
  QString currentRoute() const { return m_routes.isEmpty() ? QString() : m_routes.last(); }

  Q_INVOKABLE void pushNamed(const QString& route);
  // Pushes `route` and removes every route beneath it.
  Q_INVOKABLE void pushNamedAndClear(const QString& route);
  // False when only one route is left.
  Q_INVOKABLE bool pop();
  Q_INVOKABLE QUrl screenFor(const QString& route) const;

 signals:
  void routesChanged();

 private:
  bool known(const QString& route) const;

  QStringList m_routes;
  Logger m_log{QStringLiteral("Navigator")};
};

}  // namespace brelmx
