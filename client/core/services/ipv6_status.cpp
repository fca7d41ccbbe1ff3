#include "core/services/ipv6_status.h"

namespace brelmx {

QString IPv6Status::toString() const {
  QString methodName;
  switch (method) {
    case IPv6DetectionMethod::connectivityTest:
      methodName = QStringLiteral("connectivityTest");
      break;
    case IPv6DetectionMethod::noLocalAddress:
      methodName = QStringLiteral("noLocalAddress");
      break;
    case IPv6DetectionMethod::notChecked:
      methodName = QStringLiteral("notChecked");
      break;
    case IPv6DetectionMethod::error:
      methodName = QStringLiteral("error");
      break;
  }
  return QStringLiteral("IPv6Status(available: ") + (available ? QStringLiteral("true") : QStringLiteral("false")) +
         QStringLiteral(", method: IPv6DetectionMethod.") + methodName + QStringLiteral(", message: ") + message +
         QLatin1Char(')');
}

}  // namespace brelmx
