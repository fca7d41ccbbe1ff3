#pragma once

#include <QList>
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include "presentation/navigation/app_routes.h"

namespace brelmx {

// The root navigator's route stack; the QML root's StackView follows its pages. A request the
// route table refuses throws its RouteError to the caller and leaves the stack as it was.
class AppNavigator : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by AppShell")
  Q_PROPERTY(QStringList routes READ routes NOTIFY routesChanged)
  Q_PROPERTY(QString currentRoute READ currentRoute NOTIFY routesChanged)
  // Bottom first, each {key, source, properties}; a key names one push, so two pages of one
  // route with different arguments stay apart.
  Q_PROPERTY(QVariantList pages READ pages NOTIFY routesChanged)

 public:
  using QObject::QObject;

  QStringList routes() const;
  QString currentRoute() const { return m_pages.isEmpty() ? QString() : m_pages.last().page.route; }
  QVariantList pages() const;

  void pushNamed(const QString& route, const QVariant& argument = {});
  // Pushes `route` and removes every route beneath it.
  void pushNamedAndClear(const QString& route, const QVariant& argument = {});
  // The top route gives its place to `route` (the only one on an empty stack).
  void pushReplacementNamed(const QString& route, const QVariant& argument = {});
  // False when only one route is left, or once pops are refused.
  Q_INVOKABLE bool pop();
  // From now on every pop is refused: a forced update holds the window.
  void refusePops() { m_popsRefused = true; }

 signals:
  void routesChanged();

 private:
  struct Entry {
    int key;
    RoutePage page;
  };

  QList<Entry> m_pages;
  int m_nextKey = 1;
  bool m_popsRefused = false;
};

}  // namespace brelmx
