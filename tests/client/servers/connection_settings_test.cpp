#include <QTemporaryDir>
#include <QtTest>

#include "../foundation/scripted_http_server.h"
#include "core/constants/connection_modes.h"
#include "core/constants/mimicry_protocols.h"
#include "core/constants/vpn_protocols.h"
#include "core/services/preferences_helper.h"
#include "core/services/network_analyzer.h"
#include "core/services/isp_detector.h"
#include "core/services/preferences_store.h"
#include "core/services/third_party_lookups.h"
#include "devserver_process.h"
#include "core/utils/shared_completion.h"
#include "loopback_fixtures.h"
#include "manual_clock.h"
#include "presentation/providers/connection_settings_provider.h"
#include "task_runner.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using namespace std::chrono_literals;
using brelmx::ConnectionSettingChangedEvent;
using brelmx::ConnectionSettingsProvider;
using brelmx::MimicryMode;
using brelmx::MimicryProtocol;
using brelmx::PreferencesStore;
using brelmx::VPNProtocol;

class ConnectionSettingsTest : public QObject {
  Q_OBJECT

  // A store whose sources answer at once: no public country, the given SIM country, no IPv6.
  struct Rig {
    explicit Rig(std::optional<QString> sim = std::nullopt, brelmx::Clock& clock = brelmx::Clock::current())
        : analyzer(monitor, endpoints(http)), store(analyzer, sources(std::move(sim)), clock) {
      analyzer.setAddressLister([] { return QList<QHostAddress>{}; });
      for (const char* path : {"/cdn-cgi/trace", "/country-iso", "/country/", "/json/"}) {
        http.script(path, {brelmx::testing::answer(500, "")});
      }
      QObject::connect(&store, &ConnectionSettingsProvider::settingChanged, &store,
                       [this](const ConnectionSettingChangedEvent& e) { events.append(e.toString()); });
    }
    static brelmx::NetworkEndpoints endpoints(const brelmx::testing::ScriptedHttpServer& http) {
      brelmx::NetworkEndpoints e;
      e.traceOrigin = e.countryIsoOrigin = e.countryTextOrigin = e.countryJsonOrigin =
          QStringLiteral("http://") + http.authority();
      return e;
    }
    static brelmx::LocationSources sources(std::optional<QString> sim) {
      brelmx::LocationSources s;
      s.simCountry = [sim]() -> QCoro::Task<std::optional<QString>> { co_return sim; };
      s.timezoneId = [] { return std::optional<QString>(QStringLiteral("Europe/Berlin")); };
      s.localeName = [] { return QStringLiteral("en"); };
      s.isp = []() -> QCoro::Task<std::optional<brelmx::LocationSources::Isp>> { co_return std::nullopt; };
      return s;
    }
    void init() {
      brelmx::testing::Running<bool> run(brelmx::testing::asBool(store.init()));
      QVERIFY(run.wait());
    }
    QStringList takeEvents() {
      QCoreApplication::processEvents();
      return std::exchange(events, {});
    }

    brelmx::testing::ScriptedHttpServer http;
    brelmx::testing::FakeConnectivityMonitor monitor;
    brelmx::NetworkAnalyzer analyzer;
    ConnectionSettingsProvider store;
    QStringList events;
  };

  QTemporaryDir m_dir;
  QStringList m_log;

  PreferencesStore& prefs() { return PreferencesStore::instance(); }

 private slots:
  void init() {
    PreferencesStore::setInstance(std::make_unique<PreferencesStore>(m_dir.filePath(QStringLiteral("prefs.json"))));
    prefs().clear();
    m_log.clear();
    brelmx::Logger::setSink([this](brelmx::Logger::Level, const QString&, const QString& line) { m_log.append(line); });
  }
  void cleanup() {
    brelmx::Logger::setSink({});
    brelmx::ThirdPartyLookups::instance().reset();
  }

