#include "features/scanner/records/device_type.h"

#include <array>

namespace brelmx {

namespace {

constexpr std::array<const char*, kDeviceTypeCount> kWords = {
    "UNKNOWN", "ROUTER", "COMPUTER", "PHONE",         "TABLET",       "TV",     "IOT",            "PRINTER",
    "CAMERA",  "NAS",    "GAME_CONSOLE", "SMART_SPEAKER", "STREAMING_BOX", "SERVER", "NETWORK_DEVICE", "WEARABLE"};

}  // namespace

QString deviceTypeWord(DeviceType type) { return QString::fromLatin1(kWords[static_cast<std::size_t>(type)]); }

DeviceType parseDeviceType(const QString& word) {
  const QString upper = word.toUpper();
  for (std::size_t i = 1; i < kWords.size(); ++i) {
    if (upper == QLatin1String(kWords[i])) return static_cast<DeviceType>(i);
  }
  return DeviceType::unknown;
}

DeviceType parseHostDeviceType(const QString& word) {
  const DeviceType type = parseDeviceType(word);
  return type == DeviceType::networkDevice ? DeviceType::unknown : type;
}

}  // namespace brelmx
