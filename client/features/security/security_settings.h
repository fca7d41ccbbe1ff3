#pragma once

#include <QString>

namespace brelmx {

// The security area's settings, fixed at build time (CMake cache variables of the feature).
class SecuritySettings {
 public:
  SecuritySettings() = delete;

  // The BrelmGuard service's origin (the client appends "/api/v1"); a development build reads
  // the devserver's instead.
  static QString brelmGuardOrigin();
  // The model server's origin (the catalogue paths follow under "/v1/ml/models").
  static QString modelServerOrigin();
};

}  // namespace brelmx
