#pragma once

#include "core/error/api_exception.h"

namespace brelmx {

class AuthenticationException : public ApiException {
 public:
  using ApiException::ApiException;
};

}  // namespace brelmx
