#include <QTemporaryDir>
#include <QtTest>

#include "closed_endpoints.h"
#include "core/di/injection.h"
#include "core/di/service_locator.h"
#include "core/services/preferences_store.h"
#include "core/services/third_party_lookups.h"
#include "devserver_process.h"
#include "fake_failover.h"
#include "../servers/loopback_fixtures.h"
#include "memory_secret_store.h"
#include "presentation/navigation/app_shell.h"
#include "presentation/providers/auth_provider.h"
#include "presentation/providers/connection_settings_provider.h"
#include "scripted_http_server.h"
#include "task_runner.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using brelmvpn::devtest::DevserverProcess;

namespace {

QCoro::Task<void> setUp(brelmx::PlatformParts parts, bool& done) {
  co_await brelmx::setupDependencies(std::move(parts));
  done = true;
}

int geoRequests(const DevserverProcess& server) {
  int count = 0;
  for (const nlohmann::json& entry : server.requests()) {
    if (entry.at("path") == "/api/v1/geo/me") ++count;
  }
  return count;
}

QStringList pathsOf(const QList<brelmx::testing::ScriptedHttpServer::Request>& requests) {
  QStringList paths;
  for (const auto& request : requests) paths << QString::fromLatin1(request.path);
  return paths;
}

}  // namespace

// A first start as the program makes it (the process-wide services, then the root view's
// shell) over the real devserver, with every public IP and geo-IP service of the start-up
// pointed at one recording listener: nothing reaches it until the user signs in, which agrees
// to the terms and the privacy policy.
class ThirdPartyLookupsDevserverTest : public QObject {
  Q_OBJECT

 private slots:
  void cleanup() {
    brelmx::serviceLocator.releaseAll();
    brelmx::ThirdPartyLookups::instance().reset();
  }

  void nothingAsksAThirdPartyBeforeSignIn() {
    QTemporaryDir dir;
    brelmx::PreferencesStore::setInstance(
        std::make_unique<brelmx::PreferencesStore>(dir.filePath(QStringLiteral("prefs.json"))));
    DevserverProcess server(DevserverProcess::Options{false, {"--geo-country", "DE"}, {}});
    brelmx::testing::ScriptedHttpServer outside;
    const QString origin = QStringLiteral("http://") + outside.authority();
    // The ISP detector of the process reads its sources when first used, during the start.
    qputenv("BRELMX_GEOIP_ORIGIN", origin.toUtf8());

    brelmx::PlatformParts parts;
    parts.connectivityMonitor = [] {
      auto monitor = std::make_unique<brelmx::testing::FakeConnectivityMonitor>();
      monitor->send({brelmx::ConnectivityResult::ethernet});
      return monitor;
    };
    brelmx::NetworkEndpoints endpoints = brelmx::testing::closedEndpoints();
    endpoints.traceOrigin = endpoints.countryIsoOrigin = endpoints.countryTextOrigin = endpoints.countryJsonOrigin =
        endpoints.ipv6EchoOrigin = origin;
    parts.networkEndpoints = endpoints;
    parts.secretStore = [] { return std::make_unique<brelmx::testing::MemorySecretStore>(); };
    const QString backend = QStringLiteral("127.0.0.1:%1").arg(server.port());
    parts.failover = [backend] { return std::make_unique<brelmx::testing::FakeFailover>(backend); };
    bool done = false;
    auto start = setUp(std::move(parts), done);
    QTRY_VERIFY_WITH_TIMEOUT(done, 20000);
    std::unique_ptr<brelmx::AppShell> shell = brelmx::AppShell::fromServiceLocator();
    shell->start();

    // The start's region detection is over, through the backend's own geo route.
    auto& settings = brelmx::serviceLocator.get<brelmx::ConnectionSettingsProvider>();
    QTRY_VERIFY_WITH_TIMEOUT(!settings.isLoading(), 20000);
    QCOMPARE(settings.userCountryCode(), QStringLiteral("DE"));
    QVERIFY(geoRequests(server) >= 1);
    QTest::qWait(1500);  // anything the start left running has had its time
    QCOMPARE(pathsOf(outside.requests()), QStringList());
    // The local addresses alone: no reachability test ran.
    QVERIFY(settings.ipv6Status()->method != brelmx::IPv6DetectionMethod::connectivityTest);

    // Signing in agrees to the lookups: the ISP detection runs now (and the IPv6 test where the
    // machine has an address of its own).
    QVERIFY(brelmx::testing::finish(
        shell->auth()->login(QStringLiteral("demo@brelm.test"), QStringLiteral("demo-password"))));
    QTRY_VERIFY_WITH_TIMEOUT(!outside.requests().isEmpty(), 20000);
    QTRY_VERIFY(settings.ipv6Status()->method != brelmx::IPv6DetectionMethod::notChecked);
    // The backend still names the country; the public sources are not asked for it.
    QCOMPARE(settings.userCountryCode(), QStringLiteral("DE"));
  }
};

BRELM_QTEST_MAIN(ThirdPartyLookupsDevserverTest)

#include "third_party_lookups_devserver_test.moc"

}  // namespace BRELM_TEST_FILE
