#include <QTest>

#include "features/scanner/local_scanner_service.h"
#include "await_task.h"
#include "host/channel_registry.h"
#include "host/event_stream.h"
#include "host/scanner/scanner_channel_host.h"
#include "host/scanner_channel_names.h"
#include "recording_scanner_host.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using brelmx::DiscoveredDevice;
using brelmx::LocalScannerService;
using brelmx::testing::awaitTask;
using brelmx::testing::RecordingScannerHost;

namespace {


}  // namespace

// The client's end of the scanner channels against the real channel handler over a recording host.
class LocalScannerServiceTest : public QObject {
  Q_OBJECT

  struct Rig {
    brelmx::ChannelRegistry registry;
    std::shared_ptr<RecordingScannerHost> host = std::make_shared<RecordingScannerHost>();
    brelmx::EventStream& stream = registry.eventStream(QString::fromLatin1(brelmx::scanner_channels::kState));
    LocalScannerService service{registry};
    Rig() {
      registry.setMethodHandler(QString::fromLatin1(brelmx::scanner_channels::kMethods),
                                std::make_shared<brelmx::ScannerChannelHost>(host, stream, &brelmx::ScanRange::parse));
    }
  };

 private slots:
  void callsCarryTheirFixedArguments() {
    Rig rig;
    QVERIFY(awaitTask(rig.service.startScan("192.168.1.0/24", brelmx::NetworkScanType::deep)));
    QVERIFY(awaitTask(rig.service.wakeOnLan("AA:BB:CC:DD:EE:FF")));
    rig.host->hops = {QVariantMap{{"hop", 1}, {"ip", "10.0.0.1"}, {"latency", 3}}, QVariantMap{{"hop", 2}, {"timeout", true}}};
    const auto hops = awaitTask(rig.service.traceroute("example.com"));
    QCOMPARE(rig.host->calls, (QStringList{"startScan 192.168.1.0/24 2", "wakeOnLan aa:bb:cc:dd:ee:ff 255.255.255.255",
                                           "traceroute example.com 30"}));
    QCOMPARE(hops.size(), std::size_t{2});
    QCOMPARE(hops[0].text(), QStringLiteral("TracerouteHop(1: 10.0.0.1 [null] 3ms)"));
    QCOMPARE(hops[1].text(), QStringLiteral("TracerouteHop(2: * * *)"));
  }

  void refusalsBecomeFalseAndMinusOne() {
    Rig rig;
    QCOMPARE(awaitTask(rig.service.startScan("8.8.8.0/24", brelmx::NetworkScanType::quick)), false);
    QCOMPARE(awaitTask(rig.service.pingDevice("not-an-ip")), -1);
    QCOMPARE(awaitTask(rig.service.wakeOnLan("nope")), false);
    QVERIFY(awaitTask(rig.service.traceroute("-x")).empty());
    rig.host->pingAnswer = 0;
    QCOMPARE(awaitTask(rig.service.pingDevice("10.0.0.2")), 0);
    QCOMPARE(rig.host->calls, QStringList{"ping 10.0.0.2"});
  }

  void eventsReachTheCallbacksAsDevices() {
    Rig rig;
    std::vector<DiscoveredDevice> found;
    std::vector<std::pair<int, int>> progress;
    std::optional<std::vector<DiscoveredDevice>> complete;
    QStringList errors;
    rig.service.onDeviceFound = [&](const DiscoveredDevice& d) { found.push_back(d); };
    rig.service.onProgress = [&](int c, int t) { progress.emplace_back(c, t); };
    rig.service.onScanComplete = [&](const std::vector<DiscoveredDevice>& d) { complete = d; };
    rig.service.onError = [&](const QString& e) { errors << e; };
    QVERIFY(awaitTask(rig.service.startScan("10.9.0.0/24", brelmx::NetworkScanType::normal)));
    const QVariantMap telnet{{"ipAddress", "10.9.0.5"}, {"openPorts", QVariantList{QVariantMap{{"port", 23}}}}};
    rig.host->events.progress(3, 12);
    rig.host->events.deviceFound(telnet);
    rig.stream.add(QVariantMap{{"type", "progress"}});
    rig.stream.add(QVariantMap{{"type", "deviceFound"}, {"device", QVariantMap{{"ipAddress", 7}}}});  // lost
    rig.stream.add(QStringLiteral("not a map"));
    rig.stream.add(QVariantMap{{"type", "complete"}});  // without devices: nothing
    rig.stream.add(QVariantMap{{"type", "error"}});
    rig.host->events.complete(QVariantList{});
    rig.host->events.error("Scan timed out");
    QCOMPARE(found.size(), std::size_t{1});
    QCOMPARE(*found[0].securityRiskLevel, QStringLiteral("HIGH"));
    QCOMPARE(progress, (std::vector<std::pair<int, int>>{{3, 12}, {0, 0}}));
    QVERIFY(complete && complete->empty());
    QCOMPARE(errors, (QStringList{"Unknown error", "Scan timed out"}));

    rig.service.dispose();
    rig.host->events.error("after dispose");
    QCOMPARE(errors.size(), 2);
  }
};

BRELM_QTEST_GUILESS_MAIN(LocalScannerServiceTest)

#include "local_scanner_service_test.moc"

}  // namespace BRELM_TEST_FILE
