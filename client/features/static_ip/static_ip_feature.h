#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>

namespace brelmx {

class StaticIpProvider;

// The static-IP screens' entry from QML and the other features' way to the one provider the
// root view holds (the scanner's port-forward sheet reads allocations and adds rules through it).
class StaticIpFeature : public QObject {
  Q_OBJECT
  QML_NAMED_ELEMENT(StaticIpFeature)
  QML_SINGLETON

 public:
  static constexpr const char* kName = "StaticIp";

  explicit StaticIpFeature(QObject* parent = nullptr) : QObject(parent) {}

  // Null when the shell holds no provider (no REST client at start-up).
  static StaticIpProvider* provider(QObject* shell);
  // The dashboard's controller; null without a provider.
  Q_INVOKABLE QObject* createController(QObject* shell, QObject* screen);
  // The allocation screen's controller; null without a provider.
  Q_INVOKABLE QObject* createAllocationController(QObject* shell, QObject* screen, qint64 allocationId);

  // Joins the start-up: the repository right after Smart DNS's, and the provider with the root view.
  static void joinStartup();
};

}  // namespace brelmx
