/*
 * Drives the persistence scanner's model without a screen. A manual clock supplies the time and a
 * seeded random source feeds the findings, so a scan of six 800 ms steps finishes as soon as the
 * clock is moved. The fixture's helper starts a scan and moves the clock over its full length; the
 * tests then read results, filters and counts from the same model. The clock also tells how many
 * timers are still active, which shows whether a destroyed model left one behind.
 */
#include "features/security_tools/persistence/persistence_scanner_model.h"

#include <gtest/gtest.h>

#include "features/security_tools/random_source.h"
#include "manual_clock.h"
#include "presentation/localization/app_message_lookup.h"
#include "qstring_printer.h"

namespace brelmx::security_tools {
namespace BRELM_TEST_FILE {

using namespace std::chrono_literals;

class PersistenceScannerModelTest : public ::testing::Test {
 protected:
  // The scan runs inside advance(), so its results are ready on return. The length follows
  // kStepMs, while the step test below fixes the 800 ms itself.
  void runScan() {
    model.startScan();
    clock.advance(std::chrono::milliseconds(6 * PersistenceScannerModel::kStepMs));
  }
  AppMessageLookup messages{QStringLiteral("en")};
  // Declared before the model, so it is destroyed after it: the model is built on this clock and
  // on the messages.
  testing::ManualClock clock;
  PersistenceScannerModel model{messages, clock, std::make_unique<RandomSource>(7)};
};

TEST_F(PersistenceScannerModelTest, SixStepsOf800MsWithProgress) {
  model.startScan();
  for (int i = 0; i < 6; ++i) {
    EXPECT_TRUE(model.scanning());
    EXPECT_EQ(model.currentCategoryIndex(), i);
    EXPECT_DOUBLE_EQ(model.progress(), i / 6.0);
    EXPECT_TRUE(model.status().startsWith(QStringLiteral("Scanning "))) << model.status().toStdString();
    model.startScan();  // ignored while running
    // The step must fall at 800 ms, not before. From the second round on, a restart by the
    // repeated startScan() would also put the index back to 0 and fail the next check.
    clock.advance(799ms);
    EXPECT_EQ(model.currentCategoryIndex(), i);
    clock.advance(1ms);
  }
  EXPECT_FALSE(model.scanning());
  EXPECT_TRUE(model.scanComplete());
  EXPECT_DOUBLE_EQ(model.progress(), 1.0);
  // The last category's text stays after the scan; completion is told by scanComplete(), not by
  // the status.
  EXPECT_EQ(model.status(), QStringLiteral("Scanning Kernel Modules..."));
  int counted = 0;
  for (const ScanCategory& c : PersistenceScannerModel::categories()) counted += model.categoryCount(c.id);
  EXPECT_EQ(counted, model.results().size());
}

TEST_F(PersistenceScannerModelTest, FindingsFollowTheirCategory) {
  runScan();
  // The loop below would pass over an empty list without checking anything.
  ASSERT_FALSE(model.results().isEmpty());
  for (const PersistenceItem& item : model.results()) {
    EXPECT_EQ(item.isSuspicious, item.riskLevel != QLatin1String("low")) << item.name.toStdString();
    EXPECT_TRUE(item.path.startsWith(QStringLiteral("/etc")) || item.path.startsWith(QStringLiteral("/lib")));
    EXPECT_TRUE(item.path.endsWith(QLatin1Char('/') + item.name));
    if (item.categoryId == QLatin1String("initScripts")) {
      EXPECT_TRUE(item.name.startsWith("Unknown Item "));
    }
    ASSERT_EQ(item.details.size(), 4);
    // The label has 8 characters, so the text must have 8 + 16 + 3 = 27. The size check above
    // keeps at(3) in range.
    EXPECT_EQ(item.details.at(3).second.size(), QStringLiteral("SHA256: ").size() + 16 + 3);
  }
}

TEST_F(PersistenceScannerModelTest, FiltersCombineAndQuarantineKeepsCategoryCounts) {
  // Scan until a run holds a suspicious finding (the seed is fixed, so this is bounded).
  for (int run = 0; run < 20 && model.threatCount() == 0; ++run) runScan();
  ASSERT_GT(model.threatCount(), 0);
  EXPECT_EQ(model.filteredItems().size(), model.results().size());
  // Copied, so that its serial and category can still be read after quarantine() has changed the
  // model.
  const PersistenceItem threat = *std::find_if(model.results().begin(), model.results().end(),
                                               [](const PersistenceItem& i) { return i.isSuspicious; });
  model.setSeverityFilter(threat.riskLevel);
  model.setCategoryFilter(threat.categoryId);
  model.setThreatsOnly(true);
  for (const PersistenceItem& i : model.filteredItems()) {
    EXPECT_EQ(i.riskLevel, threat.riskLevel);
    EXPECT_EQ(i.categoryId, threat.categoryId);
  }
  const int scanned = model.categoryCount(threat.categoryId);
  const int threats = model.threatCount();
  ASSERT_TRUE(model.quarantine(threat.serial));
  // A serial can be quarantined once; the second call changes nothing and returns false.
  EXPECT_FALSE(model.quarantine(threat.serial));
  EXPECT_EQ(model.threatCount(), threats - 1);
  // The category count tells what the scan found, so it does not fall with the threat count.
  EXPECT_EQ(model.categoryCount(threat.categoryId), scanned);
  // Low findings are never suspicious, so these two filters together leave nothing.
  model.setSeverityFilter(QStringLiteral("low"));
  model.setThreatsOnly(true);
  EXPECT_TRUE(model.filteredItems().isEmpty());
}

TEST_F(PersistenceScannerModelTest, ClosingDuringAScanStopsIt) {
  auto shortLived = std::make_unique<PersistenceScannerModel>(messages, clock, std::make_unique<RandomSource>(1));
  shortLived->startScan();
  // Destroyed before its first step. The 10 s that follow outlast a 4.8 s scan, so a leftover
  // timer would have fired into the dead model.
  shortLived.reset();
  clock.advance(10s);
  EXPECT_EQ(clock.activeTimers(), 0);
}

TEST(PersistenceScannerLayout, ColumnsByWidth) {
  EXPECT_EQ(PersistenceScannerModel::columnsForWidth(1200), 2);
  EXPECT_EQ(PersistenceScannerModel::columnsForWidth(1201), 3);
}

}  // namespace BRELM_TEST_FILE
}  // namespace brelmx::security_tools
