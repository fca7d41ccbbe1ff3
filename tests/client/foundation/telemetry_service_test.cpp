/*
 * Checks that the telemetry service fills the process-wide client metadata cache on creation and
 * keeps exactly one repeating flush timer, which background mode stops and foreground mode
 * restarts. Time moves only when a test advances the manual clock, so fifteen minutes pass without
 * waiting.
 */
#include "core/services/telemetry_service.h"

#include <QtTest>

#include "core/services/client_metadata_service.h"
#include "core/services/tracking_auth_service.h"
#include "manual_clock.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

class TelemetryServiceTest : public QObject {
  Q_OBJECT

 private slots:
  // The cache is static and outlives a test, so without this the cold-cache check below would
  // depend on which test ran before.
  void init() { brelmx::ClientMetadataService::resetForTesting(); }
  void cleanupTestCase() { brelmx::ClientMetadataService::resetForTesting(); }

  void creationWarmsTheMetadataCacheAndStartsTheFlushTimer() {
    brelmx::testing::ManualClock clock;
    QVERIFY(!brelmx::ClientMetadataService::cached());
    brelmx::TelemetryService service(clock);
    QVERIFY(brelmx::ClientMetadataService::cached());
    QVERIFY(service.isFlushScheduled());
    // The flush repeats every 300 s.
    clock.advance(std::chrono::seconds(900));
    QVERIFY(service.isFlushScheduled());
    QCOMPARE(clock.activeTimers(), 1);
  }

  void theBackgroundPausesTheFlushAndTheForegroundRestartsIt() {
    brelmx::testing::ManualClock clock;
    brelmx::TelemetryService service(clock);
    service.setBackgroundMode(true);
    QVERIFY(!service.isFlushScheduled());
    QCOMPARE(clock.activeTimers(), 0);
    service.setBackgroundMode(false);
    QVERIFY(service.isFlushScheduled());
    // A repeated switch to the foreground must not add a second timer.
    service.setBackgroundMode(false);
    QCOMPARE(clock.activeTimers(), 1);
  }

  void theTrackingRequestIsNeverAskedOnThisPlatform() {
    for (int call = 0; call < 2; ++call) {
      auto answer = brelmx::TrackingAuthService::requestIfNeeded();
      QCOMPARE(QCoro::waitFor(answer), brelmx::TrackingStatus::notSupported);
    }
  }
};

BRELM_QTEST_GUILESS_MAIN(TelemetryServiceTest)

#include "telemetry_service_test.moc"

}  // namespace BRELM_TEST_FILE
