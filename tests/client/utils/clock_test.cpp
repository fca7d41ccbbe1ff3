/*
 * Drives timers and a coroutine sleep from a hand-moved clock, so the results are exact. Each test
 * builds its own ManualClock, arms timers or a sleep on it, then moves time with advance() and
 * checks what ran.
 */
#include <QCoroTask>
#include <QtTest>

#include "manual_clock.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using namespace std::chrono_literals;

class ClockTest : public QObject {
  Q_OBJECT

 private slots:
  void repeatingAndSingleShotTimersFireInDeadlineOrder() {
    brelmx::testing::ManualClock clock;
    auto every5s = clock.createTimer();
    auto once12s = clock.createTimer();
    once12s->setSingleShot(true);
    QStringList fired;
    connect(every5s.get(), &brelmx::ClockTimer::timeout, this,
            [&] { fired << QStringLiteral("5s@%1").arg(clock.monotonicMs()); });
    connect(once12s.get(), &brelmx::ClockTimer::timeout, this,
            [&] { fired << QStringLiteral("12s@%1").arg(clock.monotonicMs()); });
    every5s->start(5s);
    once12s->start(12s);

    // Handlers read the clock as they fire, so advance() has to stop at each deadline instead of
    // jumping to 16000 first. The repeating timer's next deadline, 20 s, lies beyond this step.
    clock.advance(16s);

    QCOMPARE(fired, QStringList({"5s@5000", "5s@10000", "12s@12000", "5s@15000"}));
    QVERIFY(!once12s->isActive());
    QVERIFY(every5s->isActive());
    QCOMPARE(clock.monotonicMs(), 16000);
  }

  void sleepResumesACoroutineOnlyAfterItsDuration() {
    brelmx::testing::ManualClock clock;
    const QDateTime start = clock.now();
    bool resumed = false;
    // A named closure: the coroutine reads its captures through it after each wait.
    auto sleeper = [&]() -> QCoro::Task<void> {
      co_await clock.sleep(65s);
      resumed = true;
    };
    // A QCoro task starts at once, so the sleep is already counting before the first advance, and
    // 64s + 1s lands exactly on its deadline.
    auto task = sleeper();
    clock.advance(64s);
    QVERIFY(!resumed);
    clock.advance(1s);
    QVERIFY(resumed);
    QCOMPARE(start.msecsTo(clock.now()), 65000);
    QCOMPARE(clock.activeTimers(), 0);
  }

  void aTimerStoppedByAnotherTimersHandlerDoesNotFire() {
    brelmx::testing::ManualClock clock;
    auto first = clock.createTimer();
    auto second = clock.createTimer();
    first->setSingleShot(true);
    second->setSingleShot(true);
    bool secondFired = false;
    // Both deadlines fall within the single 5s advance, so this stop must take effect in the
    // middle of that step.
    connect(first.get(), &brelmx::ClockTimer::timeout, this, [&] { second->stop(); });
    connect(second.get(), &brelmx::ClockTimer::timeout, this, [&] { secondFired = true; });
    first->start(1s);
    second->start(2s);
    clock.advance(5s);
    QVERIFY(!secondFired);
  }
};

BRELM_QTEST_GUILESS_MAIN(ClockTest)

#include "clock_test.moc"

}  // namespace BRELM_TEST_FILE
