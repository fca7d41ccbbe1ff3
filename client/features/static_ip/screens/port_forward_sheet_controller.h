#pragma once

#include <QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <QVariantList>
#include <QVariantMap>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "core/utils/lifetime.h"
#include "features/static_ip/port_forward_sheet_actions.h"
#include "features/static_ip/records/static_ip_enums.h"
#include "presentation/localization/screen_language.h"

namespace brelmx {

class LanDeviceSource;
class StaticIpProvider;

// Every decision of the add-port-forward sheet, for whichever screen opens it: the fields, the
// device picked from the scanner's list (or handed in by the opener), the checks on submit and
// the creation through the provider. A device is a map of "ipAddress", "displayName",
// "deviceType", "isOnline" and "openPorts" (maps of "port", "protocol", "service").
class PortForwardSheetController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by StaticIpFeature")
  Q_PROPERTY(QString language READ language WRITE setLanguage NOTIFY changed)
  Q_PROPERTY(QString externalPort READ externalPort WRITE setExternalPort NOTIFY changed)
  Q_PROPERTY(QString internalPort READ internalPort WRITE setInternalPort NOTIFY changed)
  Q_PROPERTY(QString description READ description WRITE setDescription NOTIFY changed)
  Q_PROPERTY(int protocol READ protocol WRITE setProtocol NOTIFY changed)
  // The allocation the rule goes to; an opener with several lets the user change it.
  Q_PROPERTY(qint64 allocationId READ allocationId WRITE setAllocationId NOTIFY changed)
  // The device page's choice of allocation, offered when it has more than one: "id", "address",
  // "region" and "selected".
  Q_PROPERTY(QVariantList allocations READ allocations NOTIFY changed)
  Q_PROPERTY(bool useSamePort READ useSamePort WRITE setUseSamePort NOTIFY changed)
  Q_PROPERTY(QVariantList devices READ devices WRITE setDevices NOTIFY changed)
  // One tile per device, in the list's order: "name", "address", "icon" and "online".
  Q_PROPERTY(QVariantList deviceTiles READ deviceTiles NOTIFY changed)
  Q_PROPERTY(QVariantMap selectedDevice READ selectedDevice NOTIFY changed)
  // A device is chosen: the form shows instead of the device list.
  Q_PROPERTY(bool deviceChosen READ deviceChosen NOTIFY changed)
  Q_PROPERTY(QVariantList quickPorts READ quickPorts NOTIFY changed)
  Q_PROPERTY(QString externalError READ externalError NOTIFY changed)
  Q_PROPERTY(QString internalError READ internalError NOTIFY changed)

 public:
  using Actions = PortForwardSheetActions;

  // The 13 external ports the service keeps for itself.
  static bool isReservedPort(int port);
  // The icon of a device type, given by its name ("gameConsole") or its place in the scanner's
  // list of types; the generic devices icon for any other.
  static QString deviceIcon(const QVariant& type);
  // Plain decimal digits 1 to 65535; nothing for anything else (signs and blanks included).
  static std::optional<int> parsePort(const QString& text);

  PortForwardSheetController(StaticIpProvider& provider, qint64 allocationId, Actions actions,
                             QObject* parent = nullptr);
  // The sheet of the scanner's device page: the device is fixed and the rule goes to one of the
  // provider's active allocations (the first unless the user picks another). Both ports are
  // checked for their range only, a refusal is a snackbar, no port is reserved, and the
  // description names the device and the internal port.
  static PortForwardSheetController* forDevice(StaticIpProvider& provider, const QVariantMap& device, Actions actions,
                                               QObject* parent = nullptr);

  QString language() const { return m_language.name(); }
  void setLanguage(const QString& language);
  QString externalPort() const { return m_externalPort; }
  // The user's edit; copied into the internal port while the same port is used.
  void setExternalPort(const QString& text);
  QString internalPort() const { return m_internalPort; }
  void setInternalPort(const QString& text);
  QString description() const { return m_description; }
  void setDescription(const QString& text);
  // 0 TCP, 1 UDP, 2 both.
  int protocol() const { return static_cast<int>(m_protocol); }
  void setProtocol(int index);
  qint64 allocationId() const { return m_allocationId; }
  void setAllocationId(qint64 id);
  QVariantList allocations() const;
  bool useSamePort() const { return m_useSamePort; }
  void setUseSamePort(bool on);
  QVariantList devices() const { return m_devices; }
  void setDevices(const QVariantList& devices);
  // Offers the source's devices, anew whenever its list changes (a scan the user ran from the
  // sheet included), for as long as both exist.
  void followDevices(LanDeviceSource& source);
  QVariantList deviceTiles() const;
  QVariantMap selectedDevice() const { return m_selectedDevice; }
  bool deviceChosen() const { return m_selectedDevice.contains(QStringLiteral("ipAddress")); }
  // The selected device's open ports: "port" (localised), "caption", "value" and "selected".
  QVariantList quickPorts() const;
  QString externalError() const { return m_externalError; }
  QString internalError() const { return m_internalError; }

  // Fills the internal port from the first open port (and the external one while the same port
  // is used) and the description from the device's name.
  Q_INVOKABLE void selectDevice(const QVariantMap& device);
  // The device of the tapped tile, by its address: a scan may replace the list under the sheet.
  Q_INVOKABLE void selectDeviceWithAddress(const QString& address);
  Q_INVOKABLE void clearDevice();
  Q_INVOKABLE void pickQuickPort(int port);
  // Checks the shown fields; when they pass, closes the sheet and creates the rule.
  Q_INVOKABLE void submit() { submitNow(); }
  QCoro::Task<void> submitNow();

 signals:
  void changed();

 private:
  QString checkPort(const QString& text, bool external) const;
  QCoro::Task<void> submitForDevice();

  StaticIpProvider& m_provider;
  qint64 m_allocationId;
  Actions m_actions;
  ScreenLanguage m_language;
  QString m_externalPort;
  QString m_internalPort;
  QString m_description;
  PortForwardProtocol m_protocol = PortForwardProtocol::tcp;
  bool m_useSamePort = true;
  QVariantList m_devices;
  QVariantMap m_selectedDevice;
  QString m_externalError;
  QString m_internalError;
  bool m_forDevice = false;
  // The active allocations the device page offers: id and public address, region.
  std::vector<std::pair<qint64, QStringList>> m_choices;
  // The open port last picked, which the device page's chips highlight.
  std::optional<int> m_pickedPort;
  Lifetime m_lifetime;
};

}  // namespace brelmx
