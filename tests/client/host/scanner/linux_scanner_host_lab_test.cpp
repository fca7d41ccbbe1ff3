/*
 * Drives LinuxScannerHost against a small network of namespaces, veth pairs and a bridge, with
 * sweeps, ping, wake-on-LAN, traceroute and the details of the default route. initTestCase builds
 * the network, starts a private D-Bus daemon and opens the fake hosts' ports; cleanupTestCase
 * takes them down. The tests share that network and run in the order of their declaration, on
 * which the mDNS sweep's place after the plain one depends. Sweeps report through callbacks while
 * the event loop turns, and the single requests are tasks that awaitTask waits for.
 */
#include <fcntl.h>
#include <cerrno>
#include <netinet/in.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "await_task.h"
#include "features/scanner/host_device_parser.h"
#include "host/scanner/linux_scanner_host.h"
#include "scan_lab.h"

using brelmx::LinuxScannerHost;
using brelmx::ScanRange;
using brelmx::testing::awaitTask;
using namespace brelmx::testing::scan_lab;

namespace {

// Extra namespaces behind lab-cli: five fake hosts and a silent one on a bridge, and a route
// through two routers to a destination.
constexpr const char* kBridge = "bscan0";
// Removal goes by this list, so a namespace that buildTopology creates must be named here or it
// outlives the run.
const QStringList kNamespaces = {"bscan-h1", "bscan-h2", "bscan-h3", "bscan-h4", "bscan-h5",
                                 "bscan-h6", "bscan-r1", "bscan-r2", "bscan-dst"};

// Removes what a run (this one or one that crashed) left; what is not there is no error.
void removeTopology() {
  // Deleting a namespace also destroys the veth ends inside it, and a veth end takes its peer in
  // lab-cli with it.
  for (const QString& ns : kNamespaces) quietIp({"netns", "del", ns});
  quietIp({"link", "del", kBridge});
  // The kernel may tear down a deleted namespace's links after the command has returned, so the
  // route is removed explicitly too.
  quietIp({"route", "del", "10.252.3.0/24"});
}

// One bridged host and the TCP ports opened in it. The ports are compared with the scan's list as
// a sequence, so their order counts: {80, 443} does not equal {443, 80}.
struct FakeHost {
  QString ns;
  QString address;
  QList<int> ports;
};

// The expectations below hang on these ports: 23 makes its host the only HIGH risk, and the host
// with 445 and 3389 must be classed as COMPUTER.
const QList<FakeHost> kFakeHosts = {
    {"bscan-h1", "10.251.0.11", {22}},   {"bscan-h2", "10.251.0.12", {80, 443}},   {"bscan-h3", "10.251.0.13", {23}},
    {"bscan-h4", "10.251.0.14", {8080}}, {"bscan-h5", "10.251.0.15", {445, 3389}},
};

// Joins two namespaces by a veth pair and gives each end its address. Both namespaces must exist
// already, and the chain stops at the first command that fails. The addresses carry a prefix
// length, from which the kernel derives the route to the directly attached subnet.
bool link(const QString& a, const QString& aIf, const QString& aAddr, const QString& b, const QString& bIf,
          const QString& bAddr) {
  // `a` empty means lab-cli itself.
  const auto runA = [&](const QStringList& args) { return a.isEmpty() ? ip(args) : inNs(a, QStringList{"ip"} + args); };
  // The peer is created inside `b` at once, so its name has to be unique only there; that is why
  // three namespaces can each have an in0.
  return runA({"link", "add", aIf, "type", "veth", "peer", "name", bIf, "netns", b}) &&
         runA({"addr", "add", aAddr, "dev", aIf}) && runA({"link", "set", aIf, "up"}) &&
         inNs(b, {"ip", "addr", "add", bAddr, "dev", bIf}) && inNs(b, {"ip", "link", "set", bIf, "up"});
}

bool buildTopology() {
  // A crashed run may have left the same names behind, and creating them again would fail.
  removeTopology();
  if (!addBridge(kBridge, "10.251.0.1/24")) return false;
  for (int i = 0; i < kFakeHosts.size(); ++i) {
    // The last argument runs from 1 to 5 for these hosts; the silent host below takes 6, so no
    // number is used twice.
    if (!addBridgedHost(kBridge, kFakeHosts[i].ns, kFakeHosts[i].address, i + 1)) return false;
  }
  // Answers ARP, drops every IP packet: a scan of it can only end by its deadline.
  if (!addBridgedHost(kBridge, "bscan-h6", "10.251.0.16", 6) ||
      !inNs("bscan-h6", {"iptables", "-A", "INPUT", "-j", "DROP"}))
    return false;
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

// The map sorts by address text, so keys() can be compared with a sorted string list. A second
// entry for the same address would replace the first.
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

// Starts from the real profile of the requested depth and replaces only its deadline and probe
// time-out. The lambda captures both by value because it outlives this call. Hop and ping limits
// stay at 1 s whatever the arguments are.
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

bool writeFile(const QString& path, const QByteArray& text) {
  QFile f(path);
  // A short write counts as a failure. The file closes on return, which flushes it before a daemon
  // is started on it.
  return f.open(QIODevice::WriteOnly) && f.write(text) == text.size();
}

// avahi-daemon running in the foreground until the test ends; `ns` empty runs it in lab-cli.
// Elsewhere it gets the namespace's network and a /run/avahi-daemon of its own (its pid file and
// socket would clash with lab-cli's daemon).
std::unique_ptr<QProcess> startAvahi(const QString& ns, const QString& config) {
  auto p = std::make_unique<QProcess>();
  // Merged so that readAll also returns what the daemon logs on standard error.
  p->setProcessChannelMode(QProcess::MergedChannels);
  if (!ns.isEmpty()) {
    // The mount point: avahi-daemon makes it at its first start, which a new machine has not had.
    if (::mkdir("/run/avahi-daemon", 0755) != 0 && errno != EEXIST) return nullptr;
    // Built before the fork: the modifier runs in the child between fork and exec, where
    // allocating memory is not dependable.
    const QByteArray nsPath = QStringLiteral("/run/netns/%1").arg(ns).toLocal8Bit();
    p->setChildProcessModifier([nsPath] {
      const int fd = open(nsPath.constData(), O_RDONLY | O_CLOEXEC);
      // The order matters. The child joins the network namespace, takes a mount namespace of its
      // own, and makes its mounts private before mounting the tmpfs; with shared propagation that
      // mount would also appear in lab-cli and cover its daemon's directory.
      if (fd < 0 || setns(fd, CLONE_NEWNET) != 0 || unshare(CLONE_NEWNS) != 0 ||
          mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
          mount("tmpfs", "/run/avahi-daemon", "tmpfs", 0, "mode=0755") != 0) {
        // Ends the child without running the exit handlers it inherited from the test process.
        _exit(127);
      }
    });
  }
  p->start(QStringLiteral("avahi-daemon"), {"--no-drop-root", "--no-chroot", "--no-rlimits", "-f", config});
  if (!p->waitForStarted()) return nullptr;
  // Up once it has claimed its host name on the link.
  QByteArray log;
  // Also ends when the process stops, so a daemon that exits early is reported at once and not
  // after 20 s. The log is gathered across reads because the message may arrive in pieces.
  const bool up = QTest::qWaitFor(
      [&] {
        log += p->readAll();
        return log.contains("Server startup complete") || p->state() == QProcess::NotRunning;
      },
      20000);
  if (!up || p->state() != QProcess::Running) {
    qWarning() << "avahi-daemon" << ns << log;
    // Returning drops the QProcess, whose destructor kills a daemon that is still running.
    return nullptr;
  }
  return p;
}

// Asks first, so that the process can clean up after itself, and kills it after 5 s. The last wait
// collects a killed process.
void stopProcess(QProcess& p) {
  p.terminate();
  if (!p.waitForFinished(5000)) p.kill();
  p.waitForFinished();
}

}  // namespace

// The Linux scanner host scanning for real, run as root inside lab-cli.
class LinuxScannerHostLabTest : public QObject {
  Q_OBJECT

