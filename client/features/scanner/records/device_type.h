#pragma once

#include <QString>

namespace brelmx {

// Declaration order is the sort-by-type order and the icon order.
enum class DeviceType {
  unknown,
  router,
  computer,
  phone,
  tablet,
  tv,
  iot,
  printer,
  camera,
  nas,
  gameConsole,
  smartSpeaker,
  streamingBox,
  server,
  networkDevice,
  wearable,
};

inline constexpr int kDeviceTypeCount = 16;

// The wire word: the value's name in upper snake case ("GAME_CONSOLE").
QString deviceTypeWord(DeviceType type);
// Any case; a word outside the table (and "UNKNOWN") is `unknown`.
DeviceType parseDeviceType(const QString& word);
// The scanner host's words: as parseDeviceType, but the host never reports a network device.
DeviceType parseHostDeviceType(const QString& word);

}  // namespace brelmx
