// The Wi-Fi details read from a NetworkManager of the test's own: a service exporting
// NetworkManager's objects and properties on a private D-Bus bus, read over that real bus.
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QElapsedTimer>
#include <QProcess>
#include <QTest>
#include <QtConcurrent/QtConcurrentRun>
#include <map>

#include "await_task.h"
#include "features/scanner/records/local_network_info.h"
#include "host/scanner/linux_scanner_host.h"
#include "host/scanner/wifi_details.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using brelmx::NetworkManagerWifi;
using brelmx::WifiDetails;

namespace {

// Serves as the bus name that startService registers and as the prefix set() puts before an
// interface suffix, so an empty suffix addresses the manager's own interface.
const QString kNm = QStringLiteral("org.freedesktop.NetworkManager");
const QString kRoot = QStringLiteral("/org/freedesktop/NetworkManager");

QDBusObjectPath object(const QString& tail) { return QDBusObjectPath(kRoot + QLatin1Char('/') + tail); }

// Answers org.freedesktop.DBus.Properties.Get for the properties it holds, as NetworkManager
// does, and refuses the rest.
class FakeNetworkManager : public QDBusVirtualObject {
 public:
  // path -> interface -> property -> value
  std::map<QString, std::map<QString, QVariantMap>> objects;

  // The suffix goes after kNm, so ".Device" is stored as org.freedesktop.NetworkManager.Device.
  // Missing map levels are created on the way, and a second call for the same property overwrites
  // the first; tests use that to change one value after publishWifi.
  void set(const QString& path, const QString& interface, const QString& name, const QVariant& value) {
    objects[path][kNm + interface][name] = value;
  }

  // Returning false leaves the message to Qt D-Bus, which answers it with its own error. Returning
  // true promises that a reply was already sent, so both paths past the first check send exactly
  // one; a Get left unanswered would hold the caller until its timeout.
  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
    if (message.interface() != QLatin1String("org.freedesktop.DBus.Properties") ||
        message.member() != QLatin1String("Get") || message.arguments().size() != 2) {
      return false;
    }
    const QString interface = message.arguments().at(0).toString();
    const QString name = message.arguments().at(1).toString();
    // The object is registered for the root with its sub-paths, so the path in the message is what
    // tells a device from an access point.
    const auto o = objects.find(message.path());
    if (o != objects.end()) {
      const auto i = o->second.find(interface);
      if (i != o->second.end() && i->second.contains(name)) {
        // Get replies with a D-Bus variant, so the value is wrapped in QDBusVariant; sent bare, it
        // would go out with its own type as the signature.
        connection.send(message.createReply(QVariant::fromValue(QDBusVariant(i->second.value(name)))));
        return true;
      }
    }
    connection.send(message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs"),
                                             QStringLiteral("No such interface or property")));
    return true;
  }
  QString introspect(const QString&) const override { return {}; }
};

// Runs the blocking read on a pool thread while qWaitFor keeps this thread's event loop turning.
// Called directly here, the read would block the loop that has to deliver its requests to the
// fake. An empty result means either that no access point was read or that ten seconds passed.
std::optional<WifiDetails> readFrom(NetworkManagerWifi& wifi) {
  auto future = QtConcurrent::run([&wifi] { return wifi.activeAccessPoint(); });
  // The fake answers on this thread's loop while the reader blocks on its own.
  if (!QTest::qWaitFor([&] { return future.isFinished(); }, 10000)) return std::nullopt;
  return future.result();
}

}  // namespace

// Qt Test runs the slots in the order they are declared, and this class depends on it:
// absentWithoutANetworkManager needs a bus on which nobody owns the name, and startService then
// takes that name for the tests after it. A new test that needs the fake belongs below
// startService.
class NetworkManagerWifiTest : public QObject {
  Q_OBJECT

  QProcess m_bus;
  // Address printed by the private daemon, kept so that startService can open a second connection
  // to the same bus.
  QString m_address;
  FakeNetworkManager m_fake;

  QDBusConnection service() { return QDBusConnection(QStringLiteral("fake-nm")); }
  // Looks up the connection that initTestCase opened under this name; it does not open one itself,
  // so it is of use only between initTestCase and cleanupTestCase.
  QDBusConnection reader() { return QDBusConnection(QStringLiteral("reader")); }

