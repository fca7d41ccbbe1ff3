#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

#include "core/error/rate_limit_exception.h"
#include "core/network/http_client.h"

namespace brelmx {

// How a request failed below the error mapping: the kinds the mapping and the failover
// restart tell apart, plus the answer when there was one.
struct HttpFailure {
  enum class Kind { connectionTimeout, sendTimeout, receiveTimeout, connectionError, cancelled, badCertificate,
                    badResponse, unknown };

  Kind kind = Kind::unknown;
  int status = 0;  // 0 without a response
  QByteArray body;
  QByteArray retryAfterHeader;
  QString message;
  std::optional<RateLimitException> cause;

  bool hasResponse() const { return status != 0; }
  QString kindName() const;

  static Kind kindOf(const HttpClient::Result& result);
};

}  // namespace brelmx
