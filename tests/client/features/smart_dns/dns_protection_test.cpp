/*
 * Checks how DnsProvider keeps its DNS-protection flag in step with a host that answers over the
 * process-wide ChannelRegistry. A test that uses a host installs it before the rig's start(),
 * because the provider asks isDnsEnabled as it connects and its flag follows the answer. From
 * there the flag moves by the state events the host sends and by the provider's own toggle and
 * disable calls. The tests compare the flag, the number of changed signals since a baseline and
 * the calls the host received. The registry outlives a single test, so the rig's destructor
 * empties it again.
 */
#include <QtTest>

#include "../../foundation/fake_failover.h"
#include "../../foundation/memory_secret_store.h"
#include "features/smart_dns/dns_provider.h"
#include "host/linux_dns_host.h"
#include "manual_clock.h"
#include "scripted_dns_host.h"
#include "task_runner.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using brelmx::DnsProvider;
using brelmx::testing::ScriptedDnsHost;

namespace {

// A provider over the process's channels; its repository is never asked here.
struct ProtectionRig {
  brelmx::testing::ManualClock clock;
  brelmx::testing::FakeFailover failover{QStringLiteral("127.0.0.1:9")};
  brelmx::testing::MemorySecretStore secrets;
  brelmx::RestApiClient rest{failover, secrets, QStringLiteral("http://127.0.0.1:9"), clock};
  brelmx::DnsRepository repository{rest};
  // Stays empty until start(), so a test can install and script its host before the provider
  // exists.
  std::unique_ptr<DnsProvider> provider;
  int notifications = 0;

  // The counter is connected after construction, so a signal emitted inside the constructor is not
  // counted. Signals of the first read may be, which is why the tests take a baseline before they
  // compare.
  DnsProvider& start() {
    provider = std::make_unique<DnsProvider>(repository, brelmx::ChannelRegistry::instance(), clock);
    QObject::connect(provider.get(), &DnsProvider::changed, [this] { ++notifications; });
    QCoreApplication::processEvents();
    return *provider;
  }
  // The provider goes first, so that it is not alive while the handlers it talks to are removed.
  // Without the clearing, the next test or data row would find this one's handlers in the shared
  // registry.
  ~ProtectionRig() {
    provider.reset();
    brelmx::ChannelRegistry::instance().clearHandlers();
  }
};

}  // namespace

class DnsProtectionTest : public QObject {
  Q_OBJECT

 private slots:
  void eventsBecomeTheFlag_data() {
    QTest::addColumn<QVariant>("event");
    QTest::addColumn<bool>("changes");
    // The value after the event. Rows start with the flag on, so the row named true expects a
    // signal although the value stays the same.
    QTest::addColumn<bool>("flag");
    QTest::newRow("true") << QVariant(true) << true << true;
    QTest::newRow("false") << QVariant(false) << true << false;
    QTest::newRow("map on") << QVariant(QVariantMap{{"enabled", true}}) << true << true;
    QTest::newRow("map without enabled") << QVariant(QVariantMap{{"state", "on"}}) << true << false;
    QTest::newRow("map with null") << QVariant(QVariantMap{{"enabled", QVariant::fromValue(nullptr)}}) << true << false;
    QTest::newRow("text") << QVariant(QStringLiteral("true")) << true << false;
    // Only a real boolean switches the flag on: the number 1 and the text "true" both read as off,
    // without counting as errors.
    QTest::newRow("number") << QVariant(1) << true << false;
    // An error event of the stream: nothing changes.
    QTest::newRow("map with text") << QVariant(QVariantMap{{"enabled", "yes"}}) << false << true;
  }
  void eventsBecomeTheFlag() {
    QFETCH(QVariant, event);
    QFETCH(bool, changes);
    QFETCH(bool, flag);
    ProtectionRig rig;
    auto host = ScriptedDnsHost::install();
    DnsProvider& provider = rig.start();
    // The baseline has to wait for the first read; taken earlier, it could count that read's
    // signal as the event's.
    QTRY_VERIFY(provider.isDnsVpnEnabled());
    const int before = rig.notifications;
    ScriptedDnsHost::sendState(event);
    QCOMPARE(provider.isDnsVpnEnabled(), flag);
    QCOMPARE(rig.notifications, before + (changes ? 1 : 0));
    // After dispose nothing follows the host.
    provider.dispose();
    // Sends the opposite of the flag, since a repeat of the current value would pass even if the
    // provider still listened.
    ScriptedDnsHost::sendState(QVariant(!flag));
    QCOMPARE(provider.isDnsVpnEnabled(), flag);
  }

