#include <QtTest>
#include <sys/stat.h>

#include "ads_devserver_rig.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using brelmx::PendingVerification;
using brelmx::testing::AdsDevserverRig;
using brelmx::testing::Running;
using std::chrono::seconds;

namespace {

QList<qint64> idsOf(const std::vector<PendingVerification>& queue) {
  QList<qint64> ids;
  for (const auto& e : queue) ids << e.sessionId;
  return ids;
}

}  // namespace

class AdSmartServiceDevserverTest : public QObject {
  Q_OBJECT

 private slots:
  // Offline: one entry with no tries, in an owner-only file, and no call to the backend.
  void offlineQueuesWithoutACall() {
    AdsDevserverRig rig;
    rig.connectivity.set({brelmx::ConnectivityResult::none});
    rig.smart->initialize();
    const brelmx::AdSession session = rig.newSession();
    const auto answer = brelmx::testing::finish(rig.smart->smartVerify(session.id, session.token));
    QVERIFY(!answer);
    const auto queue = rig.smart->storedQueue();
    QCOMPARE(queue.size(), 1u);
    QCOMPARE(queue[0].sessionId, session.id);
    QCOMPARE(queue[0].retryCount, 0);
    QCOMPARE(rig.requestsTo("POST", "/ad/verify"), 0);
    struct stat st {};
    QCOMPARE(::stat(rig.queuePath().toLocal8Bit().constData(), &st), 0);
    QCOMPARE(st.st_mode & 0777, 0600u);
    QVERIFY(!rig.prefs.containsKey(QStringLiteral("ad_pending_verifications")));
  }

  // Failing answers: attempts at 0, 4 and 12 s of the clock, then the verification is queued.
  void failuresRetryAtZeroFourAndTwelveSeconds() {
    AdsDevserverRig rig;
    rig.smart->initialize();
    const brelmx::AdSession session = rig.newSession();
    rig.script("POST", "/ad/verify", 500, R"({"detail":"down"})", 3);
    const Running<std::optional<brelmx::AdRewardResponse>> verify(rig.smart->smartVerify(session.id, session.token));
    // The preload timer runs throughout; a second active timer is the back-off.
    const auto backingOff = [&] { return QTest::qWaitFor([&] { return rig.clock.activeTimers() == 2; }, 10000); };
    QVERIFY(backingOff());
    QCOMPARE(rig.requestsTo("POST", "/ad/verify"), 1);
    rig.clock.advance(seconds(3));
    QTest::qWait(100);
    QCOMPARE(rig.requestsTo("POST", "/ad/verify"), 1);
    rig.clock.advance(seconds(1));
    QVERIFY(backingOff());
    QCOMPARE(rig.requestsTo("POST", "/ad/verify"), 2);
    rig.clock.advance(seconds(7));
    QTest::qWait(100);
    QCOMPARE(rig.requestsTo("POST", "/ad/verify"), 2);
    rig.clock.advance(seconds(1));
    QVERIFY(rig.waitForRequests("POST", "/ad/verify", 3));
    QVERIFY(verify.wait());
    QVERIFY(!verify.value());
    QCOMPARE(idsOf(rig.smart->storedQueue()), QList<qint64>{session.id});
  }

  // 24 h 59 min is still tried (and verifies); 25 h is dropped as expired.
  void entriesExpireFromTwentyFiveHours() {
    AdsDevserverRig rig;
    const brelmx::AdSession fresh = rig.newSession();
    const brelmx::AdSession old = rig.newSession();
    const QDateTime now = rig.clock.now();
    rig.storeQueue({{fresh.id, fresh.token, now.addSecs(-(24 * 3600 + 59 * 60)), 0},
                    {old.id, old.token, now.addSecs(-25 * 3600), 0}});
    QStringList failures;
    int successes = 0;
    rig.smart->onVerificationFailed = [&](const QString& reason) { failures << reason; };
    rig.smart->onVerificationSuccess = [&](const brelmx::AdRewardResponse&) { ++successes; };
    brelmx::testing::finish(rig.smart->processPendingQueue());
    QCOMPARE(failures, QStringList{QStringLiteral("Verification expired")});
    QCOMPARE(successes, 1);
    QVERIFY(rig.smart->storedQueue().empty());
    QVERIFY(!rig.smart->retryArmed());
  }

  // A pass rewrites the queue at its end; what was queued while it waited is kept, and what it
  // dropped does not come back. The first pass of start-up is not awaited.
  void anEntryQueuedDuringAPassSurvivesIt() {
    AdsDevserverRig rig;
    const brelmx::AdSession waiting = rig.newSession();
    const brelmx::AdSession expired = rig.newSession();
    rig.storeQueue({{waiting.id, waiting.token, rig.clock.now(), 1},
                    {expired.id, expired.token, rig.clock.now().addDays(-2), 0}});
    rig.smart->initialize();
    QVERIFY(rig.smart->isProcessingQueue());
    rig.smart->queueVerification(99, QStringLiteral("late"));
    rig.clock.advance(seconds(4));
    QVERIFY(QTest::qWaitFor([&] { return !rig.smart->isProcessingQueue(); }, 10000));
    QCOMPARE(idsOf(rig.smart->storedQueue()), QList<qint64>{99});
    QVERIFY(rig.smart->retryArmed());
  }

