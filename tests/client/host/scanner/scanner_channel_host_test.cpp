/*
 * Drives the scanner channel the way a client does, with a method name and a map of arguments, and
 * looks at both ends: the answer that comes back and the calls that reached a recording host. Each
 * test builds its own Rig, so no calls or running scan carry over. Scan events go the other way,
 * played by the test through the callbacks the host was given and read from the "state" stream.
 * The last two tests check the packet and range helpers directly.
 */
#include <QSignalSpy>
#include <QTest>

#include "../channel_call_outcome.h"
#include "host/channel_registry.h"
#include "host/method_channel.h"
#include "host/scanner/scanner_channel_host.h"
#include "host/scanner/wake_on_lan.h"
#include "recording_scanner_host.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using brelmx::ScanRange;
using brelmx::testing::ChannelOutcome;
using brelmx::testing::RecordingScannerHost;

// The scanner channel's argument checks and event forwarding over a recording host.
class ScannerChannelHostTest : public QObject {
  Q_OBJECT

  struct Rig {
    // Declared before the channel, which is constructed with it; members are built in this order
    // and destroyed in reverse, so the registry outlives the channel.
    brelmx::ChannelRegistry registry;
    std::shared_ptr<RecordingScannerHost> host = std::make_shared<RecordingScannerHost>();
    brelmx::MethodChannel channel{QStringLiteral("scanner"), registry};
    Rig() {
      // Without an attached-interface check: the rule under test is the range's own form.
      registry.setMethodHandler(QStringLiteral("scanner"),
                                std::make_shared<brelmx::ScannerChannelHost>(host, registry.eventStream(QStringLiteral("state")),
                                                                             &ScanRange::parse));
    }
    // Turns the event loop until the answer arrives, for two seconds at most. A call without an
    // answer gets an error text but keeps done false, which is why the tests check done before
    // they take an error for a refusal.
    ChannelOutcome run(const QString& method, const QVariantMap& args) {
      ChannelOutcome out;
      brelmx::testing::call(channel, method, args, out);
      if (!QTest::qWaitFor([&] { return out.done; }, 2000)) out.error = QStringLiteral("no answer");
      return out;
    }
  };

 private slots:
  void rangesOutsideAPrivateNetworkOrTooWideAreRefused_data() {
    QTest::addColumn<QString>("range");
    QTest::addColumn<QString>("accepted");  // the normalised range, empty when refused
    QTest::newRow("public") << "8.8.8.0/24" << "";
    QTest::newRow("a whole /8") << "10.0.0.0/8" << "";
    // A /21 holds 2048 addresses, twice as many as the /22 that is still accepted in the next row.
    QTest::newRow("wider than /22") << "192.168.0.0/21" << "";
    QTest::newRow("a /22") << "192.168.4.0/22" << "192.168.4.0/22";
    // A host address is accepted and brought down to its network: with /24 the final 77 becomes 0.
    QTest::newRow("host bits cleared") << "192.168.1.77/24" << "192.168.1.0/24";
    QTest::newRow("link-local") << "169.254.3.0/24" << "169.254.3.0/24";
    QTest::newRow("172.16/12 edge") << "172.31.9.0/24" << "172.31.9.0/24";
    QTest::newRow("just outside 172.16/12") << "172.32.0.0/24" << "";
    QTest::newRow("leading zero") << "192.168.01.0/24" << "";
    QTest::newRow("no prefix") << "192.168.1.0" << "";
    QTest::newRow("option-like") << "-oProxy=x/24" << "";
    QTest::newRow("trailing text") << "192.168.1.0/24 ;x" << "";
    QTest::newRow("octet out of range") << "192.168.256.0/24" << "";
  }
  void rangesOutsideAPrivateNetworkOrTooWideAreRefused() {
    QFETCH(QString, range);
    QFETCH(QString, accepted);
    Rig rig;
    const ChannelOutcome out = rig.run(QStringLiteral("startScan"), {{"networkCidr", range}, {"scanType", "quick"}});
    QVERIFY(out.done);
    if (accepted.isEmpty()) {
      QVERIFY2(!out.error.isEmpty(), qPrintable(range));
      // The empty record shows that the refusal came before the host was called, not from the
      // host.
      QVERIFY(rig.host->calls.isEmpty());
    } else {
      QVERIFY2(out.error.isEmpty(), qPrintable(out.error));
      QCOMPARE(out.value, QVariant(true));
      QCOMPARE(rig.host->ranges.at(0).text(), accepted);
    }
  }

