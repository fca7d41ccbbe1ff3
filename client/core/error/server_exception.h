#pragma once

#include "core/error/api_exception.h"

namespace brelmx {

// A 5xx answer; the status tells a crashed backend (500) from a gateway in front of it.
class ServerException : public ApiException {
 public:
  explicit ServerException(const QString& message, int status = 500) : ApiException(message), m_status(status) {}
  int status() const { return m_status; }

 private:
  int m_status;
};

}  // namespace brelmx
