#include "data/api/rest/http_failure.h"

namespace brelmx {

QString HttpFailure::kindName() const {
  switch (kind) {
    case Kind::connectionTimeout:
      return QStringLiteral("connectionTimeout");
    case Kind::sendTimeout:
      return QStringLiteral("sendTimeout");
    case Kind::receiveTimeout:
      return QStringLiteral("receiveTimeout");
    case Kind::connectionError:
      return QStringLiteral("connectionError");
    case Kind::cancelled:
      return QStringLiteral("cancel");
    case Kind::badCertificate:
      return QStringLiteral("badCertificate");
    case Kind::badResponse:
      return QStringLiteral("badResponse");
    case Kind::unknown:
      break;
  }
  return QStringLiteral("unknown");
}

}  // namespace brelmx
