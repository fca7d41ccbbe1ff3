#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

namespace brelmx {

// The root navigator's route stack, by route name; the QML root's StackView follows it.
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

 signals:
  void routesChanged();

 private:
  QStringList m_routes;
};

}  // namespace brelmx
