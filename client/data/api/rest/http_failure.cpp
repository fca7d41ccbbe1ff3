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

HttpFailure::Kind HttpFailure::kindOf(const HttpClient::Result& result) {
  if (result.pinRejected || result.certificateRefused) return Kind::badCertificate;
  if (result.timedOut) {
    switch (*result.timedOut) {
      case HttpClient::Phase::connect:
        return Kind::connectionTimeout;
      case HttpClient::Phase::send:
        return Kind::sendTimeout;
      case HttpClient::Phase::receive:
        return Kind::receiveTimeout;
    }
  }
  if (result.status > 0) return Kind::badResponse;
  switch (result.error) {
    case QNetworkReply::OperationCanceledError:
      return Kind::cancelled;
    case QNetworkReply::SslHandshakeFailedError:
      return Kind::badCertificate;
    case QNetworkReply::TimeoutError:
      return Kind::connectionTimeout;
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::UnknownNetworkError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyTimeoutError:
      return Kind::connectionError;
    default:
      return Kind::unknown;
  }
}

}  // namespace brelmx