  std::vector<int> m_sockets;
  // Holds the bus socket and the config files. It is declared before the bus process, so at
  // destruction the process goes first and the directory after it.
  QTemporaryDir m_dir;
  QProcess m_systemBus;

  // Runs one quick scan to its end and returns the full listing. A refused range, a scan error or
  // 60 s without an end give nullopt and a reason in `error`. The caller must pass `error` in
  // empty, because the wait stops as soon as it holds text.
  std::optional<QVariantList> sweep(const QString& cidr, QString* error) {
    LinuxScannerHost host(fastTuning(std::chrono::seconds(60), std::chrono::milliseconds(400)));
    QString why;
    const auto range = ScanRange::parseAttached(cidr, &why);
    if (!range) {
      *error = why;
      return std::nullopt;
    }
    std::optional<QVariantList> complete;
    brelmx::ScannerHost::ScanEvents events;
    events.complete = [&](const QVariantList& d) { complete = d; };
    events.error = [&](const QString& e) { *error = e; };
    if (!host.startScan(*range, brelmx::ScanDepth::quick, events)) return std::nullopt;
    if (!QTest::qWaitFor([&] { return complete.has_value() || !error->isEmpty(); }, 60000)) *error = "no end";
    return complete;
  }

 private slots:
  void initTestCase() {
    QVERIFY2(buildTopology(), "the scan lab could not be built");
    // A system bus of the test's own, set before anything reads the address (libdbus reads it
    // once per process): the scans below find avahi-daemon on it, or find it without one.
    QVERIFY(m_dir.isValid());
    const QString bus = m_dir.filePath("system_bus");
    // The policy lets any user own any name, so avahi-daemon can claim its own here without the
    // policy files of an installed system bus.
    QVERIFY(writeFile(m_dir.filePath("bus.conf"),
                      "<busconfig><type>system</type><listen>unix:path=" + bus.toLocal8Bit() +
                          "</listen><auth>EXTERNAL</auth><policy context=\"default\"><allow user=\"*\"/>"
                          "<allow own=\"*\"/><allow send_destination=\"*\"/><allow receive_sender=\"*\"/>"
                          "</policy></busconfig>"));
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=" + bus.toLocal8Bit());
    m_systemBus.start(QStringLiteral("dbus-daemon"), {"--nofork", "--config-file", m_dir.filePath("bus.conf")});
    // start() returns before the daemon has made its socket, and a client that came too early
    // would find no bus.
    QVERIFY(QTest::qWaitFor([&] { return QFile::exists(bus); }, 10000));
    for (const FakeHost& h : kFakeHosts) {
      for (const int port : h.ports) {
        const int fd = socketIn(h.ns, SOCK_STREAM, static_cast<std::uint16_t>(port));
        QVERIFY2(fd >= 0, qPrintable(h.ns));
        // Kept open until cleanupTestCase, since closing the descriptor would close the port the
        // sweeps look for.
        m_sockets.push_back(fd);
      }
    }
  }

