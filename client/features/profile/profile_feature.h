#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>

namespace brelmx {

// The profile screen's entry from QML: it makes the screen's controller over the one
// ProfileProvider that the root view holds as this feature's part.
class ProfileFeature : public QObject {
  Q_OBJECT
  QML_NAMED_ELEMENT(ProfileFeature)
  QML_SINGLETON

 public:
  static constexpr const char* kName = "Profile";

  explicit ProfileFeature(QObject* parent = nullptr) : QObject(parent) {}

  // Null when the shell holds no provider (no REST client at start-up).
  Q_INVOKABLE QObject* createController(QObject* shell, QObject* screen, int initialTab);
  // The statistics screen's controller over the shell's connection; null without one.
  Q_INVOKABLE QObject* createStatisticsController(QObject* shell, QObject* screen);
  // The services page over the shell's connection, Smart DNS and mesh, and the assistant of the
  // support area's singleton `support`; null without a shell.
  Q_INVOKABLE QObject* createServicesController(QObject* shell, QObject* support, QObject* screen);

  // Joins the start-up: the provider lives as long as the root view.
  static void joinStartup();
};

}  // namespace brelmx