  // A rejected entry stays with one more try; at five it is given up.
  void rejectedEntriesCountTheirTries() {
    AdsDevserverRig rig;
    rig.storeQueue({{5, QStringLiteral("wrong"), rig.clock.now(), 4}});
    QStringList failures;
    rig.smart->onVerificationFailed = [&](const QString& reason) { failures << reason; };
    const Running<bool> pass([&]() -> QCoro::Task<bool> {
      co_await rig.smart->processPendingQueue();
      co_return true;
    }());
    QVERIFY(QTest::qWaitFor([&] { return rig.clock.activeTimers() == 1; }, 10000));
    rig.clock.advance(seconds(31));
    QTest::qWait(100);
    QCOMPARE(rig.requestsTo("POST", "/ad/verify"), 0);
    rig.clock.advance(seconds(1));
    QVERIFY(pass.wait());
    QCOMPARE(rig.smart->storedQueue().at(0).retryCount, 5);
    brelmx::testing::finish(rig.smart->processPendingQueue());
    QCOMPARE(failures, QStringList{QStringLiteral("Max retries exceeded")});
    QVERIFY(rig.smart->storedQueue().empty());
  }

  // Coming back online starts one pass; a second event that changes nothing starts none.
  void connectivityReturningStartsOnePass() {
    AdsDevserverRig rig;
    rig.connectivity.set({brelmx::ConnectivityResult::none});
    rig.smart->initialize();
    const brelmx::AdSession session = rig.newSession();
    rig.smart->queueVerification(session.id, session.token);
    rig.connectivity.set({brelmx::ConnectivityResult::wifi});
    QVERIFY(rig.waitForRequests("POST", "/ad/verify", 1));
    QVERIFY(QTest::qWaitFor([&] { return rig.smart->storedQueue().empty(); }, 10000));
    rig.connectivity.set({brelmx::ConnectivityResult::wifi, brelmx::ConnectivityResult::vpn});
    QTest::qWait(100);
    QCOMPARE(rig.requestsTo("POST", "/ad/verify"), 1);
  }

  // A damaged file reads as empty and is replaced by the next store.
  void aDamagedQueueReadsAsEmpty() {
    AdsDevserverRig rig;
    QFile file(rig.queuePath());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[{\"sessionId\":");
    file.close();
    QVERIFY(rig.smart->storedQueue().empty());
    rig.smart->queueVerification(3, QStringLiteral("t"));
    QCOMPARE(idsOf(rig.smart->storedQueue()), QList<qint64>{3});
  }

  // A run that ends in the middle of a pass (the process killed) leaves the queue as the pass
  // found it plus what was queued meanwhile; the next start's pass works it off.
  void aPassCutOffMidwayIsTakenUpAtTheNextStart() {
    AdsDevserverRig rig;
    const brelmx::AdSession session = rig.newSession();
    rig.storeQueue({{session.id, session.token, rig.clock.now(), 2}});
    rig.smart->initialize();
    QVERIFY(rig.smart->isProcessingQueue());
    rig.smart->queueVerification(41, QStringLiteral("other"));
    rig.smart.reset();
    QCOMPARE(idsOf(PendingVerificationFileOf(rig)), (QList<qint64>{session.id, 41}));

    rig.smart = rig.makeSmart();
    rig.smart->initialize();
    rig.clock.advance(seconds(8));
    QVERIFY(QTest::qWaitFor([&] { return !rig.smart->isProcessingQueue(); }, 10000));
    const auto left = rig.smart->storedQueue();
    QCOMPARE(idsOf(left), QList<qint64>{41});
    QCOMPARE(left[0].retryCount, 1);
  }

  // The preload cache gives its statistics for an hour.
  void thePreloadCacheKeepsAnHour() {
    AdsDevserverRig rig;
    brelmx::testing::finish(rig.smart->preloadData());
    QVERIFY(rig.smart->getCachedStats());
    QCOMPARE(rig.smart->getCachedStats()->dailyLimit, 5);
    rig.clock.advance(std::chrono::minutes(59));
    QVERIFY(rig.smart->getCachedStats());
    rig.clock.advance(std::chrono::minutes(2));
    QVERIFY(!rig.smart->getCachedStats());
  }

 private:
  static std::vector<PendingVerification> PendingVerificationFileOf(const AdsDevserverRig& rig) {
    return brelmx::PendingVerificationFile(rig.queuePath()).load();
  }
};

BRELM_QTEST_GUILESS_MAIN(AdSmartServiceDevserverTest)

#include "ads_smart_service_devserver_test.moc"

}  // namespace BRELM_TEST_FILE
