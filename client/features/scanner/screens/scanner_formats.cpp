#include "features/scanner/screens/scanner_formats.h"

#include <algorithm>
#include <array>

#include "app_localizations.h"

namespace brelmx {

namespace {

struct TypeEntry {
  const char* name;
  const char* icon;
};

// In the declaration order of DeviceType.
constexpr std::array<TypeEntry, kDeviceTypeCount> kTypes{{
    {"Unknown Device", "assets/icons/devices.svg"},
    {"Router", "assets/icons/wifi_router.svg"},
    {"Computer", "assets/icons/computer.svg"},
    {"Phone", "assets/icons/phone.svg"},
    {"Tablet", "assets/icons/tablet.svg"},
    {"Smart TV", "assets/icons/tv.svg"},
    {"IoT Device", "assets/icons/cpu.svg"},
    {"Printer", "assets/icons/printer.svg"},
    {"Camera", "assets/icons/camera.svg"},
    {"NAS", "assets/icons/storage.svg"},
    {"Game Console", "assets/icons/gamepad.svg"},
    {"Smart Speaker", "assets/icons/speaker.svg"},
    {"Streaming Box", "assets/icons/cast.svg"},
    {"Server", "assets/icons/server_device.svg"},
    {"Network Device", "assets/icons/network_device.svg"},
    {"Wearable", "assets/icons/watch.svg"},
}};

}  // namespace

QString ScannerFormats::scoreRole(qint64 score) {
  if (score >= 70) return QStringLiteral("accent");
  if (score >= 50) return QStringLiteral("warning");
  return QStringLiteral("danger");
}

QString ScannerFormats::gradeRole(const QString& grade) {
  const QString g = grade.toUpper();
  if (g == QLatin1String("A") || g == QLatin1String("B")) return QStringLiteral("lime");
  if (g == QLatin1String("C") || g == QLatin1String("D")) return QStringLiteral("pink");
  return QStringLiteral("red");
}

QString ScannerFormats::signalWord(const l10n::AppLocalizations& t, qint64 rssi) {
  if (rssi >= -50) return t.excellent();
  if (rssi >= -60) return t.good();
  if (rssi >= -70) return t.fair();
  if (rssi >= -80) return t.weak();
  return t.veryWeak();
}

double ScannerFormats::signalPercent(qint64 rssi) {
  const double clamped = static_cast<double>(std::clamp<qint64>(rssi, -90, -30));
  return std::clamp((clamped + 90) / 60 * 100, 0.0, 100.0);
}

QString ScannerFormats::signalRole(double percent) {
  if (percent >= 70) return QStringLiteral("accent");
  if (percent >= 40) return QStringLiteral("warning");
  return QStringLiteral("danger");
}

QString ScannerFormats::typeName(DeviceType type) { return QString::fromLatin1(kTypes[static_cast<int>(type)].name); }

QString ScannerFormats::typeIcon(DeviceType type) { return QString::fromLatin1(kTypes[static_cast<int>(type)].icon); }

}  // namespace brelmx
