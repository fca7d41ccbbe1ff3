/*
 * Checks how a server id and address become a CDN host name, how connect URLs are built on that
 * host, and how the cover domains are ranked by the one that last worked. The ranking is static
 * state that outlasts a test, while its saved index sits in the preference store. The fixture
 * therefore gives each test a store of its own, and the restart test sets the ranking before it
 * reads it.
 */
#include "core/network/cdn_fronting_config.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "core/services/preferences_store.h"

namespace BRELM_TEST_FILE {

using brelmx::CdnFrontingConfig;
using brelmx::PreferencesStore;

namespace {

// No subdomain is tied to this address: the lookups below give different results for it, so the
// server id decides.
const QString kUnknownAddress = QStringLiteral("192.0.2.200");

// These calls never wait, so the task has finished when it is returned.
void now(QCoro::Task<void> task) { EXPECT_TRUE(task.isReady()); }

class CdnFrontingConfigTest : public ::testing::Test {
 protected:
  void SetUp() override { open(); }
  void TearDown() override { PreferencesStore::setInstance(nullptr); }
  // Also called in the middle of a test to play a restart: the file and the static ranking stay,
  // the store object is new.
  void open() {
    auto store = std::make_unique<PreferencesStore>(m_dir.filePath("prefs.json"));
    store->load();
    PreferencesStore::setInstance(std::move(store));
  }
  QTemporaryDir m_dir;
};

}  // namespace

TEST_F(CdnFrontingConfigTest, SubdomainByAddressThenByServerId) {
  EXPECT_EQ(CdnFrontingConfig::getSubdomain("39", kUnknownAddress), std::optional<QString>("node"));
  EXPECT_EQ(CdnFrontingConfig::getSubdomain("34", kUnknownAddress), std::nullopt);
  EXPECT_EQ(CdnFrontingConfig::getSubdomain("1", kUnknownAddress), std::optional<QString>("cdn"));
  EXPECT_EQ(CdnFrontingConfig::getSubdomain("33", kUnknownAddress), std::optional<QString>("test"));
}

TEST_F(CdnFrontingConfigTest, CoverHostIndexWrapsAround) {
  const QStringList& domains = CdnFrontingConfig::coverDomains();
  ASSERT_EQ(domains.size(), 3);
  // With three domains 4 wraps to 1 and -1 to 2; a bare C++ remainder would leave -1 negative and
  // outside the list.
  EXPECT_EQ(CdnFrontingConfig::getCdnHost("2", kUnknownAddress, 4), std::optional<QString>("api." + domains[1]));
  EXPECT_EQ(CdnFrontingConfig::getCdnHost("2", kUnknownAddress, -1), std::optional<QString>("api." + domains[2]));
  EXPECT_EQ(CdnFrontingConfig::getCdnHost("2", kUnknownAddress, 0), std::optional<QString>("api." + domains[0]));
  EXPECT_EQ(CdnFrontingConfig::getCdnHost("34", kUnknownAddress, 0), std::nullopt);
  EXPECT_EQ(CdnFrontingConfig::getIranDomesticCdnHost("9", kUnknownAddress, 2),
            std::optional<QString>("app." + CdnFrontingConfig::iranDomain()));
}

TEST_F(CdnFrontingConfigTest, ControlUrlsGetTheirLeadingSlash) {
  const auto url = CdnFrontingConfig::getCdnAuthUrl("7", kUnknownAddress, "vless/connect");
  EXPECT_EQ(url, CdnFrontingConfig::getCdnAuthUrl("7", kUnknownAddress, "/vless/connect"));
  EXPECT_EQ(url, std::optional<QString>("https://blog." + CdnFrontingConfig::coverDomains()[0] +
                                        "/api/v2/connect/vless/connect"));
  EXPECT_EQ(CdnFrontingConfig::getIranDomesticCdnAuthUrl("7", kUnknownAddress, "/ssh/connect"),
            std::optional<QString>("https://blog." + CdnFrontingConfig::iranDomain() + "/api/v2/connect/ssh/connect"));
  EXPECT_EQ(CdnFrontingConfig::getCdnAuthUrl("34", kUnknownAddress, "/ssh/connect"), std::nullopt);
}

TEST_F(CdnFrontingConfigTest, PreferCdnControlForIranAndChina) {
  // Case and outer spaces don't matter, but the three-letter code is no match, and a missing
  // region gives false.
  const std::pair<std::optional<QString>, bool> cases[] = {
      {QString(" IR "), true}, {QString("iran"), true}, {QString("CN"), true}, {QString("China"), true},
      {QString("irn"), false}, {QString("ru"), false},  {std::nullopt, false},
  };
  for (const auto& [region, expected] : cases) {
    EXPECT_EQ(CdnFrontingConfig::preferCdnControl(region), expected) << region.value_or("<none>").toStdString();
  }
}

TEST_F(CdnFrontingConfigTest, TheBestDomainSurvivesARestart) {
  now(CdnFrontingConfig::markDomainWorking(0));
  // Index 3 is one past the last domain, so the call changes nothing and 0 stays best.
  now(CdnFrontingConfig::markDomainWorking(3));
  EXPECT_EQ(CdnFrontingConfig::cachedBestDomainIndex(), 0);
  now(CdnFrontingConfig::markDomainWorking(2));
  EXPECT_EQ(CdnFrontingConfig::domainTryOrder(), QList<int>({2, 0, 1}));
  now(CdnFrontingConfig::markDomainWorking(0));  // what another process would have left in memory
  open();
  // Memory holds 0 here, so a 2 at the front after loadHealth() can only come from the store.
  PreferencesStore::instance().setInt("cdn_best_domain_index", 2);
  now(CdnFrontingConfig::loadHealth());
  EXPECT_EQ(CdnFrontingConfig::domainTryOrder(), QList<int>({2, 0, 1}));
  // A stored index outside the list is passed over, which leaves the 2 loaded before.
  PreferencesStore::instance().setInt("cdn_best_domain_index", 7);
  now(CdnFrontingConfig::loadHealth());
  EXPECT_EQ(CdnFrontingConfig::cachedBestDomainIndex(), 2);
  now(CdnFrontingConfig::markDomainWorking(1));
  EXPECT_EQ(CdnFrontingConfig::domainTryOrder(), QList<int>({1, 0, 2}));
}

}  // namespace BRELM_TEST_FILE
