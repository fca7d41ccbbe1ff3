/*
 * Runs the network monitor's QML screen in a window, taps its items by object name and compares
 * what they show with the controller behind it. Simulated traffic moves only when the test
 * advances the manual clock, while bindings and animations follow the real event loop, which is
 * why many checks poll with QTRY macros. The clock has to be installed before the first screen is
 * shown and removed after the last one is closed.
 */
#include <QtTest>

#include "features/security_tools/network/network_monitor_controller.h"
#include "manual_clock.h"
#include "tool_screen_case.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

namespace {

const QUrl kScreen(QStringLiteral("qrc:/qt/qml/BrelmX/SecurityTools/NetworkMonitorScreen.qml"));

}  // namespace

// The network monitor over its own controller on a manual clock, in a desktop-sized window.
class NetworkMonitorScreenTest : public brelmx::testing::ToolScreenCase {
  Q_OBJECT

  brelmx::testing::ManualClock m_clock;

  // Read from the root item's property on each call, because every test function shows a new
  // screen. The cast gives null if the property holds another type.
  brelmx::security_tools::NetworkMonitorController* controller() {
    return qobject_cast<brelmx::security_tools::NetworkMonitorController*>(
        m_harness->root()->property("controller").value<QObject*>());
  }
  int rows() { return item("connectionList")->property("count").toInt(); }
  // The item `name` inside `within`, or null when either is missing.
  QQuickItem* inside(const char* within, const char* name) {
    // Rows and chips reuse the same inner names, such as "chipBadge", so the search starts from
    // the named outer item.
    QQuickItem* outer = item(within);
    return outer ? findInTree(outer, name) : nullptr;
  }
  QString textInside(const char* within, const char* name) {
    QQuickItem* found = inside(within, name);
    // A missing item yields a text that names it, so a failed comparison says what was not found.
    return found ? found->property("text").toString() : QStringLiteral("<no %1 in %2>").arg(name, within);
  }
  bool visibleInside(const char* within, const char* name) {
    QQuickItem* found = inside(within, name);
    // A missing item counts as not visible, so a negated check passes both when the item is hidden
    // and when it was never created.
    return found && found->isVisible();
  }

 private slots:
  void initTestCase() {
    registerFonts();
    // Qt Test calls this once before the first init(), so the clock is in place when the first
    // screen is created.
    brelmx::Clock::setCurrent(&m_clock);
  }
  // The clock is a member of this test object, so the global pointer must be cleared before the
  // object is destroyed.
  void cleanupTestCase() { brelmx::Clock::setCurrent(nullptr); }
  void init() { showTool(kScreen); }
  void cleanup() { closeTool(); }

  // A tick fills the rates and totals; a chip and a row open the details; pictures of both looks.
  void ticksFiltersAndDetails() {
    QCOMPARE(text("totalDownloaded"), QStringLiteral("0 B"));
    // Five ticks of at least 500 KB each give 2500 KB or more, so the total is sure to have
    // reached the MB range.
    m_clock.advance(std::chrono::seconds(5));
    QTRY_VERIFY(text("totalDownloaded").endsWith(QStringLiteral(" MB")));
    QCOMPARE(rows(), 8);
    tap("filter_udp");
    QTRY_COMPARE(rows(), 1);
    tap("connection_6");
    QTRY_VERIFY(showing("connectionDetails"));
    // A second tap on the active chip clears the filter and brings back all 8 rows, and the open
    // details must survive it.
    tap("filter_udp");
    QTRY_COMPARE(rows(), 8);
    QVERIFY(showing("connectionDetails"));
    tap("connection_4");
    QTRY_COMPARE(controller()->selected().id, QStringLiteral("4"));
    pictureInEveryLook(QStringLiteral("network"));
    QCOMPARE(text("monitorStatus"), QStringLiteral("Sample traffic playing"));
    QSignalSpy said(controller(), &brelmx::security_tools::NetworkMonitorController::messageShown);
    // The name is saved now because the kill removes the selected row and closes its details, yet
    // the message checked below still needs it.
    const QString process = controller()->selected().processName;
    controller()->confirmed(QStringLiteral("kill"), QStringLiteral("4567"), true);
    // Pid 4567 owns connection 4 alone, so the list goes from 8 rows to 7.
    QTRY_COMPARE(rows(), 7);
    QVERIFY(!showing("connectionDetails"));
    // Neither action touches this machine; each says what a real monitor would have done.
    controller()->confirmed(QStringLiteral("block"), QStringLiteral("www.google.com"), true);
    QCOMPARE(said.size(), 2);
    QCOMPARE(said.at(0).at(0).toString(),
             QStringLiteral("Demonstration – nothing was ended. In a real monitor this would end %1.").arg(process));
    QCOMPARE(said.at(1).at(0).toString(),
             QStringLiteral("Demonstration – nothing was blocked. In a real monitor this would block www.google.com."));
    for (const auto& message : said) QCOMPARE(message.at(1).toString(), QStringLiteral("info"));
  }