  void cleanupTestCase() {
    // Closed before the namespaces are removed: an open socket keeps its network namespace alive
    // even after the name is deleted.
    for (const int fd : m_sockets) close(fd);
    stopProcess(m_systemBus);
    qunsetenv("DBUS_SYSTEM_BUS_ADDRESS");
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
    // One host runs one scan at a time: the second start is refused, and the first must still
    // complete with its own events.
    QVERIFY(!host.startScan(*range, brelmx::ScanDepth::quick, {}));
    QVERIFY(QTest::qWaitFor([&] { return complete.has_value() || !error.isEmpty(); }, 60000));
    qInfo() << "sweep of a /24 took" << timer.elapsed() << "ms";
    QVERIFY2(error.isEmpty(), qPrintable(error));

    // The silent host answers ARP, so it is listed with no ports; nothing else is.
    const auto devices = byAddress(*complete);
    QStringList expected{"10.251.0.16"};
    for (const FakeHost& h : kFakeHosts) expected << h.address;
    // Sorted as text to match the order of the map's keys. The list is exact, so an extra device
    // fails the comparison just as a missing one does.
    expected.sort();
    QCOMPARE(devices.keys(), expected);
    for (const FakeHost& h : kFakeHosts) {
      QCOMPARE(portsOf(devices[h.address]), h.ports);
      // Six pairs of hex digits and five separators make 17 characters.
      QVERIFY(devices[h.address].value("macAddress").toString().size() == 17);
    }
    QVERIFY(portsOf(devices["10.251.0.16"]).isEmpty());
    QCOMPARE(devices["10.251.0.13"].value("openPorts").toList().at(0).toMap().value("service"), QVariant("telnet"));
    QCOMPARE(devices["10.251.0.15"].value("deviceType"), QVariant("COMPUTER"));
    // The client reads the listing: only the Telnet host is at risk.
    for (const QVariantMap& map : devices) {
      const brelmx::DiscoveredDevice d = brelmx::HostDeviceParser::parse(map);
      QCOMPARE(*d.securityRiskLevel,
               d.ipAddress == QLatin1String("10.251.0.13") ? QStringLiteral("HIGH") : QStringLiteral("LOW"));
    }
    // Checks that the devices reported one by one are as many as those in the final listing.
    QCOMPARE(found.size(), complete->size());

    // Progress only rises, and ends at the total of 253 addresses (the bridge's own left out).
    QVERIFY(!progress.isEmpty());
    for (int i = 1; i < progress.size(); ++i) QVERIFY(progress[i].first >= progress[i - 1].first);
    // A /24 has 256 addresses; without the network and broadcast addresses 254 remain, and without
    // the bridge's own 253.
    QCOMPARE(progress.back(), (std::pair<int, int>{253, 253}));
  }

