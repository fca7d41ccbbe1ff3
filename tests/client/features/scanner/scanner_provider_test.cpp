#include <QtTest>

#include "core/services/preferences_store.h"
#include "devserver_sign_in_stack.h"
#include "features/scanner/api/scanner_repository.h"
#include "features/scanner/scanner_provider.h"
#include "host/channel_registry.h"
#include "host/event_stream.h"
#include "host/scanner/scanner_channel_host.h"
#include "host/scanner_channel_names.h"
#include "manual_clock.h"
#include "recording_scanner_host.h"
#include "task_runner.h"
#include "temp_dir.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using brelmx::DeviceSortOption;
using brelmx::DeviceType;
using brelmx::DiscoveredDevice;
using brelmx::NetworkScanType;
using brelmx::ScannerProvider;
using brelmx::testing::finish;
using Json = nlohmann::json;
using namespace std::chrono_literals;

namespace {

QVariantMap hostDevice(const QString& ip, QVariantList ports = {}, const QString& mac = {}) {
  QVariantMap d{{"ipAddress", ip}, {"deviceType", "COMPUTER"}, {"openPorts", ports}};
  if (!mac.isEmpty()) d.insert("macAddress", mac);
  return d;
}

QVariantList ports(std::initializer_list<int> numbers) {
  QVariantList list;
  for (const int n : numbers) list << QVariantMap{{"port", n}, {"protocol", "tcp"}};
  return list;
}

QStringList ipsOf(const std::vector<DiscoveredDevice>& devices) {
  QStringList ips;
  for (const auto& d : devices) ips << d.ipAddress;
  return ips;
}

// The provider over a recording host behind the real channel handler, the demo account on a
// devserver of its own, a manual clock and a preferences file that outlives the provider.
struct Rig {
  brelm::testing::TempDir dir{"scanner-provider"};
  brelmx::testing::DevserverSignInStack stack;
  brelmx::ScannerRepository repository{stack.client};
  brelmx::ChannelRegistry registry;
  std::shared_ptr<brelmx::testing::RecordingScannerHost> host = std::make_shared<brelmx::testing::RecordingScannerHost>();
  brelmx::testing::ManualClock clock;
  brelmx::PreferencesStore preferences{QString::fromStdString((dir.path() / "prefs.json").string())};
  std::unique_ptr<ScannerProvider> provider;

  Rig() {
    finish(stack.repository.login(QStringLiteral("demo@brelm.test"), QStringLiteral("demo-password")));
    auto& stream = registry.eventStream(QString::fromLatin1(brelmx::scanner_channels::kState));
    registry.setMethodHandler(QString::fromLatin1(brelmx::scanner_channels::kMethods),
                              std::make_shared<brelmx::ScannerChannelHost>(host, stream, &brelmx::ScanRange::parse));
    reopen();
  }
  void reopen() {
    provider.reset();
    preferences.load();
    provider = std::make_unique<ScannerProvider>(repository, registry, clock, preferences,
                                                 &brelmx::ScanRange::check);
  }
  ScannerProvider& p() { return *provider; }
};

}  // namespace

class ScannerProviderTest : public QObject {
  Q_OBJECT