  // A wired connection first (no wireless device), then the Wi-Fi one with its access point.
  void publishWifi(unsigned flags, unsigned wpa, unsigned rsn) {
    // Starts from nothing, so objects and overrides left by an earlier test or data row cannot be
    // read in this one.
    m_fake.objects.clear();
    // The path "/" stands for no object, so the primary connection leads nowhere and the access
    // point can only be reached through ActiveConnections.
    m_fake.set(kRoot, "", "PrimaryConnection", QVariant::fromValue(QDBusObjectPath("/")));
    m_fake.set(kRoot, "", "ActiveConnections",
               QVariant::fromValue(QList<QDBusObjectPath>{object("ActiveConnection/1"), object("ActiveConnection/2")}));
    m_fake.set(object("ActiveConnection/1").path(), ".Connection.Active", "Devices",
               QVariant::fromValue(QList<QDBusObjectPath>{object("Devices/1")}));
    // This device has no .Device.Wireless properties, so asking for its ActiveAccessPoint gets the
    // error reply, and the reader has to carry on to the next connection.
    m_fake.set(object("Devices/1").path(), ".Device", "DeviceType", 1u);
    // Devices/3 is listed before Devices/2 on purpose: a reader that stopped at the first wireless
    // device would find "/" and miss the access point.
    m_fake.set(object("ActiveConnection/2").path(), ".Connection.Active", "Devices",
               QVariant::fromValue(QList<QDBusObjectPath>{object("Devices/3"), object("Devices/2")}));
    // A wireless device of the connection that is not associated.
    m_fake.set(object("Devices/3").path(), ".Device.Wireless", "ActiveAccessPoint",
               QVariant::fromValue(QDBusObjectPath("/")));
    m_fake.set(object("Devices/2").path(), ".Device.Wireless", "ActiveAccessPoint",
               QVariant::fromValue(object("AccessPoint/7")));
    const QString ap = object("AccessPoint/7").path();
    // An SSID travels as raw bytes, not as a D-Bus string. The two escaped bytes are one accented
    // letter in UTF-8, so a reader that took them for Latin-1 would fail the comparison.
    m_fake.set(ap, ".AccessPoint", "Ssid", QByteArray("Caf\xc3\xa9 Lab"));
    // Published in lower case while the tests expect upper case, which shows that the reader
    // normalises the address.
    m_fake.set(ap, ".AccessPoint", "HwAddress", QStringLiteral("aa:bb:cc:00:11:22"));
    // The uchar makes this a D-Bus byte; a plain 80 would be sent as a 32-bit integer.
    m_fake.set(ap, ".AccessPoint", "Strength", QVariant::fromValue(uchar(80)));
    m_fake.set(ap, ".AccessPoint", "Flags", flags);
    m_fake.set(ap, ".AccessPoint", "WpaFlags", wpa);
    m_fake.set(ap, ".AccessPoint", "RsnFlags", rsn);
  }

  // Builds a host whose Wi-Fi reader uses the given connection, so networkInfo() is tested against
  // the private bus and not the machine's own NetworkManager.
  static std::unique_ptr<brelmx::LinuxScannerHost> hostReading(QDBusConnection bus) {
    brelmx::LinuxScannerHost::Tuning tuning;
    tuning.wifi = std::make_shared<NetworkManagerWifi>(bus);
    return std::make_unique<brelmx::LinuxScannerHost>(tuning);
  }

 private slots:
  void initTestCase() {
    // With --nofork the daemon stays the direct child of m_bus, so the kill in cleanupTestCase
    // reaches it. The address is printed to descriptor 1, the standard output that readLine takes
    // it from.
    m_bus.start(QStringLiteral("dbus-daemon"), {"--session", "--nofork", "--print-address=1"});
    QVERIFY(m_bus.waitForStarted());
    QVERIFY(QTest::qWaitFor([&] { return m_bus.canReadLine(); }, 10000));
    // The line ends in a newline that is not part of the address, hence the trim.
    m_address = QString::fromLatin1(m_bus.readLine()).trimmed();
    QVERIFY(QDBusConnection::connectToBus(m_address, QStringLiteral("reader")).isConnected());
  }

