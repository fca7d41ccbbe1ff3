/*
 * Runs the application's real dependency setup with replaced platform parts and checks what ends
 * up in the service locator. Each test fills a PlatformParts, starts setupDependencies() through
 * capture() and lets the event loop turn until the run reports that it is done. One test follows a
 * full start through to the background work it sets off, the other a start that breaks at the
 * failover. The locator, the preferences and the log sink are shared by the whole process, so
 * cleanup() resets the locator and the sink between tests.
 */
#include "core/di/injection.h"

#include <QTemporaryDir>
#include <QtTest>

#include "core/di/service_locator.h"
#include "core/platform/connectivity_monitor.h"
#include "core/services/brelmconnect_service.h"
#include "core/services/connection_analytics.h"
#include "core/services/mimicry_manager.h"
#include "core/services/network_analyzer.h"
#include "core/services/notification_service.h"
#include "core/services/platform_notification_channel.h"
#include "core/services/preferences_store.h"
#include "core/services/ssh_service.h"
#include "core/services/token_service.h"
#include "core/services/traffic_verifier.h"
#include "core/services/vless_service.h"
#include "core/services/wireguard_service.h"
#include "core/smart_connect/smart_connect_service.h"
#include "data/repositories/auth_repository.h"
#include "data/repositories/bridge_repository.h"
#include "data/repositories/server_repository.h"
#include "data/repositories/smart_connect_repository.h"
#include "host/channel_registry.h"
#include "host/scanner_channel_names.h"
#include "presentation/providers/bridge_provider.h"
#include "presentation/providers/connection_provider.h"
#include "presentation/providers/connection_settings_provider.h"
#include "presentation/providers/server_provider.h"
#include "core/utils/logger.h"
#include "data/api/rest/rest_api_client.h"
#include "closed_endpoints.h"
#include "fake_failover.h"
#include "memory_secret_store.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

namespace {

// The outcome of one setup run: done tells that it ended either way, and error stays empty on
// success.
struct Run {
  bool done = false;
  QString error;
};

// Takes the parts by value so that they live in the coroutine's frame across suspensions. The Run
// is only referenced and must outlive the coroutine.
QCoro::Task<void> capture(brelmx::PlatformParts parts, Run& run) {
  try {
    co_await brelmx::setupDependencies(std::move(parts));
  } catch (const std::exception& e) {
    run.error = QString::fromUtf8(e.what());
  }
  // Set after the catch block, so a failed setup ends the caller's wait at once instead of running
  // into its timeout.
  run.done = true;
}

// Each type is registered and hands out the same instance on every lookup.
template <typename... T>
bool allRegistered() {
  // The && asks for an instance only once the type is known to be registered, and the fold stops
  // at the first type that fails.
  return ((brelmx::serviceLocator.isRegistered<T>() && &brelmx::serviceLocator.get<T>() == &brelmx::serviceLocator.get<T>()) &&
          ...);
}

// Reports a wired connection whenever asked and announces no changes of its own.
class StillMonitor final : public brelmx::ConnectivityMonitor {
 public:
  QList<brelmx::ConnectivityResult> current() const override { return {brelmx::ConnectivityResult::ethernet}; }
};

}  // namespace

