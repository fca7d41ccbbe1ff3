#pragma once

#include <QString>

#include "features/scanner/records/device_type.h"

namespace brelmx {

namespace l10n {
class AppLocalizations;
}

// The scanner screens' small rules: the colour role of a score, a grade or a
// signal, and the fixed names and icons of the device types.
class ScannerFormats {
 public:
  // "accent" from 70, "warning" from 50, else "danger".
  static QString scoreRole(qint64 score);
  // "lime" for A and B, "pink" for C and D, "red" for anything else (any case).
  static QString gradeRole(const QString& grade);
  // Excellent from -50 dBm, Good from -60, Fair from -70, Weak from -80, else Very Weak.
  static QString signalWord(const l10n::AppLocalizations& t, qint64 rssi);
  // -90 dBm and below 0 %, -30 and above 100 %, linear between.
  static double signalPercent(qint64 rssi);
  // "accent" from 70 %, "warning" from 40 %, else "danger".
  static QString signalRole(double percent);
  // The fixed English name ("Smart TV") and the icon of a device type.
  static QString typeName(DeviceType type);
  static QString typeIcon(DeviceType type);
};

}  // namespace brelmx
