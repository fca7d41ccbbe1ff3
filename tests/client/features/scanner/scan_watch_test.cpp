#include <QSignalSpy>
#include <QTest>

#include "features/scanner/scan_watch.h"
#include "manual_clock.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using namespace std::chrono_literals;
using brelmx::NetworkScanType;
using brelmx::ScanWatch;

// The running scan's start time, progress and time-outs, on a manual clock.
class ScanWatchTest : public QObject {
  Q_OBJECT

 private slots:
  void aSilentHostTimesOutAndEventsPutItOff() {
    brelmx::testing::ManualClock clock;
    ScanWatch watch(clock);
    QSignalSpy spy(&watch, &ScanWatch::timedOut);
    const QDateTime start = clock.now();
    watch.begin(NetworkScanType::quick);
    QCOMPARE(watch.startedAt(), start);
    clock.advance(80s);
    watch.activity();
    clock.advance(80s);  // within the silence again, but 160 s is past the quick scan's 90 s
    QCOMPARE(spy.size(), 1);
    QVERIFY(!watch.running());
    clock.advance(10min);
    QCOMPARE(spy.size(), 1);  // once only
  }

  void silenceAloneEndsAScan() {
    brelmx::testing::ManualClock clock;
    ScanWatch watch(clock);
    QSignalSpy spy(&watch, &ScanWatch::timedOut);
    watch.begin(NetworkScanType::deep);
    clock.advance(ScanWatch::silenceLimit(NetworkScanType::deep) - 1s);
    QCOMPARE(spy.size(), 0);
    clock.advance(1s);
    QCOMPARE(spy.size(), 1);
  }

  void anEndedScanNeverTimesOut() {
    brelmx::testing::ManualClock clock;
    ScanWatch watch(clock);
    QSignalSpy spy(&watch, &ScanWatch::timedOut);
    watch.begin(NetworkScanType::normal);
    clock.advance(30s);
    watch.end();
    clock.advance(1h);
    QCOMPARE(spy.size(), 0);
    QCOMPARE(clock.activeTimers(), 0);
  }

  void progressIsClampedToAFraction() {
    QCOMPARE(ScanWatch::progress(3, 12), 0.25);
    QCOMPARE(ScanWatch::progress(5, 0), 0.0);
    QCOMPARE(ScanWatch::progress(14, 12), 1.0);
    QCOMPARE(ScanWatch::progress(-2, 12), 0.0);
  }
};

BRELM_QTEST_GUILESS_MAIN(ScanWatchTest)

#include "scan_watch_test.moc"

}  // namespace BRELM_TEST_FILE
