#pragma once

#include <QString>

namespace brelmx {

// The support area's settings, fixed at build time (CMake cache variables of the feature).
class SupportSettings {
 public:
  SupportSettings() = delete;

  // The documentation site's scheme and host without a trailing slash; a development build
  // reads the devserver's second origin instead.
  static QString docsSiteOrigin();
  static QString defaultTelegramHandle();
  static QString telegramLinkHost();
  static QString whatsAppLinkHost();
  // The public names the troubleshooter resolves to test the internet and the DNS.
  static QString connectivityCheckHost();
  static QString dnsCheckHost();
};

}  // namespace brelmx
