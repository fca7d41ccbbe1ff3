#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>

#include "features/scanner/screens/device_detail_controller.h"
#include "features/scanner/screens/scanner_screen_controller.h"
#include "presentation/navigation/app_shell.h"

namespace brelmx {

class ScannerProvider;

// The network scanner's part of the start-up and its screens' entry from QML, so the core knows
// nothing of this feature: the repository singleton, the one provider the root view holds,
// and the screens' controllers over it.
class ScannerFeature : public QObject {
  Q_OBJECT
  QML_NAMED_ELEMENT(ScannerFeature)
  QML_SINGLETON

 public:
  static constexpr const char* kName = "Scanner";

  explicit ScannerFeature(QObject* parent = nullptr) : QObject(parent) {}

  // Null when the shell holds no provider (no REST client at start-up).
  static ScannerProvider* provider(AppShell& shell);
  Q_INVOKABLE brelmx::ScannerScreenController* createController(brelmx::AppShell* shell, QObject* screen);
  // The page of the device the route was given; null without the scanner or a device.
  Q_INVOKABLE brelmx::DeviceDetailController* createDeviceController(brelmx::AppShell* shell, const QVariant& device, QObject* screen);

  // Joins the start-up: one ScannerRepository over the process-wide REST client, a singleton
  // of the service locator, and the provider as a part of the root view.
  static void joinStartup();
};

}  // namespace brelmx
