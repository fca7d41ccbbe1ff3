#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QVariantMap>
#include <functional>

#include "features/static_ip/port_forward_sheet_actions.h"
#include "features/static_ip/screens/allocation_detail_controller.h"
#include "features/static_ip/screens/static_ip_screen_controller.h"
#include "presentation/navigation/app_shell.h"

namespace brelmx {

class LanDeviceSource;
class PortForwardSheetController;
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
  static StaticIpProvider* provider(AppShell& shell);
  // The dashboard's controller; null without a provider.
  Q_INVOKABLE brelmx::StaticIpScreenController* createController(brelmx::AppShell* shell, QObject* screen);
  // The allocation screen's controller; null without a provider.
  Q_INVOKABLE brelmx::AllocationDetailController* createAllocationController(brelmx::AppShell* shell, QObject* screen,
                                                                          qint64 allocationId);

  // The port-forward sheet of a found device's page, owned by `sheet`, in `language`: the device
  // (as LanDeviceSource describes one) is fixed and the rule goes to one of the provider's active
  // allocations.
  static PortForwardSheetController* createDeviceSheet(StaticIpProvider& provider, const QVariantMap& device,
                                                      const QString& language, PortForwardSheetActions actions,
                                                      QObject* sheet);

  // Where the add-port-forward sheet finds the local network's devices for a shell; the
  // feature that finds them offers this at start-up. A later offer replaces the earlier one.
  using LanDeviceFinder = std::function<LanDeviceSource*(AppShell& shell)>;
  static void offerLanDevices(LanDeviceFinder finder);
  // Null when no feature offered devices or the shell holds none.
  static LanDeviceSource* lanDevices(AppShell& shell);

  // Joins the start-up: the repository right after Smart DNS's, and the provider with the root view.
  static void joinStartup();
};

}  // namespace brelmx
