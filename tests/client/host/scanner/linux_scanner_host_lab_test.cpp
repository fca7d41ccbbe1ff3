#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QProcess>
#include <QTest>

#include "await_task.h"
#include "scan_lab.h"
#include "features/scanner/host_device_parser.h"
#include "host/scanner/linux_scanner_host.h"

using brelmx::LinuxScannerHost;
using brelmx::ScanRange;
using brelmx::testing::awaitTask;
using namespace brelmx::testing::scan_lab;

namespace {

// Extra namespaces behind lab-cli: five fake hosts and a silent one on a bridge, and a route
// through two routers to a destination.
constexpr const char* kBridge = "bscan0";
const QStringList kNamespaces = {"bscan-h1", "bscan-h2", "bscan-h3", "bscan-h4", "bscan-h5",
                                 "bscan-h6", "bscan-r1", "bscan-r2", "bscan-dst"};

// Removes what a run (this one or one that crashed) left; what is not there is no error.
void removeTopology() {
  for (const QString& ns : kNamespaces) quietIp({"netns", "del", ns});
  quietIp({"link", "del", kBridge});
  quietIp({"route", "del", "10.252.3.0/24"});
}

struct FakeHost {
  QString ns;
  QString address;
  QList<int> ports;
};

const QList<FakeHost> kFakeHosts = {
    {"bscan-h1", "10.251.0.11", {22}},
    {"bscan-h2", "10.251.0.12", {80, 443}},
    {"bscan-h3", "10.251.0.13", {23}},
    {"bscan-h4", "10.251.0.14", {8080}},
    {"bscan-h5", "10.251.0.15", {445, 3389}},
};

bool link(const QString& a, const QString& aIf, const QString& aAddr, const QString& b, const QString& bIf, const QString& bAddr) {
  // `a` empty means lab-cli itself.
  const auto runA = [&](const QStringList& args) {
    return a.isEmpty() ? ip(args) : inNs(a, QStringList{"ip"} + args);
  };
  return runA({"link", "add", aIf, "type", "veth", "peer", "name", bIf, "netns", b}) &&
         runA({"addr", "add", aAddr, "dev", aIf}) && runA({"link", "set", aIf, "up"}) &&
         inNs(b, {"ip", "addr", "add", bAddr, "dev", bIf}) && inNs(b, {"ip", "link", "set", bIf, "up"});
}

bool buildTopology() {
  removeTopology();
  if (!addBridge(kBridge, "10.251.0.1/24")) return false;
  for (int i = 0; i < kFakeHosts.size(); ++i) {
    if (!addBridgedHost(kBridge, kFakeHosts[i].ns, kFakeHosts[i].address, i + 1)) return false;
  }
  // Answers ARP, drops every IP packet: a scan of it can only end by its deadline.
  if (!addBridgedHost(kBridge, "bscan-h6", "10.251.0.16", 6) || !inNs("bscan-h6", {"iptables", "-A", "INPUT", "-j", "DROP"})) return false;
  for (const char* ns : {"bscan-r1", "bscan-r2", "bscan-dst"}) {
    if (!ip({"netns", "add", ns}) || !inNs(ns, {"ip", "link", "set", "lo", "up"})) return false;
  }
  return link({}, "bsr1", "10.252.1.2/24", "bscan-r1", "in0", "10.252.1.1/24") &&
         link("bscan-r1", "out0", "10.252.2.1/24", "bscan-r2", "in0", "10.252.2.2/24") &&
         link("bscan-r2", "out0", "10.252.3.1/24", "bscan-dst", "in0", "10.252.3.2/24") &&
         ip({"route", "add", "10.252.3.0/24", "via", "10.252.1.1"}) &&
         inNs("bscan-r1", {"sysctl", "-qw", "net.ipv4.ip_forward=1"}) &&
         inNs("bscan-r2", {"sysctl", "-qw", "net.ipv4.ip_forward=1"}) &&
         inNs("bscan-r1", {"ip", "route", "add", "10.252.3.0/24", "via", "10.252.2.2"}) &&
         inNs("bscan-r2", {"ip", "route", "add", "10.252.1.0/24", "via", "10.252.2.1"}) &&
         inNs("bscan-dst", {"ip", "route", "add", "default", "via", "10.252.3.1"});
}

QMap<QString, QVariantMap> byAddress(const QVariantList& devices) {
  QMap<QString, QVariantMap> out;
  for (const QVariant& d : devices) out.insert(d.toMap().value("ipAddress").toString(), d.toMap());
  return out;
}

QList<int> portsOf(const QVariantMap& device) {
  QList<int> ports;
  for (const QVariant& p : device.value("openPorts").toList()) ports << p.toMap().value("port").toInt();
  return ports;
}

LinuxScannerHost::Tuning fastTuning(std::chrono::milliseconds deadline, std::chrono::milliseconds probe) {
  LinuxScannerHost::Tuning tuning;
  tuning.profile = [deadline, probe](brelmx::ScanDepth depth) {
    auto p = brelmx::ScanProfile::forDepth(depth);
    p.deadline = deadline;
    p.probeTimeout = probe;
    return p;
  };
  tuning.hopTimeout = std::chrono::milliseconds(1000);
  tuning.pingTimeout = std::chrono::milliseconds(1000);
  return tuning;
}


}  // namespace

