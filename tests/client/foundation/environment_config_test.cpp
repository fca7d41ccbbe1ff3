/*
 * Checks the banner, names, URLs and override rules of EnvironmentConfig. Most calls take the
 * environment as an argument, so one test build can compare development, staging and production
 * without being rebuilt. The banner tests compare whole lines, padding and cut-off included, so a
 * change of layout shows up here too. The override test works on the real process environment and
 * therefore puts back each variable it touches.
 */
#include "core/config/environment_config.h"

#include <gtest/gtest.h>

namespace brelmx {
namespace BRELM_TEST_FILE {

TEST(EnvironmentConfigTest, DevelopmentBanner) {
  const QStringList expected = {
      QStringLiteral("╔════════════════════════════════════════╗"),
      QStringLiteral("║   BrelmVPN Environment Configuration   ║"),
      QStringLiteral("╠════════════════════════════════════════╣"),
      QStringLiteral("║ Environment: development               ║"),
      QStringLiteral("║ BrelmNet API: http://localhost:8080/api/ ║"),
      QStringLiteral("║ Trust-On-First-Use: true               ║"),
      QStringLiteral("║ Auto-Update Certs: true                ║"),
      QStringLiteral("║ Debug Logging: true                    ║"),
      QStringLiteral("║ Network Logs: false                    ║"),
      QStringLiteral("╚════════════════════════════════════════╝"),
  };
  EXPECT_EQ(EnvironmentConfig::bannerLines(Environment::development), expected);
}

TEST(EnvironmentConfigTest, ProductionBanner) {
  const QStringList lines = EnvironmentConfig::bannerLines(Environment::production);
  // ASSERT ends the test on a wrong count, so the indexed reads below cannot run past the end of
  // the list.
  ASSERT_EQ(lines.size(), 10);
  EXPECT_EQ(lines[3], QStringLiteral("║ Environment: production                ║"));
  // The same cut at 26 characters leaves just "/a" of the path "/api/v1".
  EXPECT_EQ(lines[4], QStringLiteral("║ BrelmNet API: https://api.brelmvpn.com/a ║"));
  EXPECT_EQ(lines[5], QStringLiteral("║ Trust-On-First-Use: false              ║"));
  EXPECT_EQ(lines[6], QStringLiteral("║ Auto-Update Certs: false               ║"));
  EXPECT_EQ(lines[7], QStringLiteral("║ Debug Logging: false                   ║"));
  EXPECT_EQ(lines[8], QStringLiteral("║ Network Logs: false                    ║"));
}

TEST(EnvironmentConfigTest, NamesAndUrls) {
  EXPECT_EQ(EnvironmentConfig::environmentName(Environment::staging), QStringLiteral("staging"));
  EXPECT_EQ(EnvironmentConfig::brelmnetApiUrl(Environment::development), QStringLiteral("http://localhost:8080/api/v1"));
  EXPECT_EQ(EnvironmentConfig::brelmnetApiUrl(Environment::production),
            EnvironmentConfig::productionApiOrigin() + QStringLiteral("/api/v1"));
  // This switch takes no environment and follows the running build, so it is compared with
  // isProduction() and holds in whichever build runs the test.
  EXPECT_EQ(EnvironmentConfig::enableDebugLogging(), !EnvironmentConfig::isProduction());
}

// The variables that point the client at other servers: a development or staging build honours
// them, a production build never does.
TEST(EnvironmentConfigTest, OriginOverridesOnlyOutsideProduction) {
  const char* const variables[] = {"BRELMX_GEOIP_ORIGIN", "BRELMX_SCANNER_PROBE_ORIGIN", "BRELMX_CHAIN_RPC_URL",
                                   "BRELMX_PASSKEY_RP_ID"};
  for (const char* variable : variables) {
    SCOPED_TRACE(variable);
    // qgetenv returns an empty array both for an unset variable and for one set to nothing, so
    // whether it was set is kept separately.
    const QByteArray before = qgetenv(variable);
    const bool wasSet = qEnvironmentVariableIsSet(variable);
    // The blanks around the address check that the override is trimmed.
    qputenv(variable, " http://127.0.0.1:9 ");
    EXPECT_EQ(EnvironmentConfig::developmentOverride(variable, Environment::development), QStringLiteral("http://127.0.0.1:9"));
    EXPECT_EQ(EnvironmentConfig::developmentOverride(variable, Environment::staging), QStringLiteral("http://127.0.0.1:9"));
    EXPECT_TRUE(EnvironmentConfig::developmentOverride(variable, Environment::production).isEmpty());
    qunsetenv(variable);
    EXPECT_TRUE(EnvironmentConfig::developmentOverride(variable, Environment::development).isEmpty());
    // A variable that was not set before stays unset, as the line above the last check left it.
    if (wasSet) qputenv(variable, before);
  }
}

}  // namespace BRELM_TEST_FILE
}  // namespace brelmx
