/*
 * Tests TelemetryQueue on a real PreferencesStore in a temporary directory, with a clock moved by
 * hand. Reports are numbered payloads, so a list of numbers shows which were kept and in what
 * order. Each test fills the queue through enqueueAll, waits with settle, then reads pending() or
 * flushes through a sender of its own.
 */
#include "core/services/telemetry_queue.h"

#include <QTemporaryDir>
#include <QtTest>

#include "core/services/preferences_store.h"
#include "core/utils/shared_completion.h"
#include "manual_clock.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using namespace std::chrono_literals;
using Json = brelmx::TelemetryQueue::Json;

namespace {

QCoro::Task<void> enqueueAll(brelmx::TelemetryQueue& queue, int from, int to) {
  for (int i = from; i <= to; ++i) {
    Json payload{{"n", i}};  // a braced temporary given to a coroutine breaks GCC 12
    co_await queue.enqueue(std::move(payload));
  }
}

// The report sits under "payload" in each stored item; at() throws if that layout changes.
std::vector<int> numbers(const Json& items) {
  std::vector<int> out;
  for (const Json& item : items) out.push_back(item.at("payload").at("n").get<int>());
  return out;
}

}  // namespace

class TelemetryQueueTest : public QObject {
  Q_OBJECT

 private:
  // The queue is declared last because it uses the store and the clock, and the store needs the
  // directory.
  struct Rig {
    QTemporaryDir dir;
    brelmx::PreferencesStore store{dir.filePath(QStringLiteral("prefs.json"))};
    brelmx::testing::ManualClock clock;
    brelmx::TelemetryQueue queue{&store, clock};
  };

  static void settle(QCoro::Task<void>& task) { QVERIFY(QTest::qWaitFor([&] { return task.isReady(); }, 5000)); }

 private slots:
  void keepsOrderAndTrimsToTheNewest100() {
    Rig rig;
    auto task = enqueueAll(rig.queue, 1, 150);
    settle(task);
    const std::vector<int> kept = numbers(rig.queue.pending());
    QCOMPARE(kept.size(), size_t(100));
    // Of 150 reports the oldest 50 are dropped, so 51 is now first.
    QCOMPARE(kept.front(), 51);
    QCOMPARE(kept.back(), 150);
  }

  void dropsItemsOlderThan72Hours() {
    Rig rig;
    auto first = enqueueAll(rig.queue, 1, 1);
    settle(first);
    rig.clock.advance(1h);
    auto second = enqueueAll(rig.queue, 2, 2);
    settle(second);
    // 1 h + 71 h is exactly the limit, which still counts as fresh. One millisecond later report 1
    // is dropped, while report 2, at 71 h and 1 ms, stays.
    rig.clock.advance(71h);  // the first is now exactly 72 h old
    QCOMPARE(numbers(rig.queue.pending()), (std::vector<int>{1, 2}));
    rig.clock.advance(1ms);
    auto third = enqueueAll(rig.queue, 3, 3);
    settle(third);
    QCOMPARE(numbers(rig.queue.pending()), (std::vector<int>{2, 3}));
  }

  void aSenderFailingOnTheThirdOfFiveLeavesTheThirdToTheFifth() {
    Rig rig;
    auto fill = enqueueAll(rig.queue, 1, 5);
    settle(fill);
    std::vector<int> sent;
    auto flush = rig.queue.flush([&sent](Json payload) -> QCoro::Task<void> {
      const int n = payload.at("n").get<int>();
      // The failure ends the flush: 4 and 5 are not sent, and 3 stays at the front for the next
      // attempt.
      if (n == 3) throw std::runtime_error("offline");
      sent.push_back(n);
      co_return;
    });
    settle(flush);
    QCOMPARE(sent, (std::vector<int>{1, 2}));
    QCOMPARE(numbers(rig.queue.pending()), (std::vector<int>{3, 4, 5}));
  }

  void aReportQueuedDuringAFlushIsKept() {
    Rig rig;
    auto fill = enqueueAll(rig.queue, 1, 2);
    settle(fill);
    auto gate = std::make_shared<brelmx::SharedCompletion>();
    std::vector<int> sent;
    auto flush = rig.queue.flush([&sent, gate](Json payload) -> QCoro::Task<void> {
      // Holds the sender in mid-flush, so report 3 is queued while the flush is still running.
      co_await gate->wait();
      sent.push_back(payload.at("n").get<int>());
    });
    auto during = enqueueAll(rig.queue, 3, 3);
    gate->complete();
    settle(flush);
    // Settled only after the gate opens, as the enqueue may have to wait for the flush.
    settle(during);
    QCOMPARE(sent, (std::vector<int>{1, 2}));
    QCOMPARE(numbers(rig.queue.pending()), (std::vector<int>{3}));
  }

  void aStoredValueThatIsNotJsonIsAnEmptyQueue() {
    Rig rig;
    // Unreadable text must not block the queue: it reads as empty, and the next enqueue replaces
    // it.
    rig.store.setString(QStringLiteral("telemetry_pending_v1"), QStringLiteral("{not json"));
    QCOMPARE(rig.queue.pending().size(), size_t(0));
    auto task = enqueueAll(rig.queue, 1, 1);
    settle(task);
    QCOMPARE(numbers(rig.queue.pending()), (std::vector<int>{1}));
    const QString stored = *rig.store.getString(QStringLiteral("telemetry_pending_v1"));
    // The exact stamp can be compared because the clock is never advanced in this test.
    QVERIFY2(stored.contains(QStringLiteral("\"enqueued_at\":\"2023-11-14T22:13:20.000Z\"")), qPrintable(stored));
  }
};

BRELM_QTEST_GUILESS_MAIN(TelemetryQueueTest)

#include "telemetry_queue_test.moc"

}  // namespace BRELM_TEST_FILE
