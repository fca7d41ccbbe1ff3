#pragma once

#include <QString>

namespace brelmx {

// VPN time as short English text ("1h 30m", "4w 2d").
class VpnTimeFormatter {
 public:
  // Minutes, which may have a fraction; rounded to whole seconds, halves away from zero.
  static QString format(double minutes);
  static QString formatSeconds(qint64 seconds);
  // Whole minutes as "2 hr 5 min".
  static QString formatMinutes(qint64 minutes);
};

}  // namespace brelmx
