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
  ASSERT_EQ(lines.size(), 10);
  EXPECT_EQ(lines[3], QStringLiteral("║ Environment: production                ║"));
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
  EXPECT_EQ(EnvironmentConfig::enableDebugLogging(), !EnvironmentConfig::isProduction());
}

}  // namespace BRELM_TEST_FILE
}  // namespace brelmx