  void startValuesHoldUntilLoaded() {
    prefs().setString(QStringLiteral("vpn_protocol"), QStringLiteral("VLESS"));
    brelmx::SharedCompletion release;
    Rig rig;
    brelmx::LocationSources slow = Rig::sources(std::nullopt);
    slow.simCountry = [&release]() -> QCoro::Task<std::optional<QString>> {
      co_await release.wait();
      co_return std::nullopt;
    };
    ConnectionSettingsProvider store(rig.analyzer, slow);
    QCOMPARE(store.vpnProtocol(), VPNProtocol::auto_);
    QCOMPARE(store.selectedMimicry(), MimicryProtocol::teams);
    QVERIFY(store.smartConnectEnabled());
    QVERIFY(!store.isLoading());
    brelmx::testing::Running<bool> run(brelmx::testing::asBool(store.init()));
    QVERIFY(store.isLoading());
    QCOMPARE(store.vpnProtocol(), VPNProtocol::vless);  // the stored values are in before the lookups end
    release.complete();
    QVERIFY(run.wait());
    QVERIFY(!store.isLoading());
  }

  void storedWordsLoad_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("loaded");  // the value read back through the store, as its word
    QTest::newRow("ssh protocol") << "vpn_protocol" << "SSH Tunnel" << "Auto";
    QTest::newRow("native protocol") << "vpn_protocol" << "BrelmX Native" << "Auto";
    QTest::newRow("unknown protocol") << "vpn_protocol" << "Quantum" << "Auto";
    QTest::newRow("brelmconnect") << "vpn_protocol" << "BrelmConnect" << "BrelmConnect";
    QTest::newRow("cdn vless") << "vless_transport" << "cdn_ws" << "cdn_ws";
    QTest::newRow("http2 loads") << "vless_transport" << "h2" << "h2";
    QTest::newRow("ossh cdn") << "ssh_transport" << "ossh_cdn" << "ossh_cdn";
    QTest::newRow("fragment word case") << "tls_fragment_mode" << "Aggressive" << "off";
    QTest::newRow("fragment word") << "tls_fragment_mode" << "moderate" << "moderate";
  }
  void storedWordsLoad() {
    QFETCH(QString, key);
    QFETCH(QString, stored);
    QFETCH(QString, loaded);
    prefs().setString(key, stored);
    Rig rig;
    rig.init();
    QString word;
    if (key == QLatin1String("vpn_protocol")) word = brelmx::PreferencesHelper::word(rig.store.vpnProtocol());
    if (key == QLatin1String("vless_transport")) word = brelmx::PreferencesHelper::word(rig.store.vlessTransport());
    if (key == QLatin1String("ssh_transport")) word = brelmx::PreferencesHelper::word(rig.store.sshTransport());
    if (key == QLatin1String("tls_fragment_mode")) word = brelmx::wireText(rig.store.tlsFragmentMode());
    QCOMPARE(word, loaded);
    QVERIFY(rig.takeEvents().isEmpty());  // loading publishes nothing
  }

  void vocabularyAgreesWithTheStoredWords() {
    for (brelmx::VPNProtocol p : brelmx::allVpnProtocols()) QCOMPARE(brelmx::PreferencesHelper::word(p), brelmx::name(p));
    for (brelmx::VlessTransport t : brelmx::allVlessTransports()) {
      QCOMPARE(brelmx::PreferencesHelper::word(t), brelmx::apiValue(t));
    }
    for (brelmx::SshTransport t : brelmx::allSshTransports()) QCOMPARE(brelmx::PreferencesHelper::word(t), brelmx::apiValue(t));
    for (MimicryProtocol m : brelmx::allMimicryProtocols()) QCOMPARE(brelmx::PreferencesHelper::word(m), brelmx::name(m));
  }

  void stuckManualNoneIsReset() {
    prefs().setString(QStringLiteral("mimicry_mode"), QStringLiteral("Manual Selection"));
    prefs().setString(QStringLiteral("selected_mimicry"), QStringLiteral("None"));
    Rig rig;
    rig.init();
    QCOMPARE(rig.store.mimicryMode(), MimicryMode::auto_);
    QCOMPARE(rig.store.selectedMimicry(), MimicryProtocol::teams);
    QCOMPARE(prefs().getString(QStringLiteral("mimicry_mode")), QStringLiteral("Auto (Recommended)"));
    QCOMPARE(prefs().getString(QStringLiteral("selected_mimicry")), QStringLiteral("Microsoft Teams"));
    QVERIFY(m_log.contains(QStringLiteral("⚠️ Reset stuck mimicry Manual+None → Auto (Teams as selection fallback)")));
  }

  void protocolRules() {
    Rig rig;
    rig.init();
    rig.store.setVpnProtocol(VPNProtocol::ssh);
    QVERIFY(m_log.contains(QStringLiteral("Protocol SSH Tunnel is not available yet")));
    QCOMPARE(rig.store.vpnProtocol(), VPNProtocol::auto_);
    QVERIFY(!prefs().containsKey(QStringLiteral("vpn_protocol")));
    QVERIFY(rig.takeEvents().isEmpty());

    QSignalSpy changes(&rig.store, &ConnectionSettingsProvider::changed);
    rig.store.setVpnProtocol(VPNProtocol::wireguard);
    QVERIFY(!rig.store.smartConnectEnabled());
    QCOMPARE(prefs().getBool(QStringLiteral("smart_connect_enabled")), false);
    QCOMPARE(rig.takeEvents(),
             QStringList{"ConnectionSettingChangedEvent(vpnProtocol: VPNProtocol.auto -> VPNProtocol.wireguard)"});

    // An equal value notifies and writes, but publishes nothing.
    prefs().remove(QStringLiteral("vpn_protocol"));
    rig.store.setVpnProtocol(VPNProtocol::wireguard);
    QCOMPARE(changes.size(), 2);
    QCOMPARE(prefs().getString(QStringLiteral("vpn_protocol")), QStringLiteral("WireGuard"));
    rig.store.setFipsEnabled(false);
    QVERIFY(rig.takeEvents().isEmpty());

    rig.store.setVlessTransport(brelmx::VlessTransport::http2);
    QVERIFY(m_log.contains(QStringLiteral("Transport HTTP/2 is not available yet")));
    rig.store.setKillSwitchEnabled(true);
    rig.store.setAutoConnectEnabled(true);
    rig.store.setSmartConnectEnabled(true);
    QCOMPARE(rig.store.vpnProtocol(), VPNProtocol::wireguard);
    QVERIFY(rig.takeEvents().isEmpty());  // these flags never restart a connection
    QCOMPARE(prefs().getBool(QStringLiteral("kill_switch")), true);
  }

  void fragmentRules() {
    Rig rig;
    rig.init();
    rig.store.setTlsFragmentMode(brelmx::TlsFragmentMode::moderate);
    QVERIFY(rig.store.tlsFragmentEnabled());
    QCOMPARE(prefs().getBool(QStringLiteral("tls_fragment_enabled")), true);
    QCOMPARE(prefs().getString(QStringLiteral("tls_fragment_mode")), QStringLiteral("moderate"));
    QCOMPARE(rig.takeEvents(), QStringList{"ConnectionSettingChangedEvent(tlsFragmentMode: TlsFragmentMode.off -> "
                                           "TlsFragmentMode.moderate)"});
    rig.store.setTlsFragmentMode(brelmx::TlsFragmentMode::off);
    QVERIFY(rig.store.tlsFragmentEnabled());

    using F = brelmx::FragmentConfig;
    using M = brelmx::TlsFragmentMode;
    rig.store.setVpnProtocol(VPNProtocol::vless);
    rig.store.setVlessTransport(brelmx::VlessTransport::cdnFronting);
    rig.store.setTlsFragmentMode(M::aggressive);
    rig.store.setTcpSplitEnabled(false);
    QCOMPARE(rig.store.effectiveFragmentConfig(), F::preset(M::off));
    rig.store.setVlessTransport(brelmx::VlessTransport::tcp);
    QCOMPARE(rig.store.effectiveFragmentConfig(), F::preset(M::aggressive).copyWith(std::nullopt, false));
    rig.store.setVpnProtocol(VPNProtocol::wireguard);
    rig.store.setWireguardTransport(brelmx::WireGuardTransport::arvanCdn);  // the regional variant does not count
    QVERIFY(!rig.store.isTlsFragmentDisabled());
    rig.store.setTlsFragmentMode(M::off);
    rig.store.setTcpSplitEnabled(true);
    QCOMPARE(rig.store.effectiveFragmentConfig(), F::preset(M::off).copyWith(std::nullopt, true));
    rig.store.setTlsFragmentEnabled(false);
    QCOMPARE(rig.store.effectiveFragmentConfig(), F::preset(M::off));
  }

  // The system's sources ask the ISP detector: a mainland-Chinese carrier behind a Hong Kong
  // address is a user in China, another carrier there is not. The geo-IP answers come from
  // the devserver standing in for the public services, which a signed-in user may be asked.
  void theIspDecidesForAddressesInFrontOfChina_data() {
    QTest::addColumn<QString>("isp");
    QTest::addColumn<QString>("as");
    QTest::addColumn<QString>("country");
    QTest::newRow("China Telecom behind HK") << "China Telecom" << "AS4134 Chinanet" << "CN";
    QTest::newRow("carrier named only by its AS number") << "Backbone Ltd" << "AS9808 Guangdong Mobile" << "CN";
    QTest::newRow("a Hong Kong carrier") << "HKT Limited" << "AS4760 HKT Limited" << "HK";
  }
  void theIspDecidesForAddressesInFrontOfChina() {
    QFETCH(QString, isp);
    QFETCH(QString, as);
    QFETCH(QString, country);
    brelmx::ThirdPartyLookups::instance().allow();
    brelmvpn::devtest::DevserverProcess geo(brelmvpn::devtest::DevserverProcess::Options{
        false, {"--geo-country", "HK", "--geo-isp", isp.toStdString(), "--geo-as", as.toStdString()}, {}});
    const QString origin = QStringLiteral("http://127.0.0.1:%1").arg(geo.port());
    brelmx::testing::FakeConnectivityMonitor monitor;
    brelmx::NetworkEndpoints endpoints;
    endpoints.traceOrigin = endpoints.countryIsoOrigin = endpoints.countryTextOrigin = endpoints.countryJsonOrigin = origin;
    brelmx::NetworkAnalyzer analyzer(monitor, endpoints);
    analyzer.setAddressLister([] { return QList<QHostAddress>{}; });
    brelmx::ISPDetector detector({brelmx::GeoIpSource{origin, brelmx::GeoIpSource::Form::ipApi}});
    brelmx::LocationSources sources = brelmx::LocationSources::system(detector);
    sources.timezoneId = [] { return std::optional<QString>(QStringLiteral("Asia/Hong_Kong")); };
    sources.localeName = [] { return QStringLiteral("en"); };
    ConnectionSettingsProvider store(analyzer, sources);
    brelmx::testing::Running<bool> run(brelmx::testing::asBool(store.init()));
    QVERIFY(run.wait());
    QCOMPARE(store.userCountryCode(), country);
  }

  // A SIM or ISP source that never answers holds the detection for its bound only (2 s, 3 s); the
  // other sources decide, and an answer that comes after the bound changes nothing.
  void silentSimAndIspEndWithinTheirBounds() {
    brelmx::SharedCompletion late;
    brelmx::testing::ManualClock clock;
    Rig rig(std::nullopt, clock);
    brelmx::LocationSources silent = Rig::sources(std::nullopt);
    silent.timezoneId = [] { return std::optional<QString>(QStringLiteral("Europe/Moscow")); };
    silent.simCountry = [&late]() -> QCoro::Task<std::optional<QString>> {
      co_await late.wait();
      co_return QStringLiteral("IR");
    };
    silent.isp = [&late]() -> QCoro::Task<std::optional<brelmx::LocationSources::Isp>> {
      co_await late.wait();
      co_return brelmx::LocationSources::Isp{QStringLiteral("China Telecom"), 4134};
    };
    ConnectionSettingsProvider store(rig.analyzer, silent, clock);
    brelmx::testing::Running<bool> run(brelmx::testing::asBool(store.init()));
    clock.advance(3s);
    QVERIFY(run.wait());
    QCOMPARE(store.userCountryCode(), QStringLiteral("RU"));
    late.complete();
    QCoreApplication::processEvents();
    QCOMPARE(store.userCountryCode(), QStringLiteral("RU"));
  }

  void mimicryByCountry() {
    Rig ir(QStringLiteral(" ir "));
    ir.init();
    QCOMPARE(ir.store.userCountryCode(), QStringLiteral("IR"));
    QCOMPARE(ir.store.effectiveMimicry(), MimicryProtocol::shaparak);
    QVERIFY(m_log.contains(
        QStringLiteral("Detected country code: IR (ip=null sim= IR  tz=Europe/Berlin isp=null asn=null)")));
    ir.store.setManualMimicry(MimicryProtocol::zoom);
    QCOMPARE(ir.takeEvents(), QStringList{"ConnectionSettingChangedEvent(mimicry: MimicryProtocol.shaparak -> "
                                          "MimicryProtocol.zoom)"});

    prefs().clear();
    Rig none;
    none.init();
    QCOMPARE(none.store.effectiveMimicry(), MimicryProtocol::teams);
    none.store.setManualMimicry(MimicryProtocol::teams);
    none.takeEvents();
    none.store.setMimicryMode(MimicryMode::auto_);
    QCOMPARE(none.takeEvents(), QStringList{"ConnectionSettingChangedEvent(mimicryMode: MimicryMode.manual -> "
                                            "MimicryMode.auto)"});

    prefs().clear();
    Rig ru(QStringLiteral("RU"));
    ru.init();
    ru.store.setManualMimicry(MimicryProtocol::zoom);
    ru.takeEvents();
    ru.store.setMimicryMode(MimicryMode::auto_);
    QCOMPARE(ru.takeEvents(), QStringList{"ConnectionSettingChangedEvent(mimicry: MimicryProtocol.zoom -> "
                                          "MimicryProtocol.yandex)"});
    ru.store.setMimicryMode(MimicryMode::auto_);
    QVERIFY(ru.takeEvents().isEmpty());
  }

  // A settings file that cannot be written: the value stays in memory and a line says why.
  void unwritableFileKeepsTheValue() {
    Rig rig;
    rig.init();
    QFile blocker(m_dir.filePath(QStringLiteral("not-a-dir")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    PreferencesStore::setInstance(std::make_unique<PreferencesStore>(blocker.fileName() + QStringLiteral("/prefs.json")));
    rig.store.setVpnProtocol(VPNProtocol::vless);
    rig.store.setIpv6Enabled(true);
    QCOMPARE(rig.store.vpnProtocol(), VPNProtocol::vless);
    QVERIFY(rig.store.ipv6Enabled());
    QCOMPARE(rig.takeEvents().size(), 2);
    const auto failed = [this](const char* prefix) {
      return std::any_of(m_log.begin(), m_log.end(), [prefix](const QString& l) { return l.startsWith(QLatin1String(prefix)); });
    };
    QVERIFY(failed("Error saving VPN protocol: "));
    QVERIFY(failed("Error saving IPv6 setting: "));
  }

  void presets() {
    Rig rig;
    rig.init();
    const auto& modes = brelmx::connectionModes();
    QCOMPARE(modes.size(), 13);
    const auto byId = [&modes](const char* id) {
      return *std::find_if(modes.begin(), modes.end(), [id](const brelmx::ConnectionMode& m) { return m.id == QLatin1String(id); });
    };
    rig.store.applyMode(byId("ssh_ws"));
    QCOMPARE(rig.store.sshTransport(), brelmx::SshTransport::osshWs);
    QCOMPARE(rig.store.vpnProtocol(), VPNProtocol::auto_);
    rig.store.applyMode(byId("wg_cdn"));
    rig.store.setVlessTransport(brelmx::VlessTransport::grpc);
    QVERIFY(rig.store.usesMode(byId("wg_cdn")));
    QVERIFY(!rig.store.usesMode(byId("wg_direct")));
    QVERIFY(!rig.store.usesMode(byId("vless_grpc")));
  }

  void connectivityChangeRechecksIPv6AfterASecond() {
    brelmx::testing::ManualClock clock;
    Rig rig(std::nullopt, clock);
    rig.init();
    int checks = 0;
    rig.analyzer.setAddressLister([&checks] {
      ++checks;
      return QList<QHostAddress>{};
    });
    rig.monitor.send({brelmx::ConnectivityResult::none});
    clock.advance(2s);
    QCOMPARE(checks, 0);
    rig.monitor.send({brelmx::ConnectivityResult::wifi});
    clock.advance(999ms);
    QCOMPARE(checks, 0);
    clock.advance(1ms);
    QTRY_COMPARE(checks, 1);
  }
};

BRELM_QTEST_GUILESS_MAIN(ConnectionSettingsTest)

#include "connection_settings_test.moc"

}  // namespace BRELM_TEST_FILE