  void scanEventsReachTheStateStreamInOrder() {
    Rig rig;
    QSignalSpy spy(&rig.registry.eventStream(QStringLiteral("state")), &brelmx::EventStream::published);
    QCOMPARE(rig.run(QStringLiteral("startScan"), {{"networkCidr", "10.1.2.0/24"}, {"scanType", "deep"}}).value, QVariant(true));
    // The trailing 2 is the number of the scan depth that "deep" was turned into, as the recording
    // host writes it.
    QCOMPARE(rig.host->calls, QStringList{"startScan 10.1.2.0/24 2"});
    const QVariantMap device{{"ipAddress", "10.1.2.3"}};
    // The callbacks were stored by the recording host when startScan reached it, so they can be
    // called only after that. The spy is read with no event loop turn in between, which means each
    // one must publish at once.
    rig.host->events.progress(1, 4);
    rig.host->events.deviceFound(device);
    rig.host->events.complete(QVariantList{device});
    QCOMPARE(spy.size(), 3);
    QCOMPARE(spy[0][0].toMap(), (QVariantMap{{"type", "progress"}, {"current", 1}, {"total", 4}}));
    QCOMPARE(spy[1][0].toMap(), (QVariantMap{{"type", "deviceFound"}, {"device", device}}));
    QCOMPARE(spy[2][0].toMap(), (QVariantMap{{"type", "complete"}, {"devices", QVariantList{device}}}));
    // Sent after complete and still published: the forwarding passes on what the host reports and
    // does not close itself when a scan ends.
    rig.host->events.error(QStringLiteral("Scan timed out"));
    QCOMPARE(spy[3][0].toMap(), (QVariantMap{{"type", "error"}, {"error", "Scan timed out"}}));
    // A second scan while one runs is the host's to refuse.
    QCOMPARE(rig.run(QStringLiteral("startScan"), {{"networkCidr", "10.1.2.0/24"}, {"scanType", "quick"}}).value, QVariant(false));
    // An unknown scan type is an error, unlike the plain false above. The recording host still
    // counts as scanning and would have answered false, so this refusal comes from the argument
    // check.
    QVERIFY(!rig.run(QStringLiteral("startScan"), {{"networkCidr", "10.1.2.0/24"}, {"scanType", "full"}}).error.isEmpty());
  }

  void toolArgumentsAreCheckedBeforeTheHostSeesThem_data() {
    QTest::addColumn<QString>("method");
    QTest::addColumn<QVariantMap>("args");
    QTest::addColumn<QString>("reaches");  // the host's record, empty when refused
    QTest::newRow("ping") << "pingDevice" << QVariantMap{{"ipAddress", "192.168.1.5"}} << "ping 192.168.1.5";
    QTest::newRow("ping a name") << "pingDevice" << QVariantMap{{"ipAddress", "router.local"}} << "";
    // An argument of the wrong type has to be refused too, not converted to text.
    QTest::newRow("ping a number") << "pingDevice" << QVariantMap{{"ipAddress", 5}} << "";
    QTest::newRow("wake") << "wakeOnLan" << QVariantMap{{"macAddress", "aa:BB:cc:00:11:22"}, {"broadcastIp", "255.255.255.255"}}
                          << "wakeOnLan aa:bb:cc:00:11:22 255.255.255.255";
    // Dashes and colons are both read as separators and lead to the same six bytes. The next row
    // mixes them in one address and is refused.
    QTest::newRow("wake dashes") << "wakeOnLan" << QVariantMap{{"macAddress", "aa-bb-cc-00-11-22"}, {"broadcastIp", "10.0.0.255"}}
                                 << "wakeOnLan aa:bb:cc:00:11:22 10.0.0.255";
    QTest::newRow("wake mixed separators") << "wakeOnLan" << QVariantMap{{"macAddress", "aa:bb-cc:00:11:22"}, {"broadcastIp", "255.255.255.255"}} << "";
    QTest::newRow("wake short") << "wakeOnLan" << QVariantMap{{"macAddress", "aa:bb:cc:00:11"}, {"broadcastIp", "255.255.255.255"}} << "";
    // Spaces around the name are trimmed before it reaches the host, while a space inside it is
    // refused further down.
    QTest::newRow("trace name") << "traceroute" << QVariantMap{{"host", " example.com "}, {"maxHops", 30}} << "traceroute example.com 30";
    QTest::newRow("trace ip") << "traceroute" << QVariantMap{{"host", "1.1.1.1"}, {"maxHops", 30}} << "traceroute 1.1.1.1 30";
    // A host beginning with a hyphen could be read as an option by a command line tool. The next
    // row shows the rule holds for each label of a name, not only for its first character.
    QTest::newRow("trace option") << "traceroute" << QVariantMap{{"host", "-x"}, {"maxHops", 30}} << "";
    QTest::newRow("trace label hyphen") << "traceroute" << QVariantMap{{"host", "a.-b.com"}, {"maxHops", 30}} << "";
    QTest::newRow("trace blank") << "traceroute" << QVariantMap{{"host", "  "}, {"maxHops", 30}} << "";
    QTest::newRow("trace spaces") << "traceroute" << QVariantMap{{"host", "a b"}, {"maxHops", 30}} << "";
    QTest::newRow("trace hops") << "traceroute" << QVariantMap{{"host", "a.b"}, {"maxHops", 500}} << "";
  }
  void toolArgumentsAreCheckedBeforeTheHostSeesThem() {
    QFETCH(QString, method);
    QFETCH(QVariantMap, args);
    QFETCH(QString, reaches);
    Rig rig;
    const ChannelOutcome out = rig.run(method, args);
    QVERIFY(out.done);
    if (reaches.isEmpty()) {
      QVERIFY(!out.error.isEmpty());
      QVERIFY(rig.host->calls.isEmpty());
    } else {
      QVERIFY2(out.error.isEmpty(), qPrintable(out.error));
      // Compares the whole record, so a second or differently written call fails as well as a
      // missing one.
      QCOMPARE(rig.host->calls, QStringList{reaches});
    }
  }