// The Linux scanner host scanning for real, run as root inside lab-cli.
class LinuxScannerHostLabTest : public QObject {
  Q_OBJECT

  std::vector<int> m_sockets;

 private slots:
  void initTestCase() {
    QVERIFY2(buildTopology(), "the scan lab could not be built");
    for (const FakeHost& h : kFakeHosts) {
      for (const int port : h.ports) {
        const int fd = socketIn(h.ns, SOCK_STREAM, static_cast<std::uint16_t>(port));
        QVERIFY2(fd >= 0, qPrintable(h.ns));
        m_sockets.push_back(fd);
      }
    }
  }

  void cleanupTestCase() {
    for (const int fd : m_sockets) close(fd);
    removeTopology();
  }

  void sweepListsExactlyTheFiveHostsWithTheirPorts() {
    LinuxScannerHost host(fastTuning(std::chrono::seconds(60), std::chrono::milliseconds(400)));
    QString why;
    const auto range = ScanRange::parseAttached(QStringLiteral("10.251.0.0/24"), &why);
    QVERIFY2(range, qPrintable(why));
    QVariantList found;
    QList<std::pair<int, int>> progress;
    std::optional<QVariantList> complete;
    QString error;
    brelmx::ScannerHost::ScanEvents events;
    events.deviceFound = [&](const QVariantMap& d) { found << d; };
    events.progress = [&](int c, int t) { progress << std::pair{c, t}; };
    events.complete = [&](const QVariantList& d) { complete = d; };
    events.error = [&](const QString& e) { error = e; };
    QElapsedTimer timer;
    timer.start();
    QVERIFY(host.startScan(*range, brelmx::ScanDepth::normal, events));
    QVERIFY(!host.startScan(*range, brelmx::ScanDepth::quick, {}));
    QVERIFY(QTest::qWaitFor([&] { return complete.has_value() || !error.isEmpty(); }, 60000));
    qInfo() << "sweep of a /24 took" << timer.elapsed() << "ms";
    QVERIFY2(error.isEmpty(), qPrintable(error));

    // The silent host answers ARP, so it is listed with no ports; nothing else is.
    const auto devices = byAddress(*complete);
    QStringList expected{"10.251.0.16"};
    for (const FakeHost& h : kFakeHosts) expected << h.address;
    expected.sort();
    QCOMPARE(devices.keys(), expected);
    for (const FakeHost& h : kFakeHosts) {
      QCOMPARE(portsOf(devices[h.address]), h.ports);
      QVERIFY(devices[h.address].value("macAddress").toString().size() == 17);
    }
    QVERIFY(portsOf(devices["10.251.0.16"]).isEmpty());
    QCOMPARE(devices["10.251.0.13"].value("openPorts").toList().at(0).toMap().value("service"), QVariant("telnet"));
    QCOMPARE(devices["10.251.0.15"].value("deviceType"), QVariant("COMPUTER"));
    // The client reads the listing: only the Telnet host is at risk.
    for (const QVariantMap& map : devices) {
      const brelmx::DiscoveredDevice d = brelmx::HostDeviceParser::parse(map);
      QCOMPARE(*d.securityRiskLevel, d.ipAddress == QLatin1String("10.251.0.13") ? QStringLiteral("HIGH") : QStringLiteral("LOW"));
    }
    QCOMPARE(found.size(), complete->size());

    // Progress only rises, and ends at the total of 253 addresses (the bridge's own left out).
    QVERIFY(!progress.isEmpty());
    for (int i = 1; i < progress.size(); ++i) QVERIFY(progress[i].first >= progress[i - 1].first);
    QCOMPARE(progress.back(), (std::pair<int, int>{253, 253}));
  }