  // The tab and chip badges, the suspicious row's pill, the details' sections and the status
  // dot, which pulses only while the sample traffic plays.
  void badgesRowsAndPulse() {
    QCOMPARE(textInside("networkTab_connections", "networkTabBadge"), QStringLiteral("8"));
    QCOMPARE(textInside("networkTab_processes", "networkTabBadge"), QStringLiteral("7"));
    QVERIFY(visibleInside("filter_suspicious", "chipBadge"));
    // The UDP chip exists, so this shows that a chip with nothing to report hides its badge.
    QVERIFY(!visibleInside("filter_udp", "chipBadge"));
    QVERIFY(visibleInside("connection_4", "suspiciousPill"));
    QVERIFY(!visibleInside("connection_1", "suspiciousPill"));
    QCOMPARE(textInside("connection_1", "pidLine"), QStringLiteral("PID: 1234"));
    QVERIFY(visibleInside("connection_1", "rowChevron"));

    tap("connection_4");
    QTRY_VERIFY(showing("suspiciousBanner"));
    // Sections are numbered from 0, so waiting for number 4 means that the last of the five is
    // there. Number 1 holds the protocol.
    QTRY_VERIFY(item("detailSection_4"));
    QCOMPARE(textInside("detailSection_1", "detailValue"), QStringLiteral("TCP"));
    controller()->confirmed(QStringLiteral("kill"), QStringLiteral("4567"), true);
    QTRY_VERIFY(!visibleInside("filter_suspicious", "chipBadge"));

    QQuickItem* dot = item("statusDot");
    QVERIFY(dot);
    QVERIFY(showing("statusGlow"));
    const qreal before = dot->property("pulse").toReal();
    // qFuzzyCompare does not work with values near zero, and the pulse can be 0, so 1 is added to
    // both sides.
    QTRY_VERIFY(!qFuzzyCompare(1 + dot->property("pulse").toReal(), 1 + before));
    // Pausing must hide the glow and also put the pulse back to 0.
    tap("monitoringToggle");
    QTRY_VERIFY(!showing("statusGlow"));
    QCOMPARE(dot->property("pulse").toReal(), 0.0);
    // The animation runs in real time, so a short real wait shows that the pulse stays at 0 and
    // was not just passing through it.
    QTest::qWait(200);
    QCOMPARE(dot->property("pulse").toReal(), 0.0);

    tap("networkTab_processes");
    QTRY_VERIFY(item("process_Spotify"));
    QCOMPARE(textInside("process_Spotify", "processConnectionCount"), QStringLiteral("3"));
  }
};

// The test class with Q_OBJECT is declared in a .cpp, so its generated meta-object code has to be
// included from this same source, after the class.
BRELM_QTEST_MAIN(NetworkMonitorScreenTest)

#include "network_monitor_screen_test.moc"

}  // namespace BRELM_TEST_FILE