  // Closes both connections while the daemon is still running, then waits for the killed process
  // to end so that m_bus is not destroyed with a live child.
  void cleanupTestCase() {
    QDBusConnection::disconnectFromBus(QStringLiteral("reader"));
    QDBusConnection::disconnectFromBus(QStringLiteral("fake-nm"));
    m_bus.kill();
    m_bus.waitForFinished();
  }

  void absentWithoutANetworkManager() {
    NetworkManagerWifi wifi(reader());
    QElapsedTimer timer;
    timer.start();
    QVERIFY(!readFrom(wifi).has_value());
    // The time limit gives the check above its meaning: readFrom also returns nothing after its
    // ten second wait, so only a quick answer shows that the missing service was noticed.
    QVERIFY(timer.elapsed() < 3000);

    // Nor the system bus of a machine without one: the client then reads no Wi-Fi network at all.
    const QVariantMap info = brelmx::testing::awaitTask(hostReading(reader())->networkInfo());
    const brelmx::LocalNetworkInfo read = brelmx::LocalNetworkInfo::fromMap(info);
    QCOMPARE(read.ssid, QString());
    QCOMPARE(read.bssid, QString());
    QVERIFY(!info.contains("security"));
    QVERIFY(!info.contains("rssi"));
  }

  // A set-up step in the form of a test, placed after the one test that needs the name free.
  // SubPath lets the single fake answer for the root and the paths below it. The object is
  // registered before the name, so whoever sees the name can already reach the properties.
  void startService() {
    QDBusConnection bus = QDBusConnection::connectToBus(m_address, QStringLiteral("fake-nm"));
    QVERIFY(bus.isConnected());
    QVERIFY(bus.registerVirtualObject(kRoot, &m_fake, QDBusConnection::SubPath));
    QVERIFY(bus.registerService(kNm));
  }

  void securityWordOfTheActiveAccessPoint_data() {
    QTest::addColumn<unsigned>("flags");
    QTest::addColumn<unsigned>("wpa");
    QTest::addColumn<unsigned>("rsn");
    QTest::addColumn<QString>("word");
    // PSK 0x100, 802.1X 0x200, SAE 0x400, OWE 0x800; pair and group ciphers in the low bits.
    QTest::newRow("open") << 0u << 0u << 0u << "NONE";
    // Flags decide the word only when both key masks are zero: 0 gives NONE and 1 gives WEP. The
    // rows below keep flags at 1 up to the last, and their words come from the masks.
    QTest::newRow("wep") << 1u << 0u << 0u << "WEP";
    QTest::newRow("wpa-psk") << 1u << 0x144u << 0u << "WPA";
    QTest::newRow("wpa2-psk") << 1u << 0u << 0x188u << "WPA2";
    // With both masks filled the newer one wins: 0x144 alone gives WPA, but 0x188 beside it makes
    // the answer WPA2.
    QTest::newRow("wpa-wpa2 mixed") << 1u << 0x144u << 0x188u << "WPA2";
    QTest::newRow("wpa2-enterprise") << 1u << 0u << 0x288u << "WPA2";
    QTest::newRow("wpa3-sae") << 1u << 0u << 0x488u << "WPA3";
    // 0x588 is 0x400 + 0x100 + 0x88, so SAE and PSK are both offered, and the stronger one names
    // the network.
    QTest::newRow("wpa2-wpa3 transition") << 1u << 0u << 0x588u << "WPA3";
    // OWE sets no flags, yet the word must not be NONE, so the RSN mask has to be looked at before
    // flags.
    QTest::newRow("enhanced open") << 0u << 0u << 0x888u << "WPA3";
  }
  void securityWordOfTheActiveAccessPoint() {
    QFETCH(unsigned, flags);
    QFETCH(unsigned, wpa);
    QFETCH(unsigned, rsn);
    QFETCH(QString, word);
    publishWifi(flags, wpa, rsn);
    NetworkManagerWifi wifi(reader());
    const auto ap = readFrom(wifi);
    QVERIFY(ap.has_value());
    QCOMPARE(ap->security, word);
    QCOMPARE(ap->ssid, QString::fromUtf8("Caf\xc3\xa9 Lab"));
    QCOMPARE(ap->bssid, QStringLiteral("AA:BB:CC:00:11:22"));
    QCOMPARE(ap->strength, std::optional<int>(80));
  }

