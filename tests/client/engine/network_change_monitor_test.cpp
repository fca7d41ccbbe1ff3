/*
 * Drives the network monitor with a fake connectivity source and a manual clock, and counts its
 * networkChanged signals. The cases cover the merging of bursts, the lists that count as a change,
 * and silence after dispose(). No event loop runs between the steps, so an expected signal has to
 * arrive inside clock.advance().
 */
#include <QSignalSpy>
#include <QTest>

#include "engine_rig.h"
#include "presentation/providers/network_change_monitor.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using brelmx::ConnectivityResult;
using brelmx::NetworkChangeMonitor;
using namespace std::chrono_literals;

class NetworkChangeMonitorTest : public QObject {
  Q_OBJECT

 private slots:
  void aBurstGivesOneEventHalfASecondAfterItsLastChange() {
    brelmx::testing::ManualClock clock;
    brelmx::testing::FakeConnectivity connectivity;
    NetworkChangeMonitor monitor(connectivity, clock);
    monitor.start();
    QSignalSpy events(&monitor, &NetworkChangeMonitor::networkChanged);
    connectivity.set({ConnectivityResult::ethernet});
    // The first change comes at 0 ms and the second at 200 ms, which restarts the half second. The
    // event is then due at 700 ms: nothing at 699 ms, one at 700 ms.
    clock.advance(200ms);
    connectivity.set({ConnectivityResult::mobile});
    clock.advance(499ms);
    QCOMPARE(events.size(), 0);
    clock.advance(1ms);
    QCOMPARE(events.size(), 1);
    // A long quiet stretch shows that the timer fires once and does not repeat.
    clock.advance(5s);
    QCOMPARE(events.size(), 1);
  }

  void listsEqualWithoutVpnAreNoChange_data() {
    QTest::addColumn<QList<ConnectivityResult>>("next");
    QTest::addColumn<int>("events");
    // The fake starts with wifi alone, so wifi plus vpn equals the starting list once vpn is left
    // out.
    QTest::newRow("our tunnel came up") << QList<ConnectivityResult>{ConnectivityResult::wifi, ConnectivityResult::vpn} << 0;
    QTest::newRow("the list read at the start") << QList<ConnectivityResult>{ConnectivityResult::wifi} << 0;
    QTest::newRow("wifi gone") << QList<ConnectivityResult>{ConnectivityResult::none} << 1;
    QTest::newRow("ethernet beside wifi") << QList<ConnectivityResult>{ConnectivityResult::wifi, ConnectivityResult::ethernet} << 1;
  }
  void listsEqualWithoutVpnAreNoChange() {
    QFETCH(QList<ConnectivityResult>, next);
    QFETCH(int, events);
    brelmx::testing::ManualClock clock;
    brelmx::testing::FakeConnectivity connectivity;
    NetworkChangeMonitor monitor(connectivity, clock);
    monitor.start();
    QSignalSpy spy(&monitor, &NetworkChangeMonitor::networkChanged);
    connectivity.set(next);
    // One second is well past the half second, so a count of 0 means no event was due, not that it
    // is still pending.
    clock.advance(1s);
    QCOMPARE(spy.size(), events);
  }

  void nothingAfterDispose() {
    brelmx::testing::ManualClock clock;
    brelmx::testing::FakeConnectivity connectivity;
    NetworkChangeMonitor monitor(connectivity, clock);
    monitor.start();
    QSignalSpy spy(&monitor, &NetworkChangeMonitor::networkChanged);
    connectivity.set({ConnectivityResult::ethernet});
    // The ethernet change is still waiting out its half second here, so dispose() has to drop a
    // pending event.
    monitor.dispose();
    clock.advance(1s);
    // A start after dispose() must not bring the monitor back: the mobile change below gives no
    // event either.
    monitor.start();
    connectivity.set({ConnectivityResult::mobile});
    clock.advance(1s);
    QCOMPARE(spy.size(), 0);
  }
};

BRELM_QTEST_GUILESS_MAIN(NetworkChangeMonitorTest)

#include "network_change_monitor_test.moc"

}  // namespace BRELM_TEST_FILE
