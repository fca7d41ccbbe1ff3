#pragma once

#include <QString>

namespace brelmx {

// One card of the device list, as its row in ScannerDeviceCardsModel. `key` names the device
// across scans (its id, else its address), so a card keeps its row while its fields change.
struct ScannerDeviceCard {
  QString key;
  QString name;
  QString subtitle;
  QString vendor;
  QString icon;
  bool online = false;
  // Empty when the badge is not shown.
  QString gatewayLabel;
  QString riskLabel;
  QString ports;
  QString responseTime;
  bool operator==(const ScannerDeviceCard&) const = default;
};

}  // namespace brelmx
