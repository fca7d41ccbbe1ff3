#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>

#include "features/smart_dns/screens/dns_settings_controller.h"
#include "presentation/navigation/app_shell.h"

namespace brelmx {

// The Smart DNS screen's entry from QML: it makes the screen's controller over the one provider
// that the root view holds as this feature's part, so the core knows nothing of this feature.
class SmartDnsFeature : public QObject {
  Q_OBJECT
  QML_NAMED_ELEMENT(SmartDnsFeature)
  QML_SINGLETON

 public:
  static constexpr const char* kName = "SmartDns";

  explicit SmartDnsFeature(QObject* parent = nullptr) : QObject(parent) {}

  // Null when the shell holds no provider (no REST client at start-up).
  Q_INVOKABLE brelmx::DnsSettingsController* createController(brelmx::AppShell* shell, QObject* screen);

  // Joins the start-up: the repository at its row of the composition root, and the provider,
  // which the root view makes at once and hands to the connection engine for every connect.
  static void joinStartup();
};

}  // namespace brelmx
