#pragma once

#include "core/error/api_exception.h"

namespace brelmx {

// The documentation site answered with a status outside 200 to 299.
class DocsSiteException : public ApiException {
 public:
  DocsSiteException(int status, const QString& message) : ApiException(message), m_status(status) {}
  int status() const { return m_status; }

 private:
  int m_status;
};

}  // namespace brelmx