  void answersTheRestWithoutTheHost() {
    Rig rig;
    QCOMPARE(rig.run(QStringLiteral("listBaselines"), {}).value, QVariant(QVariantList{}));
    QCOMPARE(rig.run(QStringLiteral("isScheduledScanningActive"), {}).value, QVariant(false));
    // Unlike the two calls above, this one does reach the host: 7 is the recording host's
    // pingAnswer, handed back unchanged.
    QCOMPARE(rig.run(QStringLiteral("pingDevice"), {{"ipAddress", "10.0.0.1"}}).value, QVariant(7));
    // The error has to name the method that was not found.
    QVERIFY(rig.run(QStringLiteral("noSuchMethod"), {}).error.contains(QLatin1String("noSuchMethod")));
  }

  void internetReadingsAreTheHostsMaps() {
    Rig rig;
    // Each reading gets a different map, so an answer routed to the wrong host method would not
    // compare equal.
    rig.host->internet = {{"externalIp", "203.0.113.9"}};
    rig.host->connectivity = {{"dnsResolution", true}};
    rig.host->speed = {{"ping", 12}};
    QCOMPARE(rig.run(QStringLiteral("getInternetInfo"), {}).value, QVariant(rig.host->internet));
    QCOMPARE(rig.run(QStringLiteral("testInternetConnectivity"), {}).value, QVariant(rig.host->connectivity));
    QCOMPARE(rig.run(QStringLiteral("performSpeedTest"), {}).value, QVariant(rig.host->speed));
    QCOMPARE(rig.host->calls, (QStringList{"internetInfo", "connectivityTest", "speedTest"}));
  }

  void magicPacketIsSixFfThenTheMacSixteenTimes() {
    const auto mac = brelmx::WakeOnLan::parseMac(QStringLiteral("01:23:45:67:89:AB"));
    QVERIFY(mac);
    const auto packet = brelmx::WakeOnLan::packet(*mac);
    // Six bytes of 0xFF and sixteen copies of a six byte address: 6 + 16 * 6 = 102.
    QCOMPARE(packet.size(), std::size_t{102});
    QByteArray expected(6, '\xFF');
    for (int i = 0; i < 16; ++i) expected += QByteArray::fromHex("0123456789AB");
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(packet.data()), 102), expected);
  }

  void hostListsSkipTheNetworkAndBroadcastAddresses() {
    QString why;
    const auto range = ScanRange::parse(QStringLiteral("192.168.1.0/30"), &why);
    QVERIFY(range);
    QCOMPARE(range->hosts(), (std::vector<std::uint32_t>{0xC0A80101u, 0xC0A80102u}));
    // A /32 has one address and keeps it; dropping network and broadcast here would leave nothing
    // to scan.
    QCOMPARE(ScanRange::parse(QStringLiteral("192.168.1.9/32"), &why)->hosts(), std::vector<std::uint32_t>{0xC0A80109u});
    // 1024 addresses less the two at the ends.
    QCOMPARE(ScanRange::parse(QStringLiteral("10.0.0.0/22"), &why)->hosts().size(), std::size_t{1022});
  }
};

BRELM_QTEST_GUILESS_MAIN(ScannerChannelHostTest)

#include "scanner_channel_host_test.moc"

}  // namespace BRELM_TEST_FILE