  // Runs after the sweep above, which had the bus but no avahi-daemon and completed all the same.
  void sweptHostsCarryTheNamesTheyAnnounceOverMdns() {
    // Must directly follow the [server] keys of each file: its first two lines have no section
    // header and belong to that section.
    const QByteArray common =
        "use-ipv4=yes\nuse-ipv6=no\n[wide-area]\nenable-wide-area=no\n"
        "[publish]\npublish-hinfo=no\npublish-workstation=no\n";
    // The client's daemon on the bridge, over D-Bus; a responder in one fake host, without.
    QVERIFY(writeFile(m_dir.filePath("cli.conf"),
                      "[server]\nhost-name=bscan-cli\nallow-interfaces=bscan0\n"
                      "enable-dbus=yes\n" +
                          common));
    QVERIFY(writeFile(m_dir.filePath("h2.conf"),
                      "[server]\nhost-name=lab-printer\nallow-interfaces=eth0\n"
                      "enable-dbus=no\n" +
                          common));
    const auto responder = startAvahi(QStringLiteral("bscan-h2"), m_dir.filePath("h2.conf"));
    QVERIFY2(responder, "the responder's avahi-daemon did not start");
    auto local = startAvahi({}, m_dir.filePath("cli.conf"));
    QVERIFY2(local, "lab-cli's avahi-daemon did not start");

    QString error;
    const auto listing = sweep(QStringLiteral("10.251.0.8/29"), &error);
    QVERIFY2(listing, qPrintable(error));
    const auto devices = byAddress(*listing);
    QCOMPARE(devices.value("10.251.0.12").value("hostname"), QVariant("lab-printer.local"));
    for (const QString a : {"10.251.0.11", "10.251.0.13", "10.251.0.14"}) {
      // Checked first, because a host missing from the listing would yield an empty name and pass
      // the next line.
      QVERIFY2(devices.contains(a), qPrintable(a));
      QVERIFY2(!devices[a].value("hostname").toString().endsWith(".local"), qPrintable(a));
    }

    // The daemon gone (its bus still there): the sweep completes without the names, quietly.
    stopProcess(*local);
    local.reset();
    // Text left from the first sweep would end the second one's wait at once.
    error.clear();
    const auto without = sweep(QStringLiteral("10.251.0.8/29"), &error);
    QVERIFY2(without, qPrintable(error));
    QVERIFY(byAddress(*without).contains("10.251.0.12"));
    QVERIFY(!byAddress(*without).value("10.251.0.12").value("hostname").toString().endsWith(".local"));
    // The responder ran through the second sweep too, so the name is missing only because
    // lab-cli's daemon is gone.
    stopProcess(*responder);
  }