  void aBlackholedHostMakesTheDeadlineFire() {
    LinuxScannerHost host(fastTuning(std::chrono::milliseconds(700), std::chrono::seconds(20)));
    QString why;
    const auto range = ScanRange::parseAttached(QStringLiteral("10.251.0.16/32"), &why);
    QVERIFY2(range, qPrintable(why));
    QString error;
    bool completed = false;
    brelmx::ScannerHost::ScanEvents events;
    events.complete = [&](const QVariantList&) { completed = true; };
    events.error = [&](const QString& e) { error = e; };
    QElapsedTimer timer;
    timer.start();
    QVERIFY(host.startScan(*range, brelmx::ScanDepth::quick, events));
    QVERIFY(QTest::qWaitFor([&] { return completed || !error.isEmpty(); }, 10000));
    QCOMPARE(error, QStringLiteral("Scan timed out"));
    QVERIFY(!completed);
    QVERIFY(timer.elapsed() >= 650);
    QVERIFY(timer.elapsed() < 5000);
  }

  void rangesOfNoAttachedNetworkAreRefused() {
    QString why;
    QVERIFY(!ScanRange::parseAttached(QStringLiteral("192.168.77.0/24"), &why));
    QVERIFY(why.contains(QLatin1String("interfaces")));
    QVERIFY(!ScanRange::parseAttached(QStringLiteral("8.8.8.0/24"), &why));
    QVERIFY(!ScanRange::parseAttached(QStringLiteral("10.0.0.0/8"), &why));
  }

  void pingOfALiveHostAndOfAnUnusedAddress() {
    LinuxScannerHost host(fastTuning(std::chrono::seconds(10), std::chrono::milliseconds(400)));
    QVERIFY(awaitTask(host.ping(*ScanRange::parseAddress("10.251.0.11"))) >= 0);
    QCOMPARE(awaitTask(host.ping(*ScanRange::parseAddress("10.251.0.99"))), -1);
  }

  void wakeOnLanSendsTheMagicPacket() {
    // The limited broadcast leaves through the default route, to lab-srv.
    const int receiver = socketIn("lab-srv", SOCK_DGRAM, 9);
    QVERIFY(receiver >= 0);
    LinuxScannerHost host;
    const auto mac = brelmx::WakeOnLan::parseMac("DE:AD:BE:EF:00:42");
    QVERIFY(awaitTask(host.wakeOnLan(*mac, 0xFFFFFFFFu)));
    timeval wait{3, 0};
    setsockopt(receiver, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    char buffer[512];
    const ssize_t n = recv(receiver, buffer, sizeof buffer, 0);
    close(receiver);
    QCOMPARE(n, ssize_t{102});
    const auto expected = brelmx::WakeOnLan::packet(*mac);
    QCOMPARE(QByteArray(buffer, 102), QByteArray(reinterpret_cast<const char*>(expected.data()), 102));
    QCOMPARE(QByteArray(buffer + 96, 6).toHex(), QByteArray("deadbeef0042"));
  }

  void tracerouteListsBothRoutersInOrder() {
    LinuxScannerHost host(fastTuning(std::chrono::seconds(10), std::chrono::milliseconds(400)));
    const QVariantList hops = awaitTask(host.traceroute(QStringLiteral("10.252.3.2"), 30));
    QStringList addresses;
    for (const QVariant& h : hops) addresses << h.toMap().value("ip").toString();
    QCOMPARE(addresses, (QStringList{"10.252.1.1", "10.252.2.2", "10.252.3.2"}));
    QCOMPARE(hops.back().toMap().value("isDestination"), QVariant(true));
    QCOMPARE(hops.front().toMap().value("hop"), QVariant(1));
    QVERIFY(hops.front().toMap().value("latency").toInt() >= 0);
  }

  void networkInfoDescribesTheDefaultRoute() {
    LinuxScannerHost host;
    const QVariantMap info = awaitTask(host.networkInfo());
    QCOMPARE(info.value("localIp"), QVariant("10.250.0.2"));
    QCOMPARE(info.value("gateway"), QVariant("10.250.0.1"));
    QCOMPARE(info.value("networkCidr"), QVariant("10.250.0.0/24"));
    QCOMPARE(info.value("netmask"), QVariant("255.255.255.0"));
    QCOMPARE(info.value("ssid"), QVariant("--"));
  }
};

QTEST_GUILESS_MAIN(LinuxScannerHostLabTest)
#include "linux_scanner_host_lab_test.moc"
