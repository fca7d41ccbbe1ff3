#include "core/config/owner_settings.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "core/config/environment_config.h"
#include "core/network/cdn_fronting_config.h"

namespace brelmx {
namespace BRELM_TEST_FILE {

TEST(OwnerSettings, BuiltInValuesAreTheDeploymentTheClientUses) {
  const OwnerSettings settings = OwnerSettings::builtIn();
  EXPECT_EQ(settings.text("api_origin"), QStringLiteral("https://api.brelmvpn.com"));
  EXPECT_EQ(settings.text("staging_api_origin"), QStringLiteral("https://staging-api.brelmvpn.com"));
  EXPECT_EQ(settings.list("api_fallback_hosts"),
            QStringList({"api-proxy.brelmvpn.workers.dev", "brelmvpn-api.azurecontainerapps.io", "api.brelmvpn.arvancloud.ir"}));
  EXPECT_EQ(settings.list("cdn_cover_domains"), QStringList({"brelm-static.net", "brelm-media.com", "brelm-assets.org"}));
  EXPECT_EQ(settings.text("cdn_iran_domain"), QStringLiteral("brelm-cdn.ir"));
  // No Google client is built in: Google sign-in waits for the owner's own id.
  EXPECT_EQ(settings.text("google_client_id"), QString());
  // Every built-in value passes the checks a file's value must pass.
  QStringList problems;
  QString sameAgain;
  for (const QString key : {"api_origin", "staging_api_origin", "api_fallback_hosts", "cdn_cover_domains",
                            "cdn_iran_domain", "google_client_id", "chain_rpc_origin", "brelm_token_address",
                            "rewards_distributor_address"}) {
    sameAgain += key + " = " + settings.text(key) + "\n";
  }
  settings.overlaid(sameAgain, &problems);
  EXPECT_TRUE(problems.isEmpty()) << problems.join("; ").toStdString();
  // Where this machine has no settings file, the client runs on the built-in values.
  if (!QFile::exists(OwnerSettings::installedPath())) {
    EXPECT_EQ(EnvironmentConfig::productionApiOrigin(), settings.text("api_origin"));
    EXPECT_EQ(CdnFrontingConfig::coverDomains(), settings.list("cdn_cover_domains"));
  }
}

struct OverlayRow {
  const char* name;
  const char* line;
  const char* key;
  const char* expected;   // the key's value afterwards; nullptr: the built-in value stays
  const char* problem;    // a text the problems mention; nullptr: none
};

class OwnerSettingsOverlay : public ::testing::TestWithParam<OverlayRow> {};

TEST_P(OwnerSettingsOverlay, TakesWhatFitsAndReportsTheRest) {
  const OwnerSettings builtIn = OwnerSettings::builtIn();
  QStringList problems;
  const OwnerSettings result = builtIn.overlaid(
      QStringLiteral("# a comment\n\n") + QString::fromUtf8(GetParam().line) + QStringLiteral("\n"), &problems);
  const QString key = QString::fromUtf8(GetParam().key);
  EXPECT_EQ(result.text(key), GetParam().expected ? QString::fromUtf8(GetParam().expected) : builtIn.text(key));
  if (GetParam().problem) {
    ASSERT_EQ(problems.size(), 1);
    EXPECT_TRUE(problems.first().contains(QString::fromUtf8(GetParam().problem))) << problems.first().toStdString();
  } else {
    EXPECT_TRUE(problems.isEmpty()) << problems.join("; ").toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, OwnerSettingsOverlay,
    ::testing::Values(
        OverlayRow{"origin", "  api_origin=https://api.example.net:8443  ", "api_origin", "https://api.example.net:8443", nullptr},
        OverlayRow{"plainHttpOrigin", "api_origin = http://api.example.net", "api_origin", nullptr, "not an https origin"},
        OverlayRow{"originWithPath", "api_origin = https://api.example.net/api/v1", "api_origin", nullptr, "not an https origin"},
        OverlayRow{"originWithUser", "staging_api_origin = https://me@api.example.net", "staging_api_origin", nullptr, "not an https origin"},
        OverlayRow{"threeCoverDomains", "cdn_cover_domains = a.example, b.example ,c.example", "cdn_cover_domains",
                   "a.example, b.example ,c.example", nullptr},
        OverlayRow{"twoCoverDomains", "cdn_cover_domains = a.example, b.example", "cdn_cover_domains", nullptr, "3 names expected"},
        OverlayRow{"hostWithPath", "api_fallback_hosts = a.example, b.example/x, c.example", "api_fallback_hosts", nullptr,
                   "'b.example/x' is not a host name"},
        OverlayRow{"twoIranDomains", "cdn_iran_domain = a.ir, b.ir", "cdn_iran_domain", nullptr, "one host name expected"},
        OverlayRow{"clientId", "google_client_id = 42-abc.apps.googleusercontent.com", "google_client_id",
                   "42-abc.apps.googleusercontent.com", nullptr},
        OverlayRow{"clientIdWithSpace", "google_client_id = 42 abc", "google_client_id", nullptr, "not a Google client id"},
        OverlayRow{"clientIdOfAnotherHost", "google_client_id = 42-abc.example.com", "google_client_id", nullptr,
                   "not a Google client id"},
        OverlayRow{"address", "brelm_token_address = 0xAbCdEf0123456789abcdef0123456789ABCDEF01", "brelm_token_address",
                   "0xAbCdEf0123456789abcdef0123456789ABCDEF01", nullptr},
        OverlayRow{"noAddress", "rewards_distributor_address =", "rewards_distributor_address", "", nullptr},
        OverlayRow{"shortAddress", "brelm_token_address = 0xAbCdEf", "brelm_token_address", nullptr, "not an account address"},
        OverlayRow{"rpcWithPath", "chain_rpc_origin = https://rpc.example.net/v2/key", "chain_rpc_origin", nullptr, "not an https origin"},
        OverlayRow{"unknownKey", "api_orign = https://api.example.net", "api_origin", nullptr, "api_orign: not a setting"},
        OverlayRow{"noEquals", "api_origin https://api.example.net", "api_origin", nullptr, "line 3: not \"key = value\""}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(OwnerSettings, AFileOverridesKeyByKeyAndAMissingFileChangesNothing) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath("owner.conf");
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("cdn_iran_domain = cdn.example.ir\n");
  file.close();

  const OwnerSettings builtIn = OwnerSettings::builtIn();
  QStringList problems;
  const OwnerSettings read = builtIn.overlaidWithFile(path, &problems);
  EXPECT_TRUE(problems.isEmpty());
  EXPECT_EQ(read.text("cdn_iran_domain"), QStringLiteral("cdn.example.ir"));
  EXPECT_EQ(read.text("api_origin"), builtIn.text("api_origin"));

  const OwnerSettings missing = builtIn.overlaidWithFile(dir.filePath("none.conf"), &problems);
  EXPECT_TRUE(problems.isEmpty());
  EXPECT_EQ(missing.text("cdn_iran_domain"), builtIn.text("cdn_iran_domain"));
}

}  // namespace BRELM_TEST_FILE
}  // namespace brelmx
