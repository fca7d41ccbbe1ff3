#include "core/di/injection.h"

#include <QtTest>

#include "core/di/service_locator.h"
#include "core/utils/logger.h"
#include "data/api/rest/rest_api_client.h"
#include "fake_failover.h"
#include "memory_secret_store.h"

namespace {

struct Run {
  bool done = false;
  QString error;
};

QCoro::Task<void> capture(brelmx::PlatformParts parts, Run& run) {
  try {
    co_await brelmx::setupDependencies(std::move(parts));
  } catch (const std::exception& e) {
    run.error = QString::fromUtf8(e.what());
  }
  run.done = true;
}

}  // namespace

class InjectionTest : public QObject {
  Q_OBJECT

 private slots:
  void cleanup() {
    brelmx::serviceLocator.releaseAll();
    brelmx::Logger::setSink({});
  }

  void registersInOrderAndHandsOutTheProcessWideClient() {
    brelmx::PlatformParts parts;
    brelmx::testing::FakeFailover* failover = nullptr;
    parts.secretStore = [] { return std::make_unique<brelmx::testing::MemorySecretStore>(); };
    parts.failover = [&failover] {
      auto made = std::make_unique<brelmx::testing::FakeFailover>(QStringLiteral("127.0.0.1:9"));
      failover = made.get();
      return made;
    };
    Run run;
    auto task = capture(std::move(parts), run);
    QTRY_VERIFY(run.done);
    QCOMPARE(run.error, QString());

    auto& client = brelmx::serviceLocator.get<brelmx::RestApiClient>();
    QCOMPARE(&client, &brelmx::RestApiClient::instance());
    QCOMPARE(&client, &brelmx::serviceLocator.get<brelmx::RestApiClient>());
    QVERIFY(brelmx::serviceLocator.isRegistered<brelmx::SecretStore>());
    // initialize was awaited and started the failover run that opens the gate.
    QTRY_VERIFY(client.isGateOpen());
    QCOMPARE(failover->initializeCalls, 1);
  }

  void aFailingStepIsLoggedAndPassedOnKeepingEarlierRegistrations() {
    QStringList errors;
    brelmx::Logger::setSink([&errors](brelmx::Logger::Level level, const QString&, const QString& line) {
      if (level == brelmx::Logger::Level::error) errors << line;
    });
    brelmx::PlatformParts parts;
    parts.secretStore = [] { return std::make_unique<brelmx::testing::MemorySecretStore>(); };
    parts.failover = []() -> std::unique_ptr<brelmx::ApiDomainFailover> { throw std::runtime_error("no network stack"); };
    Run run;
    auto task = capture(std::move(parts), run);
    QTRY_VERIFY(run.done);
    QCOMPARE(run.error, QStringLiteral("no network stack"));
    QVERIFY(brelmx::serviceLocator.isRegistered<brelmx::SecretStore>());
    QVERIFY(!brelmx::serviceLocator.isRegistered<brelmx::RestApiClient>());
    QCOMPARE(errors.value(0), QStringLiteral("❌ CRITICAL: Failed to register core dependencies: no network stack"));
    QCOMPARE(errors.value(1), QStringLiteral("Stack trace: std::runtime_error"));
  }
};

QTEST_GUILESS_MAIN(InjectionTest)
#include "injection_test.moc"
