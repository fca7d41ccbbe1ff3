/*
 * Turns a caught exception into the name of its class by trying one dynamic_cast after another, so
 * that table tests can compare plain strings.
 */
#pragma once

#include <QString>

#include "core/error/authentication_exception.h"
#include "core/error/authorization_exception.h"
#include "core/error/network_exception.h"
#include "core/error/not_found_exception.h"
#include "core/error/server_exception.h"
#include "core/error/validation_exception.h"

namespace brelmx::testing {

// The class name of an exception of the ApiException family, for comparing in tables.
inline QString exceptionTypeName(const ApiException& e) {
  // A cast also matches classes derived from its target, so a type that derives from another one
  // in this chain has to be tested before it.
  if (dynamic_cast<const NetworkException*>(&e)) return QStringLiteral("NetworkException");
  if (dynamic_cast<const AuthenticationException*>(&e)) return QStringLiteral("AuthenticationException");
  if (dynamic_cast<const AuthorizationException*>(&e)) return QStringLiteral("AuthorizationException");
  if (dynamic_cast<const NotFoundException*>(&e)) return QStringLiteral("NotFoundException");
  if (dynamic_cast<const ValidationException*>(&e)) return QStringLiteral("ValidationException");
  if (dynamic_cast<const ServerException*>(&e)) return QStringLiteral("ServerException");
  // Reached by a plain ApiException and by a subclass not listed above.
  return QStringLiteral("ApiException");
}

}  // namespace brelmx::testing
