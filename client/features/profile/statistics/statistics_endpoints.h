#pragma once

#include <QString>

namespace brelmx {

// The outside services of the statistics screen, each origin a setting (scheme, host and port,
// fixed at build time). Only https is used, or plain http to a loopback host.
struct StatisticsEndpoints {
  // Answers "/json" about the caller and "/<address>/json" about an address.
  QString geoIpOrigin;
  // Asked with "?format=json" in turn: an IPv4 echo, then one that answers over IPv6 too.
  QString ipv4EchoOrigin;
  QString dualStackEchoOrigin;
  // Raster tiles at "/dark_all/{z}/{x}/{y}{r}.png" and "/light_all/…"; "{s}" picks a–d.
  QString mapTileOrigin;

  // The deployment's services; a development build asks the devserver.
  static StatisticsEndpoints defaults();
};

}  // namespace brelmx
