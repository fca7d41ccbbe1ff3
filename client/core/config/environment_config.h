#pragma once

#include <QString>
#include <QStringList>

#include "core/config/environment.h"

namespace brelmx {

// The environment the client was built for and the flags that follow from it; fixed at
// build time (BRELMX_ENVIRONMENT_PRODUCTION / _STAGING, development otherwise).
class EnvironmentConfig {
 public:
  EnvironmentConfig() = delete;

  static Environment current();
  static bool isProduction() { return current() == Environment::production; }
  static bool isDevelopment() { return current() == Environment::development; }
  static bool enableDebugLogging() { return !isProduction(); }
  static bool useTrustOnFirstUse() { return current() != Environment::production; }
  static QString environmentName() { return environmentName(current()); }
  static QString brelmnetApiUrl() { return brelmnetApiUrl(current()); }

  // The production API origin: also the first host of the failover list.
  static QString productionApiOrigin();

  // A built-in address as the environment variable `variable` overrides it, for test runs that
  // point a development build at local servers; empty when unset, and always empty in a
  // production build, where the owner settings file is the one place an owner sets origins.
  static QString developmentOverride(const char* variable) { return developmentOverride(variable, current()); }
  static QString developmentOverride(const char* variable, Environment environment);

  static QString environmentName(Environment environment);
  static QString brelmnetApiUrl(Environment environment);

  // The ten lines of the start-up banner for an environment.
  static QStringList bannerLines(Environment environment);
  // Prints the banner of this build to standard output.
  static void printConfig();
};

}  // namespace brelmx
