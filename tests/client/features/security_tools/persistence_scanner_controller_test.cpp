/*
 * Checks the persistence scanner's controller through a full simulated scan, a rescan, the filters
 * and quarantine, and then the arc that draws the progress. Each clock step finishes one of six
 * categories, so status, percentage, rows and content can be read at an exact point of the scan.
 * Filters change which findings are listed, quarantine removes a finding from the total, and the
 * per-category counts keep what the scan found. The arc test needs no controller and reads pixels
 * from an image.
 */
#include "features/security_tools/persistence/persistence_scanner_controller.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QSignalSpy>

#include "features/security_tools/persistence/persistence_views.h"
#include "features/security_tools/persistence/scan_arc.h"
#include "features/security_tools/random_source.h"
#include "manual_clock.h"
#include "qstring_printer.h"

namespace brelmx::security_tools {
namespace BRELM_TEST_FILE {

class PersistenceScannerControllerTest : public ::testing::Test {
 protected:
  void SetUp() override { controller.setLanguage(QStringLiteral("en")); }
  // Takes the interval from the model, so the tests keep advancing by one category per call if
  // that interval is changed.
  void step() { clock.advance(std::chrono::milliseconds(PersistenceScannerModel::kStepMs)); }
  PersistenceCategoryView row(int i) { return controller.categories().at(i).value<PersistenceCategoryView>(); }
  testing::ManualClock clock;
  // The seed decides which findings the scan produces. With another one there might be no
  // suspicious item, and the tests below rely on having at least one.
  PersistenceScannerController controller{clock, std::make_unique<RandomSource>(7)};
};

// The scan card and category rows through ready, scanning, complete and a rescan.
TEST_F(PersistenceScannerControllerTest, StatusButtonAndRowsFollowTheScan) {
  EXPECT_EQ(controller.statusText(), QStringLiteral("Ready to Scan"));
  EXPECT_EQ(controller.scanButtonText(), QStringLiteral("Start Scan"));
  EXPECT_EQ(controller.content(), QStringLiteral("empty"));
  EXPECT_FALSE(row(0).current);

  controller.startScan();
  EXPECT_EQ(controller.statusText(), QStringLiteral("Scanning Systemd Services..."));
  EXPECT_EQ(controller.scanButtonText(), QStringLiteral("Scanning..."));
  EXPECT_EQ(controller.percentText(), QStringLiteral("0%"));
  step();
  step();
  // Two of six categories are done: 2 / 6 = 33%. Rows 0 and 1 are therefore done, row 2 is being
  // scanned and row 3 has not been reached.
  EXPECT_EQ(controller.percentText(), QStringLiteral("33%"));
  EXPECT_TRUE(row(1).done);
  EXPECT_TRUE(row(2).current);
  EXPECT_FALSE(row(3).done);
  EXPECT_EQ(controller.content(), QStringLiteral("empty")) << "the first scan shows the empty state";
  // Two steps have run already, so these four complete the six.
  for (int i = 2; i < 6; ++i) step();

  ASSERT_TRUE(controller.scanComplete());
  EXPECT_EQ(controller.scanButtonText(), QStringLiteral("Scan Again"));
  const int threats = controller.threatCount();
  // An assertion, since the threat texts checked below have no meaning with zero threats.
  ASSERT_GT(threats, 0) << "the fixed seed finds something suspicious";
  EXPECT_TRUE(controller.showsThreats());
  EXPECT_EQ(controller.statusText(), QStringLiteral("Sample result: %1 Suspicious Items").arg(threats));
  EXPECT_EQ(controller.itemCountText(), QString::number(controller.totalCount()) + QStringLiteral(" items"));

  controller.startScan();
  EXPECT_TRUE(row(5).done) << "a rescan keeps every row done";
  EXPECT_TRUE(row(0).current);
  // After one complete scan an empty grid is reported as "noMatch"; "empty" belongs to the time
  // before the first scan has finished.
  EXPECT_EQ(controller.content(), QStringLiteral("noMatch")) << "the grid fills again from empty";
}

// Option texts, the filters' effect on the cards, quarantine's message and what stays counted.
TEST_F(PersistenceScannerControllerTest, FiltersOptionsAndQuarantine) {
  EXPECT_EQ(controller.severityTexts(), (QStringList{"All Severity", "High", "Medium", "Low"}));
  const QStringList categories = controller.categoryTexts();
  // Six categories and the "all" entry in front of them.
  ASSERT_EQ(categories.size(), 7);
  EXPECT_EQ(categories.at(0), QStringLiteral("All Category"));
  EXPECT_EQ(categories.at(5), QStringLiteral("Profile Scripts"));
  // Texts and values are parallel lists: the text chosen at an index stands for the value at that
  // same index, so their order has to match.
  EXPECT_EQ(PersistenceScannerController::categoryValues().at(5), QStringLiteral("profileScriptsCategory"));

  controller.startScan();
  for (int i = 0; i < 6; ++i) step();
  controller.toggleThreatsOnly();
  const QVariantList threats = controller.items();
  // With only threats listed, the grid must hold as many cards as the threat counter says.
  ASSERT_EQ(threats.size(), controller.threatCount());
  // The view is a copy, so its name and serial can still be used after the finding has been
  // removed.
  const auto first = threats.at(0).value<PersistenceItemView>();
  EXPECT_EQ(first.riskLabel, first.riskLevel.toUpper());
  EXPECT_EQ(first.details.size(), 4);

  QSignalSpy messages(&controller, &PersistenceScannerController::messageShown);
  const int total = controller.totalCount();
  int counted = 0;
  // The sum is taken before the quarantine, to be compared with the same sum afterwards.
  for (const QVariant& r : controller.categories()) counted += r.value<PersistenceCategoryView>().count;
  // Findings are addressed by serial, not by their place in the grid, which shifts with filters
  // and removals.
  controller.quarantine(first.serial);
  ASSERT_EQ(messages.size(), 1);
  // Nothing on the machine is quarantined, and the message must not claim it was.
  EXPECT_EQ(messages.at(0).at(0).toString(),
            QStringLiteral("Demonstration – nothing was quarantined. In a real scan this would quarantine %1.")
                .arg(first.name));
  EXPECT_EQ(messages.at(0).at(1).toString(), QStringLiteral("info"));
  EXPECT_EQ(controller.totalCount(), total - 1);
  int after = 0;
  for (const QVariant& r : controller.categories()) after += r.value<PersistenceCategoryView>().count;
  EXPECT_EQ(after, counted) << "the scanned counts stay";
  // The serial no longer matches a finding, so the call has no effect and sends no second message.
  controller.quarantine(first.serial);
  EXPECT_EQ(messages.size(), 1) << "a finding already gone says nothing";

  // A severity that no finding has leaves the grid empty, and the item text follows the filtered
  // list, not the total.
  controller.setSeverityFilter(QStringLiteral("nothing"));
  EXPECT_EQ(controller.content(), QStringLiteral("noMatch"));
  EXPECT_EQ(controller.itemCountText(), QStringLiteral("0 items"));
}

// The arc starts at the top and runs clockwise over the share done; none at 0.
TEST(ScanArc, PaintsClockwiseFromTheTop) {
  // Starts from a fully transparent image, so any pixel with alpha above 0 was painted by the arc.
  const auto paint = [](qreal progress) {
    QImage image(100, 100, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    ScanArc::paintArc(painter, image.size(), progress, Qt::red);
    return image;
  };
  // 0.26 of a turn is 93.6 degrees, just past three o'clock at 90, so the arc surely covers that
  // pixel but stays far from the bottom at 180.
  const QImage quarter = paint(0.26);
  // The pixels tested lie one in from each edge, because the arc runs along the rim of the 100 by
  // 100 image.
  EXPECT_GT(qAlpha(quarter.pixel(50, 1)), 0) << "top";
  EXPECT_GT(qAlpha(quarter.pixel(98, 50)), 0) << "three o'clock";
  EXPECT_EQ(qAlpha(quarter.pixel(1, 50)), 0) << "nine o'clock is not reached";
  EXPECT_EQ(qAlpha(quarter.pixel(50, 98)), 0) << "bottom is not reached";
  const QImage none = paint(0);
  // At 0 not even the starting point may be painted, so the top is tested along with the right
  // side.
  for (const QPoint p : {QPoint(50, 1), QPoint(98, 50)}) EXPECT_EQ(qAlpha(none.pixel(p)), 0);
}

}  // namespace BRELM_TEST_FILE
}  // namespace brelmx::security_tools
