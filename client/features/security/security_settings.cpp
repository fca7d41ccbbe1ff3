/*
 * Picks between the development and the regular origin at run time, while both strings are
 * compiled in through macros that the build must define.
 */
#include "features/security/security_settings.h"

#include "core/config/environment_config.h"

namespace brelmx {

QString SecuritySettings::brelmGuardOrigin() {
  if (EnvironmentConfig::isDevelopment()) return QStringLiteral(BRELMX_DEV_BRELMGUARD_ORIGIN);
  return QStringLiteral(BRELMX_BRELMGUARD_ORIGIN);
}

QString SecuritySettings::modelServerOrigin() {
  if (EnvironmentConfig::isDevelopment()) return QStringLiteral(BRELMX_DEV_MODEL_SERVER_ORIGIN);
  return QStringLiteral(BRELMX_MODEL_SERVER_ORIGIN);
}

}  // namespace brelmx
