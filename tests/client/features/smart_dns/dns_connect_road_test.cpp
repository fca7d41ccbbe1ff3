#include <QtTest>

#include "../../engine/engine_rig.h"
#include "core/di/feature_parts.h"
#include "core/di/service_locator.h"
#include "features/smart_dns/dns_provider.h"
#include "features/smart_dns/smart_dns_feature.h"
#include "presentation/navigation/app_shell.h"
#include "presentation/navigation/navigator_key.h"
#include "scripted_dns_host.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using brelmx::ConnectionState;
using brelmx::VPNProtocol;
using brelmx::testing::EngineRig;
using brelmx::testing::ScriptedDnsHost;
using namespace std::chrono_literals;

// The connect roads switch the device's DNS protection off first, through the Smart DNS
// provider the composition root hands the engine.
class DnsConnectRoadTest : public QObject {
  Q_OBJECT

  struct Rig {
    EngineRig engine;
    std::shared_ptr<ScriptedDnsHost> dnsHost = ScriptedDnsHost::install();
    brelmx::DnsRepository repository{engine.rest};
    std::unique_ptr<brelmx::DnsProvider> dns;

    explicit Rig(bool protectionOn) {
      dnsHost->enabledAnswer = protectionOn;
      dnsHost->holdDisable = true;
      dns = std::make_unique<brelmx::DnsProvider>(repository, brelmx::ChannelRegistry::instance(), engine.clock);
      engine.start().setDnsProvider(dns.get());
      QTRY_COMPARE(dnsHost->calls, QStringList{"isDnsEnabled"});
      engine.settle();
    }
    ~Rig() { engine.provider.reset(); }
    brelmx::ConnectionProvider::ConnectRequest request(VPNProtocol protocol) const {
      auto r = EngineRig::wireGuardRequest();
      r.protocol = protocol;
      return r;
    }
    int vpnConnects() const { return engine.host->count("connect") + engine.smart.requests.size(); }
  };

 private slots:
  void roads_data() {
    QTest::addColumn<int>("protocol");
    QTest::newRow("manual") << int(VPNProtocol::wireguard);
    QTest::newRow("smart connect") << int(VPNProtocol::auto_);
  }

  // With protection on the connect waits for the host before it shows connecting.
  void aConnectWaitsForTheSwitchOff_data() { roads_data(); }
  void aConnectWaitsForTheSwitchOff() {
    QFETCH(int, protocol);
    Rig rig(true);
    QVERIFY(rig.dns->isDnsVpnEnabled());
    bool done = false;
    rig.engine.connect(rig.request(VPNProtocol(protocol)), done);
    QCOMPARE(rig.dnsHost->calls, (QStringList{"isDnsEnabled", "disableDns"}));
    QCOMPARE(rig.engine.provider->state(), ConnectionState::disconnected);
    QCOMPARE(rig.vpnConnects(), 0);
    rig.dnsHost->release();
    rig.engine.settle();
    QVERIFY(!rig.dns->isDnsVpnEnabled());
    QTRY_COMPARE(rig.vpnConnects(), 1);
    QCOMPARE(rig.engine.provider->connectEpoch(), 1);
  }

  // With protection off there is no wait and no channel call.
  void withProtectionOffNothingIsAsked_data() { roads_data(); }
  void withProtectionOffNothingIsAsked() {
    QFETCH(int, protocol);
    Rig rig(false);
    bool done = false;
    rig.engine.connect(rig.request(VPNProtocol(protocol)), done);
    QTRY_COMPARE(rig.vpnConnects(), 1);
    QCOMPARE(rig.dnsHost->calls, QStringList{"isDnsEnabled"});
  }

  // A disconnect during the wait supersedes the connect: once the host answers it ends
  // without touching the state and never reaches the tunnel.
  void aStaleEpochEndsTheConnect_data() { roads_data(); }
  void aStaleEpochEndsTheConnect() {
    QFETCH(int, protocol);
    Rig rig(true);
    bool connected = false;
    rig.engine.connect(rig.request(VPNProtocol(protocol)), connected);
    QVERIFY(!connected);
    bool disconnected = false;
    rig.engine.disconnect(disconnected);
    QCOMPARE(rig.engine.provider->connectEpoch(), 2);
    rig.engine.advance(1s);
    QVERIFY(disconnected);
    const int notificationsBefore = rig.engine.notifications;
    rig.dnsHost->release();
    rig.engine.settle();
    QVERIFY(connected);
    QCOMPARE(rig.engine.provider->state(), ConnectionState::disconnected);
    QCOMPARE(rig.vpnConnects(), 0);
    QCOMPARE(rig.engine.notifications, notificationsBefore);
  }

  // The start-up as the program runs it: the feature's singleton step registers the
  // repository, the root view makes the provider and hands it to the registered engine, and
  // takes it back when it goes, so a later connect no longer asks the host.
  void theRootViewHandsTheEngineItsProvider() {
    EngineRig engine;
    const std::shared_ptr<ScriptedDnsHost> dnsHost = ScriptedDnsHost::install();
    dnsHost->enabledAnswer = true;
    brelmx::serviceLocator.registerExisting(engine.start());
    brelmx::SmartDnsFeature::joinStartup();
    brelmx::SmartDnsFeature::joinStartup();
    const auto& joined = brelmx::FeatureParts::joined();
    QCOMPARE(std::count_if(joined.begin(), joined.end(), [](const auto& f) { return f.name == "SmartDns"; }), 1);
    // Other features may have joined this process too: only this one's singletons are made here.
    const auto smartDns = std::find_if(joined.begin(), joined.end(), [](const auto& f) { return f.name == "SmartDns"; });
    smartDns->singletons(engine.rest);
    QVERIFY(brelmx::serviceLocator.isRegistered<brelmx::DnsRepository>());
    {
      brelmx::NavigatorKey key;
      brelmx::AppShell shell({}, key);
      auto* dns = qobject_cast<brelmx::DnsProvider*>(shell.featurePart(QStringLiteral("SmartDns")));
      QVERIFY(dns);
      QTRY_VERIFY(dns->isDnsVpnEnabled());
      bool done = false;
      engine.connect(EngineRig::wireGuardRequest(), done);
      QTRY_COMPARE(dnsHost->calls, (QStringList{"isDnsEnabled", "disableDns"}));
      QTRY_COMPARE(engine.host->count("connect"), 1);
    }
    dnsHost->calls.clear();
    bool off = false;
    engine.disconnect(off);
    engine.advance(1s);
    QTRY_VERIFY(off);
    bool done = false;
    engine.connect(EngineRig::wireGuardRequest(), done);
    QTRY_COMPARE(engine.host->count("connect"), 2);
    QCOMPARE(dnsHost->calls, QStringList());
    brelmx::serviceLocator.releaseAll();
    engine.provider.reset();
  }
};

BRELM_QTEST_GUILESS_MAIN(DnsConnectRoadTest)

#include "dns_connect_road_test.moc"

}  // namespace BRELM_TEST_FILE