  void toggle_data() {
    QTest::addColumn<bool>("initially");
    QTest::addColumn<QVariant>("answer");
    QTest::addColumn<bool>("hostFails");
    QTest::addColumn<QString>("message");  // empty: success
    QTest::addColumn<bool>("flagAfter");
    QTest::addColumn<int>("notified");
    QTest::addColumn<QStringList>("calls");
    QTest::newRow("off: refused unasked") << false << QVariant(true) << false
                                          << "DNS Protection is only available on Android" << false << 0
                                          << QStringList{"isDnsEnabled"};
    QTest::newRow("on, host switches off") << true << QVariant(true) << false << QString() << false << 1
                                           << QStringList{"isDnsEnabled", "disableDns"};
    // A false answer and a null answer give the same message and leave the flag on, but only the
    // false one comes with a signal.
    QTest::newRow("on, host says no") << true << QVariant(false) << false << "Failed to disable DNS VPN" << true << 1
                                      << QStringList{"isDnsEnabled", "disableDns"};
    QTest::newRow("on, host answers null") << true << QVariant() << false << "Failed to disable DNS VPN" << true << 0
                                           << QStringList{"isDnsEnabled", "disableDns"};
    QTest::newRow("on, host fails") << true << QVariant(true) << true << "Failed to disable DNS VPN" << true << 0
                                    << QStringList{"isDnsEnabled", "disableDns"};
  }
  void toggle() {
    QFETCH(bool, initially);
    QFETCH(QVariant, answer);
    QFETCH(bool, hostFails);
    QFETCH(QString, message);
    QFETCH(bool, flagAfter);
    QFETCH(int, notified);
    QFETCH(QStringList, calls);
    ProtectionRig rig;
    auto host = ScriptedDnsHost::install();
    // Set before start(), as the first read already uses enabledAnswer.
    host->enabledAnswer = initially;
    host->disableAnswer = answer;
    host->failDisable = hostFails;
    DnsProvider& provider = rig.start();
    // The host answers at once, so the first read may be over before anyone listens.
    QTRY_COMPARE(host->calls, QStringList{"isDnsEnabled"});
    QCOMPARE(provider.isDnsVpnEnabled(), initially);
    const int base = rig.notifications;
    const brelmx::DnsActionResult result = brelmx::testing::finish(provider.toggleDnsVpn());
    QCOMPARE(result.success, message.isEmpty());
    QCOMPARE(result.message.value_or(QString()), message);
    QCOMPARE(provider.isDnsVpnEnabled(), flagAfter);
    QCOMPARE(rig.notifications, base + notified);
    QCOMPARE(host->calls, calls);
    // Switching on is refused whatever state the toggle left behind, and the unchanged call list
    // shows that the host was not asked.
    QVERIFY(!brelmx::testing::finish(provider.enableDnsVpn()).success);
    QCOMPARE(host->calls, calls);
  }

  // This platform's host: never on, so a connect never asks it, and switching on is refused.
  void theLinuxHost() {
    ProtectionRig rig;
    brelmx::LinuxDnsHost::install(brelmx::ChannelRegistry::instance());
    DnsProvider& provider = rig.start();
    QVERIFY(!provider.isDnsVpnEnabled());
    // The provider says false here, while the same host type asked directly below answers
    // disableDns with true: with the flag off, the result is not the host's.
    QVERIFY(!brelmx::testing::finish(provider.disableDnsVpn()));
    QCOMPARE(brelmx::testing::finish(provider.toggleDnsVpn()).message,
             std::optional<QString>(QStringLiteral("DNS Protection is only available on Android")));
    // Its direct answers: off at once, on refused with the text the screen shows, others unknown.
    brelmx::LinuxDnsHost host;
    QCOMPARE(brelmx::testing::attempt(host.handle(QStringLiteral("disableDns"), {})).value,
             std::optional<QVariant>(QVariant(true)));
    QCOMPARE(brelmx::testing::attempt(host.handle(QStringLiteral("enableDns"), {})).error,
             QStringLiteral("DNS Protection is only available on Android"));
    QCOMPARE(brelmx::testing::attempt(host.handle(QStringLiteral("flushDns"), {})).error,
             QStringLiteral("com.brelm.vpn/dns has no method flushDns"));
  }

  // No host at all: the flag stays off and nothing is called.
  void withoutAHost() {
    ProtectionRig rig;
    DnsProvider& provider = rig.start();
    const int base = rig.notifications;
    QVERIFY(!provider.isDnsVpnEnabled());
    QVERIFY(!brelmx::testing::finish(provider.disableDnsVpn()));
    QCOMPARE(rig.notifications, base);
  }
};

BRELM_QTEST_GUILESS_MAIN(DnsProtectionTest)

#include "dns_protection_test.moc"

}  // namespace BRELM_TEST_FILE
