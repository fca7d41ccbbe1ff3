/*
 * Walks the persistence scanner's screen through one visit: ready, scanning, results, filter,
 * details and quarantine. The test taps items by their object names, moves a manual clock in whole
 * scan steps, and compares what the screen shows with the controller behind it. The screen must
 * exist before its controller, because the controller is attached to the screen's root. Checks
 * made with QTRY wait for the screen to catch up, while scan time stands still between calls to
 * step().
 */
#include <QtTest>

#include "features/security_tools/persistence/persistence_scanner_controller.h"
#include "features/security_tools/persistence/persistence_views.h"
#include "features/security_tools/random_source.h"
#include "manual_clock.h"
#include "tool_screen_case.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

namespace {

const QUrl kScreen(QStringLiteral("qrc:/qt/qml/BrelmX/SecurityTools/PersistenceScannerScreen.qml"));

}  // namespace

// The persistence scanner over a seeded controller on a manual clock, in a desktop-sized window.
class PersistenceScannerScreenTest : public brelmx::testing::ToolScreenCase {
  Q_OBJECT

  brelmx::testing::ManualClock m_clock;
  // Made anew by init() for each test and handed the root object, so nothing here deletes it.
  brelmx::security_tools::PersistenceScannerController* m_controller = nullptr;

  int cards() { return item("persistenceResults")->property("count").toInt(); }
  void step(int steps) {
    m_clock.advance(std::chrono::milliseconds(steps * brelmx::security_tools::PersistenceScannerModel::kStepMs));
  }

 private slots:
  void initTestCase() {
    registerFonts();
    // Set before a screen is created, and taken back in cleanupTestCase() because the clock is a
    // member of this test object.
    brelmx::Clock::setCurrent(&m_clock);
  }
  void cleanupTestCase() { brelmx::Clock::setCurrent(nullptr); }
  void init() {
    showTool(kScreen);
    m_controller = new brelmx::security_tools::PersistenceScannerController(
        m_clock, std::make_unique<brelmx::security_tools::RandomSource>(7), m_harness->root());
    // The property takes a plain QObject pointer; the screen's bindings reach the controller
    // through it.
    m_harness->root()->setProperty("controller", QVariant::fromValue<QObject*>(m_controller));
  }
  void cleanup() { closeTool(); }

  // Ready, a scan under way, the findings in three columns, threats only, a finding's details and
  // its quarantine; pictures of the ready screen and of the results.
  void scanFilterAndQuarantine() {
    QTRY_COMPARE(text("scanStatus"), QStringLiteral("Ready to Scan"));
    QVERIFY(showing("persistenceEmpty"));
    pictureInEveryLook(QStringLiteral("persistence-ready"));
    tap("scanButton");
    QTRY_COMPARE(text("scanStatus"), QStringLiteral("Scanning Systemd Services..."));
    step(1);
    // One step of six is 16.67 percent; the screen cuts it to 16 instead of rounding to 17.
    QTRY_COMPARE(text("scanPercent"), QStringLiteral("16%"));
    QVERIFY(showing("persistenceEmpty"));
    // With the step above this makes six, which ends the scan.
    step(5);
    QTRY_VERIFY(showing("persistenceResults"));
    // The window is 1280 wide, and columnsForWidth() gives three columns above 1200.
    QCOMPARE(item("persistenceResults")->property("columns").toInt(), 3);
    QTRY_COMPARE(cards(), m_controller->totalCount());
    QVERIFY(text("scanStatus").endsWith(QStringLiteral(" Suspicious Items")));
    pictureInEveryLook(QStringLiteral("persistence"));

    tap("threatsOnly");
    QTRY_COMPARE(cards(), m_controller->threatCount());
    // Read after the filter is on, so the first item is a threat whose card is on screen. The
    // card's object name ends in its serial.
    const auto first = m_controller->items().at(0).value<brelmx::security_tools::PersistenceItemView>();
    const QByteArray card = "finding_" + QByteArray::number(first.serial);
    tap(card.constData());
    QTRY_VERIFY(showing("findingDetails"));
    m_harness->screenshot(QStringLiteral("security-persistence-details-en-dark"));
    // Taken before the tap, since quarantine lowers the controller's own count.
    const int threats = m_controller->threatCount();
    tap("quarantineFinding");
    QTRY_COMPARE(cards(), threats - 1);
    QVERIFY(!item("findingDetails"));
  }
};

BRELM_QTEST_MAIN(PersistenceScannerScreenTest)

#include "persistence_scanner_screen_test.moc"

}  // namespace BRELM_TEST_FILE