  void aBlackholedHostMakesTheDeadlineFire() {
    // One probe may take 20 s and the whole scan 700 ms, so waiting on the silent host has to be
    // cut off by the deadline.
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
    // The lower bound leaves 50 ms for timer slack. The upper one lies far below the 20 s probe
    // time-out, which shows that the scan did not wait for its probe.
    QVERIFY(timer.elapsed() >= 650);
    QVERIFY(timer.elapsed() < 5000);
  }

  void rangesOfNoAttachedNetworkAreRefused() {
    QString why;
    QVERIFY(!ScanRange::parseAttached(QStringLiteral("192.168.77.0/24"), &why));
    QVERIFY(why.contains(QLatin1String("interfaces")));
    QVERIFY(!ScanRange::parseAttached(QStringLiteral("8.8.8.0/24"), &why));
    // This range contains the lab's attached networks but is not one itself, so overlap alone does
    // not make a range acceptable.
    QVERIFY(!ScanRange::parseAttached(QStringLiteral("10.0.0.0/8"), &why));
  }

  void pingOfALiveHostAndOfAnUnusedAddress() {
    LinuxScannerHost host(fastTuning(std::chrono::seconds(10), std::chrono::milliseconds(400)));
    QVERIFY(awaitTask(host.ping(*ScanRange::parseAddress("10.251.0.11"))) >= 0);
    // The address lies in the bridge's subnet but belongs to no host. -1 means no answer, which
    // keeps 0 free for a very fast one.
    QCOMPARE(awaitTask(host.ping(*ScanRange::parseAddress("10.251.0.99"))), -1);
  }

  void wakeOnLanSendsTheMagicPacket() {
    // The limited broadcast leaves through the default route, to lab-srv.
    const int receiver = socketIn("lab-srv", SOCK_DGRAM, 9);
    QVERIFY(receiver >= 0);
    LinuxScannerHost host;
    const auto mac = brelmx::WakeOnLan::parseMac("DE:AD:BE:EF:00:42");
    QVERIFY(awaitTask(host.wakeOnLan(*mac, 0xFFFFFFFFu)));
    // recv blocks without turning the event loop, so it gets a limit of 3 s; on time-out it
    // returns -1 and the size check fails.
    timeval wait{3, 0};
    setsockopt(receiver, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    // Larger than the packet, so one that is too long shows in the received size instead of being
    // cut to fit.
    char buffer[512];
    const ssize_t n = recv(receiver, buffer, sizeof buffer, 0);
    close(receiver);
    // Six bytes of 0xFF and sixteen copies of the six-byte MAC: 6 + 16 * 6 = 102.
    QCOMPARE(n, ssize_t{102});
    const auto expected = brelmx::WakeOnLan::packet(*mac);
    QCOMPARE(QByteArray(buffer, 102), QByteArray(reinterpret_cast<const char*>(expected.data()), 102));
    // Offset 96 is 6 + 15 * 6, the start of the last copy. This check does not rely on
    // WakeOnLan::packet, as the one above does.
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
    // lab-cli also has addresses on the bridge and on the link to the first router, so this shows
    // that the default route decides which one is reported.
    QCOMPARE(info.value("localIp"), QVariant("10.250.0.2"));
    QCOMPARE(info.value("gateway"), QVariant("10.250.0.1"));
    QCOMPARE(info.value("networkCidr"), QVariant("10.250.0.0/24"));
    QCOMPARE(info.value("netmask"), QVariant("255.255.255.0"));
    QCOMPARE(info.value("ssid"), QVariant(QString()));  // wired: no Wi-Fi network shown
  }
};

// Runs on a QCoreApplication, which supplies the event loop without needing a display.
QTEST_GUILESS_MAIN(LinuxScannerHostLabTest)
#include "linux_scanner_host_lab_test.moc"