class InjectionTest : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test calls this after each test function, a failed one included, so the next test starts
  // with an empty locator.
  void cleanup() {
    brelmx::serviceLocator.releaseAll();
    brelmx::Logger::setSink({});
  }

  void registersInOrderAndHandsOutTheProcessWideClient() {
    QTemporaryDir dir;
    // The preferences go into a temporary directory that is removed with the test, so the user's
    // own settings are neither read nor changed.
    brelmx::PreferencesStore::setInstance(
        std::make_unique<brelmx::PreferencesStore>(dir.filePath(QStringLiteral("prefs.json"))));
    // No geo-IP source answers, so the country last stored is the user's.
    brelmx::PreferencesStore::instance().setString(QStringLiteral("network_analyzer_cached_country"), QStringLiteral("NL"));
    brelmx::PlatformParts parts;
    parts.connectivityMonitor = [] { return std::make_unique<StillMonitor>(); };
    parts.networkEndpoints = brelmx::testing::closedEndpoints();
    brelmx::testing::FakeFailover* failover = nullptr;
    parts.secretStore = [] { return std::make_unique<brelmx::testing::MemorySecretStore>(); };
    // The setup takes ownership of the failover; the raw pointer is kept only to read its call
    // counter later, while the locator still holds the object.
    parts.failover = [&failover] {
      auto made = std::make_unique<brelmx::testing::FakeFailover>(QStringLiteral("127.0.0.1:9"));
      failover = made.get();
      return made;
    };
    Run run;
    auto task = capture(std::move(parts), run);
    // QTRY_VERIFY keeps processing events while it waits, which the suspended setup needs in order
    // to go on.
    QTRY_VERIFY(run.done);
    QCOMPARE(run.error, QString());

    auto& client = brelmx::serviceLocator.get<brelmx::RestApiClient>();
    // Code that uses the locator and code that uses instance() must reach the same client, so the
    // addresses are compared.
    QCOMPARE(&client, &brelmx::RestApiClient::instance());
    // The extra parentheses keep the commas between the template arguments from splitting the
    // macro's argument.
    QVERIFY((allRegistered<brelmx::SecretStore, brelmx::RestApiClient, brelmx::NetworkAnalyzer, brelmx::AuthRepository,
                           brelmx::ServerRepository, brelmx::WireGuardService, brelmx::VlessService, brelmx::BrelmConnectService, brelmx::SshService, brelmx::MimicryManager, brelmx::TokenService, brelmx::BridgeRepository,
                           brelmx::SmartConnectRepository,
                           brelmx::ConnectionAnalytics, brelmx::SmartConnectService, brelmx::ServerProvider, brelmx::BridgeProvider,
                           brelmx::ConnectionSettingsProvider, brelmx::TrafficVerifier, brelmx::ConnectionProvider,
                           brelmx::NotificationService>()));
    // The notification service started on its own and serves the host's channel.
    QVERIFY(brelmx::serviceLocator.get<brelmx::NotificationService>().isInitialized());
    // The handler may appear only after the setup has returned, so this waits for it instead of
    // checking once.
    QTRY_VERIFY(brelmx::ChannelRegistry::instance().methodHandler(
        QString::fromLatin1(brelmx::PlatformNotificationChannel::kChannel)));
    // The network scanner's host serves its channel from the start.
    QVERIFY(brelmx::ChannelRegistry::instance().methodHandler(QString::fromLatin1(brelmx::scanner_channels::kMethods)));
    // initialize was awaited and started the failover run that opens the gate.
    QTRY_VERIFY(client.isGateOpen());
    // Exactly one call: a second initialize() during the start would show up here.
    QCOMPARE(failover->initializeCalls, 1);

    // The settings store's start runs on; its country reaches the server list.
    auto& settings = brelmx::serviceLocator.get<brelmx::ConnectionSettingsProvider>();
    // The country is compared only after loading has ended; before that the settings may not hold
    // it yet.
    QTRY_VERIFY(!settings.isLoading());
    QCOMPARE(settings.userCountryCode(), QStringLiteral("NL"));
    QCOMPARE(brelmx::serviceLocator.get<brelmx::ServerProvider>().userCountryCode(), QStringLiteral("NL"));
  }

  void aFailingStepIsLoggedAndPassedOnKeepingEarlierRegistrations() {
    QStringList errors;
    // Only error lines are collected, so other log output cannot shift the positions checked
    // below.
    brelmx::Logger::setSink([&errors](brelmx::Logger::Level level, const QString&, const QString& line) {
      if (level == brelmx::Logger::Level::error) errors << line;
    });
    brelmx::PlatformParts parts;
    parts.secretStore = [] { return std::make_unique<brelmx::testing::MemorySecretStore>(); };
    // The return type is spelled out because a body that only throws would be deduced as returning
    // void.
    parts.failover = []() -> std::unique_ptr<brelmx::ApiDomainFailover> { throw std::runtime_error("no network stack"); };
    Run run;
    auto task = capture(std::move(parts), run);
    QTRY_VERIFY(run.done);
    QCOMPARE(run.error, QStringLiteral("no network stack"));
    // The secret store was registered before the failover factory threw and stays registered,
    // while the client was not reached. A failed setup is thus not rolled back.
    QVERIFY(brelmx::serviceLocator.isRegistered<brelmx::SecretStore>());
    QVERIFY(!brelmx::serviceLocator.isRegistered<brelmx::RestApiClient>());
    // value() returns an empty string for a missing entry, so too few log lines fail the
    // comparison instead of reading out of range.
    QCOMPARE(errors.value(0), QStringLiteral("❌ CRITICAL: Failed to register core dependencies: no network stack"));
    // The second line carries the type of the exception, its message being in the first.
    QCOMPARE(errors.value(1), QStringLiteral("Stack trace: std::runtime_error"));
  }
};

BRELM_QTEST_GUILESS_MAIN(InjectionTest)

#include "injection_test.moc"

}  // namespace BRELM_TEST_FILE
