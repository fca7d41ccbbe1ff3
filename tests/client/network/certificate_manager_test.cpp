/*
 * Checks that initialize() fills the static certificate map from one JSON string in the preference
 * store, and what it prints meanwhile. A test stores the string first and then calls load(), as
 * the map follows the store only at that point. Verbosity is static too, so TearDown switches it
 * off for the next test.
 */
#include "core/security/certificate_manager.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "core/services/preferences_store.h"

namespace BRELM_TEST_FILE {

using brelmx::CertificateManager;
using brelmx::PreferencesStore;

namespace {

class CertificateManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto store = std::make_unique<PreferencesStore>(m_dir.filePath("prefs.json"));
    store->load();
    PreferencesStore::setInstance(std::move(store));
  }
  void TearDown() override {
    CertificateManager::setVerbose(false);
    PreferencesStore::setInstance(nullptr);
  }
  // Loads the map and returns what it printed.
  static std::string load() {
    // The capture has to start before initialize(), whose lines are printed while it runs.
    testing::internal::CaptureStdout();
    auto task = CertificateManager::initialize();
    EXPECT_TRUE(task.isReady());
    return testing::internal::GetCapturedStdout();
  }
  QTemporaryDir m_dir;
};

}  // namespace

TEST_F(CertificateManagerTest, AStoredObjectIsLoadedWithEveryValueAsText) {
  PreferencesStore::instance().setString("trusted_certificates_v1", R"({"a.test":"-----BEGIN CERT-----","b.test":5})");
  CertificateManager::setVerbose(true);
  const std::string printed = load();
  const auto& map = CertificateManager::getAllTrustedCertificates();
  ASSERT_EQ(map.size(), 2);
  EXPECT_EQ(map.value("a.test"), "-----BEGIN CERT-----");
  EXPECT_EQ(map.value("b.test"), "5");
  EXPECT_NE(printed.find("📋 Loaded 2 trusted certificates from storage"), std::string::npos) << printed;
  EXPECT_NE(printed.find("🔐 Certificate Manager initialized"), std::string::npos);
}

TEST_F(CertificateManagerTest, WhatIsNotAnObjectGivesAnEmptyMapAndOneLine) {
  for (const char* stored : {"[\"a\",\"b\"]", "not json", "\"text\""}) {
    // Fills the map first, so that the empty map below shows a failed load clearing old entries,
    // not merely adding none.
    PreferencesStore::instance().setString("trusted_certificates_v1", R"({"old.test":"x"})");
    load();
    PreferencesStore::instance().setString("trusted_certificates_v1", stored);
    const std::string printed = load();
    EXPECT_TRUE(CertificateManager::getAllTrustedCertificates().isEmpty()) << stored;
    // Searching backwards from position 0 matches only at the very start; with the single line
    // break counted below, the warning is all that was printed, even with verbose off.
    EXPECT_EQ(printed.rfind("⚠️  Failed to load trusted certificates: ", 0), 0u) << printed;
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1) << printed;
  }
}

TEST_F(CertificateManagerTest, NothingStoredPrintsNothingWhenQuiet) {
  // A missing key is no failure: the map is empty as after bad JSON, but no warning appears.
  EXPECT_EQ(load(), "");
  EXPECT_TRUE(CertificateManager::getAllTrustedCertificates().isEmpty());
}

}  // namespace BRELM_TEST_FILE
