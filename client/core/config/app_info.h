#pragma once

#include <QString>

namespace brelmx {

// The installed package's description, fixed when the client is built.
class AppInfo {
 public:
  AppInfo() = delete;

  // Three dotted numbers, e.g. "0.1.0".
  static QString version();
  static QString buildNumber();
  static QString packageIdentifier();
  // The app's key for the device id hash (a build setting).
  static QString deviceIdKey();
};

}  // namespace brelmx
