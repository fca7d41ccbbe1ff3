/*
 * Turns the environment chosen by build macros into the name, API address and banner that follow
 * from it. Those functions take the environment as a parameter, so one build can also answer for
 * another environment. Development has a fixed local address, while the staging and production
 * origins come from the owner settings.
 */
#include "core/config/environment_config.h"

#include <cstdio>

#include "core/config/owner_settings.h"
#include "core/utils/value_text.h"

namespace brelmx {

namespace {

constexpr int kBoxWidth = 40;

// For example, " Environment: development" has 25 characters and gets 14 spaces to reach 39; the
// space before the border makes 40.
QString boxed(const QString& label, const QString& value) {
  // Interior of kBoxWidth: the text padded on the right, then " ║".
  return QStringLiteral("║") + (QStringLiteral(" ") + label + value).leftJustified(kBoxWidth - 1) + QStringLiteral(" ║");
}

}  // namespace

// The production macro is tested first, so it wins if both are defined.
Environment EnvironmentConfig::current() {
#if defined(BRELMX_ENVIRONMENT_PRODUCTION)
  return Environment::production;
#elif defined(BRELMX_ENVIRONMENT_STAGING)
  return Environment::staging;
#else
  return Environment::development;
#endif
}

QString EnvironmentConfig::productionApiOrigin() { return OwnerSettings::installed().text(QStringLiteral("api_origin")); }

QString EnvironmentConfig::developmentOverride(const char* variable, Environment environment) {
  // Returns before the variable is read, so the process environment has no say in a production
  // build.
  if (environment == Environment::production) return {};
  // Trimming makes a variable of blanks count as unset.
  return qEnvironmentVariable(variable).trimmed();
}

QString EnvironmentConfig::environmentName(Environment environment) {
  switch (environment) {
    case Environment::development:
      return QStringLiteral("development");
    case Environment::staging:
      return QStringLiteral("staging");
    case Environment::production:
      // Production leaves the switch for the return below, which also gives a value outside the
      // enum the production name.
      break;
  }
  return QStringLiteral("production");
}

QString EnvironmentConfig::brelmnetApiUrl(Environment environment) {
  switch (environment) {
    case Environment::development:
      return QStringLiteral("http://localhost:8080/api/v1");
    case Environment::staging:
      return OwnerSettings::installed().text(QStringLiteral("staging_api_origin")) + QStringLiteral("/api/v1");
    case Environment::production:
      // As with the name, production and values outside the enum share the return below.
      break;
  }
  return productionApiOrigin() + QStringLiteral("/api/v1");
}

QStringList EnvironmentConfig::bannerLines(Environment environment) {
  const QString rule = QString(kBoxWidth, QChar(0x2550));
  const QString title = QStringLiteral("BrelmVPN Environment Configuration");
  const int left = (kBoxWidth - static_cast<int>(title.size())) / 2;
  // The right side takes the remainder, so an odd gap still fills the width: this title has 34
  // characters and gets 3 and 3, one of 33 would get 3 and 4.
  const int right = kBoxWidth - static_cast<int>(title.size()) - left;
  const bool production = environment == Environment::production;
  const bool tofu = environment != Environment::production;
  return {
      QStringLiteral("╔") + rule + QStringLiteral("╗"),
      QStringLiteral("║") + QString(left, QLatin1Char(' ')) + title + QString(right, QLatin1Char(' ')) +
          QStringLiteral("║"),
      QStringLiteral("╠") + rule + QStringLiteral("╣"),
      boxed(QStringLiteral("Environment: "), environmentName(environment)),
      boxed(QStringLiteral("BrelmNet API: "), brelmnetApiUrl(environment).left(26)),
      boxed(QStringLiteral("Trust-On-First-Use: "), boolText(!production)),
      boxed(QStringLiteral("Auto-Update Certs: "), boolText(tofu)),
      boxed(QStringLiteral("Debug Logging: "), boolText(!production)),
      boxed(QStringLiteral("Network Logs: "), boolText(false)),
      QStringLiteral("╚") + rule + QStringLiteral("╝"),
  };
}

void EnvironmentConfig::printConfig() {
  for (const QString& line : bannerLines(current())) std::printf("%s\n", line.toUtf8().constData());
  // Output that is not a terminal is usually buffered in full; the flush makes the banner appear
  // at once.
  std::fflush(stdout);
}

}  // namespace brelmx