 private slots:
  // A scan from start to the synced, persisted result, and what a restart shows of it.
  void aScanRunsToItsStoredResult() {
    Rig rig;
    const std::uint64_t since = rig.stack.server.requests().back().at("seq").get<std::uint64_t>();
    const QDateTime started = rig.clock.now();
    QVERIFY(finish(rig.p().startScan("10.9.0.0/24", NetworkScanType::normal)));
    QVERIFY(rig.p().isScanning());
    QCOMPARE(finish(rig.p().startScan("10.9.0.0/24", NetworkScanType::quick)), false);  // one at a time
    QCOMPARE(rig.host->calls, QStringList{"startScan 10.9.0.0/24 1"});

    rig.host->events.deviceFound(hostDevice("10.9.0.7"));
    rig.host->events.deviceFound(hostDevice("10.9.0.7"));
    rig.host->events.progress(15, 12);  // a host beyond its total still reads as whole
    QCOMPARE(rig.p().devices().size(), 1u);
    QCOMPARE(rig.p().scanProgress(), 1.0);

    rig.clock.advance(25s);
    rig.host->events.complete({hostDevice("10.9.0.9", ports({23})), hostDevice("10.9.0.10", ports({22, 80, 443, 8080})),
                               hostDevice("10.9.0.100")});
    QVERIFY(!rig.p().isScanning());
    QCOMPARE(ipsOf(rig.p().devices()), (QStringList{"10.9.0.9", "10.9.0.10", "10.9.0.100"}));
    const brelmx::NetworkScan scan = *rig.p().lastScan();
    QCOMPARE(scan.startedAt.value_or(QDateTime()), started);  // the real start, not a minute before the end
    QCOMPARE(*scan.completedAt, started.addSecs(25));
    QCOMPARE(scan.durationMs.value_or(0), 25'000);
    QCOMPARE(scan.vulnerableDevices, 1);
    QCOMPARE(scan.securityScore.value_or(-1), 88);  // 100 - 10 (Telnet) - 2 (four ports)
    QCOMPARE(rig.p().securityScore()->recommendations.size(), 1u);
    QCOMPARE(rig.p().securityScore()->recommendations[0].title, QStringLiteral("Telnet Detected"));

    // The sync reaches the backend in the background.
    QTRY_VERIFY_WITH_TIMEOUT(rig.stack.server.requests(since).size() == 1, 5000);
    const Json sync = rig.stack.server.requests(since)[0];
    QCOMPARE(sync.at("path").get<std::string>(), std::string("/api/v1/scanner/sync"));
    const Json body = Json::parse(sync.at("body").get<std::string>());
    QVERIFY(body["network_cidr"] == "10.9.0.0/24");
    QCOMPARE(body["devices"].size(), 3u);

    rig.reopen();
    QCOMPARE(ipsOf(rig.p().devices()), (QStringList{"10.9.0.9", "10.9.0.10", "10.9.0.100"}));
    QCOMPARE(rig.p().lastScan()->scanId, scan.scanId);
    QCOMPARE(rig.p().securityScore()->score, 88);
    QCOMPARE(rig.p().lastNetworkCidr().value_or(QString()), QStringLiteral("10.9.0.0/24"));

    // An empty listing keeps the stored devices of the last scan that had some.
    rig.host->scanning = false;
    QVERIFY(finish(rig.p().startScan("10.9.0.0/24", NetworkScanType::quick)));
    rig.host->events.complete({});
    QCOMPARE(rig.p().securityScore()->score, 100);
    rig.reopen();
    QCOMPARE(rig.p().devices().size(), 3u);
    QCOMPARE(rig.p().lastScan()->totalDevices, 0);
  }

  // A host that goes silent cannot leave the scanner scanning, and its late listing is dropped.
  void aSilentScanTimesOut() {
    Rig rig;
    QVERIFY(finish(rig.p().startScan("10.9.0.0/24", NetworkScanType::quick)));
    rig.host->events.deviceFound(hostDevice("10.9.0.7"));
    rig.clock.advance(brelmx::ScanWatch::silenceLimit(NetworkScanType::quick) + 1s);
    QVERIFY(!rig.p().isScanning());
    QCOMPARE(rig.p().error().value_or(QString()), QStringLiteral("Scan timed out"));
    QCOMPARE(rig.p().devices().size(), 1u);  // what was found stays
    rig.host->events.complete({hostDevice("10.9.0.8")});
    QCOMPARE(rig.p().devices().size(), 1u);
    QVERIFY(!rig.p().lastScan());
  }

  // Ranges that are not a private network are refused before the host is asked.
  void refusedRangesSayWhy() {
    Rig rig;
    for (const char* range : {"8.8.8.0/24", "10.0.0.0/8", "192.168.1.0", "-x"}) {
      QCOMPARE(finish(rig.p().startScan(QString::fromLatin1(range), NetworkScanType::normal)), false);
      QVERIFY(rig.p().error() && !rig.p().error()->isEmpty());
      QVERIFY(!rig.p().isScanning());
    }
    QVERIFY(rig.host->calls.isEmpty());
  }

  // The one-shot tools: a reading replaces the old one, a failure keeps it and names the tool.
  void oneShotToolsKeepOrReplace() {
    Rig rig;
    finish(rig.p().loadNetworkInfo());
    QCOMPARE(rig.p().networkInfo()->localIp, QStringLiteral("192.168.1.20"));
    QVERIFY(!rig.p().networkInfo()->isConnected());  // no network range reported
    QVERIFY(!rig.p().error());

    // A host without a route: each failure lands in the error text.
    rig.host->internetFails = true;
    QVERIFY(!finish(rig.p().getInternetInfo()));
    QVERIFY(rig.p().error()->startsWith("Failed to get internet info: "));
    QVERIFY(!finish(rig.p().performSpeedTest()));
    QVERIFY(rig.p().error()->startsWith("Failed to run speed test: "));
    QVERIFY(!finish(rig.p().testInternetConnectivity()));
    QVERIFY(rig.p().error()->startsWith("Failed to test connectivity: "));

    rig.host->hops = {QVariantMap{{"hop", 1}, {"ip", "10.0.0.1"}, {"latency", 4}}};
    QCOMPARE(finish(rig.p().traceroute("example.com")).size(), 1u);
    QCOMPARE(rig.p().tracerouteHops()[0].ip.value_or(QString()), QStringLiteral("10.0.0.1"));
    QCOMPARE(finish(rig.p().pingDevice("10.0.0.3")), 7);
    QCOMPARE(finish(rig.p().wakeOnLan("aa:bb:cc:dd:ee:ff")), true);
    rig.registry.setMethodHandler(QString::fromLatin1(brelmx::scanner_channels::kMethods), nullptr);
    const QString before = *rig.p().error();
    QCOMPARE(finish(rig.p().pingDevice("10.0.0.3")), -1);  // no host: -1, no error text
    QCOMPARE(*rig.p().error(), before);
  }

  // Notes and tags: one key per device whatever the case, found by address before and after
  // the device has one, emptied fields clear, and they outlive the provider.
  void annotationsFollowTheDevice() {
    Rig rig;
    rig.p().updateDeviceAnnotation("aa:bb:cc:00:00:01", false, {"den", "tv", "den"}, QStringLiteral("Living room"),
                                   QStringLiteral("Wall mount"));
    QCOMPARE(rig.p().deviceAnnotations().begin()->first, QStringLiteral("AA:BB:CC:00:00:01"));
    QCOMPARE(rig.p().getDeviceAnnotationForDevice(QStringLiteral("aa:bb:cc:00:00:01"), "10.0.0.5")->notes.value_or(QString()),
             QStringLiteral("Wall mount"));
    rig.p().removeDeviceTag("AA:BB:CC:00:00:01", "den");
    QCOMPARE(rig.p().getDeviceAnnotationForDevice(QStringLiteral("AA:BB:CC:00:00:01"), {})->tags, QStringList{"tv"});
    QCOMPARE(rig.p().getDeviceAnnotationForDevice(QStringLiteral("AA:BB:CC:00:00:01"), {})->customName.value_or(QString()),
             QStringLiteral("Living room"));  // not given: kept
    rig.p().updateDeviceAnnotation("AA:BB:CC:00:00:01", false, {"tv"}, QString(), std::nullopt);
    QVERIFY(!rig.p().getDeviceAnnotationForDevice(QStringLiteral("AA:BB:CC:00:00:01"), {})->customName);

    rig.p().updateDeviceAnnotation("10.0.0.9", true, {"printer"});
    QVERIFY(rig.p().getDeviceAnnotationForDevice(QStringLiteral("02:00:00:00:00:09"), "10.0.0.9"));
    QVERIFY(!rig.p().getDeviceAnnotationForDevice(std::nullopt, QString()));
    rig.p().removeDeviceTag("10.0.0.77", "x");  // nothing stored there: nothing written
    QCOMPARE(rig.p().deviceAnnotations().size(), 2u);

    rig.reopen();
    QCOMPARE(rig.p().deviceAnnotations().size(), 2u);
    QCOMPARE(rig.p().getDeviceAnnotationForDevice(std::nullopt, "10.0.0.9")->tags, QStringList{"printer"});
  }

  // Search, filters and sort over one scan's devices.
  void theListIsSearchedFilteredAndSorted() {
    Rig rig;
    QVERIFY(finish(rig.p().startScan("10.9.0.0/24", NetworkScanType::normal)));
    QVariantMap router = hostDevice("10.9.0.1", ports({80}), "aa:bb:cc:00:00:01");
    router.insert("deviceType", "ROUTER");
    QVariantMap telnet = hostDevice("10.9.0.100", ports({23}));
    telnet.insert("isOnline", false);
    QVariantMap busy = hostDevice("10.9.0.10", ports({1, 2, 3, 4, 5, 6}));
    busy.insert("deviceName", "Zed");
    rig.host->events.complete({telnet, busy, hostDevice("10.9.0.9"), router});
    auto& p = rig.p();
    QCOMPARE(ipsOf(p.filteredDevices()), (QStringList{"10.9.0.1", "10.9.0.9", "10.9.0.10", "10.9.0.100"}));
    p.setSortOption(DeviceSortOption::ip);  // the chosen one again: descending
    QCOMPARE(ipsOf(p.filteredDevices()), (QStringList{"10.9.0.100", "10.9.0.10", "10.9.0.9", "10.9.0.1"}));
    p.setSortOption(DeviceSortOption::risk);
    QCOMPARE(ipsOf(p.filteredDevices()).mid(0, 2), (QStringList{"10.9.0.100", "10.9.0.10"}));
    p.setSortOption(DeviceSortOption::name);
    QCOMPARE(ipsOf(p.filteredDevices()).last(), QStringLiteral("10.9.0.10"));  // "zed" after the addresses
    p.setSortOption(DeviceSortOption::type);
    QCOMPARE(ipsOf(p.filteredDevices()).first(), QStringLiteral("10.9.0.1"));  // router before computers

    p.setSearchQuery("AA:BB");
    QCOMPARE(ipsOf(p.filteredDevices()), QStringList{"10.9.0.1"});
    p.updateDeviceAnnotation("10.9.0.9", true, {"Kitchen"});
    p.setSearchQuery("kitch");
    QCOMPARE(ipsOf(p.filteredDevices()), QStringList{"10.9.0.9"});
    p.clearFilters();
    p.setRiskFilter(QStringLiteral("HIGH"));
    QCOMPARE(ipsOf(p.filteredDevices()), QStringList{"10.9.0.100"});
    p.setOnlineFilter(true);
    QVERIFY(p.filteredDevices().empty());
    QVERIFY(p.hasActiveFilters());
    p.clearFilters();
    p.toggleTypeFilter(DeviceType::router);
    QCOMPARE(ipsOf(p.filteredDevices()), QStringList{"10.9.0.1"});
    p.clearFilters();
    QVERIFY(!p.hasActiveFilters());
    QCOMPARE(p.sortOption(), DeviceSortOption::type);  // the sort stays
    QVERIFY(!p.gatewayDevice());
  }

  // A past scan's devices from the backend, and a rename that keeps the device's place.
  void backendDevicesAndRename() {
    Rig rig;
    const auto history = finish(rig.p().loadScanHistory());
    QCOMPARE(history.size(), 2u);
    finish(rig.p().loadDevices(history[0].scanId));
    QCOMPARE(rig.p().devices().size(), 6u);
    const DiscoveredDevice second = rig.p().devices()[1];
    QVERIFY(finish(rig.p().updateDeviceName(second.id, QStringLiteral("Hall camera"))));
    QCOMPARE(rig.p().devices()[1].customName.value_or(QString()), QStringLiteral("Hall camera"));
    QCOMPARE(rig.p().devices()[1].ipAddress, second.ipAddress);
    QVERIFY(!rig.p().devices()[1].osFingerprint);
  }
};

BRELM_QTEST_GUILESS_MAIN(ScannerProviderTest)

#include "scanner_provider_test.moc"

}  // namespace BRELM_TEST_FILE