  // Both networks are reachable here. ActiveConnection/9 is absent from the ActiveConnections
  // list, which still leads to AccessPoint/7, so reading "Primary" proves that the
  // PrimaryConnection property was followed, and followed first.
  void thePrimaryConnectionComesFirst() {
    publishWifi(1, 0, 0x188);
    m_fake.set(kRoot, "", "PrimaryConnection", QVariant::fromValue(object("ActiveConnection/9")));
    m_fake.set(object("ActiveConnection/9").path(), ".Connection.Active", "Devices",
               QVariant::fromValue(QList<QDBusObjectPath>{object("Devices/9")}));
    m_fake.set(object("Devices/9").path(), ".Device.Wireless", "ActiveAccessPoint",
               QVariant::fromValue(object("AccessPoint/9")));
    const QString ap = object("AccessPoint/9").path();
    m_fake.set(ap, ".AccessPoint", "Ssid", QByteArray("Primary"));
    m_fake.set(ap, ".AccessPoint", "HwAddress", QStringLiteral("02:00:00:00:00:09"));
    m_fake.set(ap, ".AccessPoint", "Flags", 0u);
    m_fake.set(ap, ".AccessPoint", "WpaFlags", 0u);
    m_fake.set(ap, ".AccessPoint", "RsnFlags", 0u);
    NetworkManagerWifi wifi(reader());
    const auto read = readFrom(wifi);
    QVERIFY(read.has_value());
    QCOMPARE(read->ssid, QStringLiteral("Primary"));
    // No Strength property: no signal reading rather than a made-up one.
    QVERIFY(!read->strength.has_value());
  }

  // Takes the same details the whole way, from the bus through the host's map to the client's
  // fromMap, so a key named differently on the two sides would show up here.
  void theHostReportsTheDetailsTheClientReads() {
    publishWifi(1, 0, 0x188);
    const QVariantMap info = brelmx::testing::awaitTask(hostReading(reader())->networkInfo());
    const brelmx::LocalNetworkInfo read = brelmx::LocalNetworkInfo::fromMap(info);
    QCOMPARE(read.ssid, QString::fromUtf8("Caf\xc3\xa9 Lab"));
    QCOMPARE(read.bssid, QStringLiteral("AA:BB:CC:00:11:22"));
    QCOMPARE(read.security, std::optional<QString>(QStringLiteral("WPA2")));
    // 80 % is -40 dBm on NetworkManager's scale (30 % at -90 dBm, 100 % at -20 dBm).
    QCOMPARE(read.rssi, qint64{-40});
  }

  void wiredOnlyIsNotWifi() {
    publishWifi(1, 0, 0x188);
    // Overwrites the list of the Wi-Fi connection with an empty one, typed so that it is still an
    // array of object paths. The wireless devices and access point stay published, but no active
    // connection leads to them.
    m_fake.set(object("ActiveConnection/2").path(), ".Connection.Active", "Devices",
               QVariant::fromValue(QList<QDBusObjectPath>{}));
    NetworkManagerWifi wifi(reader());
    QVERIFY(!readFrom(wifi).has_value());
    const QVariantMap info = brelmx::testing::awaitTask(hostReading(reader())->networkInfo());
    // An empty SSID is what the network tab takes for a wired link.
    QCOMPARE(brelmx::LocalNetworkInfo::fromMap(info).ssid, QString());
    QVERIFY(!info.contains("security"));
    QVERIFY(!info.contains("rssi"));
  }

  void strengthToRssi_data() {
    QTest::addColumn<int>("percent");
    QTest::addColumn<int>("rssi");
    // One percent is one dBm between the ends: 65 gives -90 + (65 - 30) = -55. Values outside 30
    // to 100 are clamped, so 5 reads as 30 and 120 as 100.
    QTest::newRow("full") << 100 << -20;
    QTest::newRow("half way") << 65 << -55;
    QTest::newRow("floor") << 30 << -90;
    QTest::newRow("below the floor") << 5 << -90;
    QTest::newRow("above full") << 120 << -20;
  }
  void strengthToRssi() {
    QFETCH(int, percent);
    QFETCH(int, rssi);
    QCOMPARE(WifiDetails::rssiOfStrength(percent), rssi);
  }
};

BRELM_QTEST_GUILESS_MAIN(NetworkManagerWifiTest)

#include "network_manager_wifi_test.moc"

}  // namespace BRELM_TEST_FILE
