/*
 * Drives the home page's controller through taps, automatic connect, settings changes and the
 * Smart Connect sheet, with a fake engine, scripted HTTP answers and a hand-moved clock. A test
 * usually builds a Rig, scripts the server list, picks a server and settings, starts an action and
 * then compares the calls the fakes recorded. The controller's delays pass when the test advances
 * the clock, so limits such as 499 and 500 ms are checked exactly; work that goes through the
 * event loop is awaited with QTRY macros or short waits. The preferences store is shared by the
 * whole process and is cleared before each test function.
 */
#include "presentation/screens/home/home_controller.h"

#include <QTemporaryDir>
#include <QtTest>

#include "../servers/server_rig.h"
#include "core/services/preferences_store.h"
#include "fake_home_connection.h"
#include "manual_clock.h"
#include "core/smart_connect/region_config.h"
#include "presentation/providers/connection_settings_provider.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using brelmx::ConnectionState;
using brelmx::HomeController;
using brelmx::VPNProtocol;
using brelmx::testing::answer;
using brelmx::testing::asBool;
using brelmx::testing::Running;

class HomeControllerTest : public QObject {
  Q_OBJECT

  struct Rig {
    // Gives the best-server search an answer that names no server; tests that need a different one
    // script their own.
    Rig()
        : settings(servers.analyzer),
          home(std::make_unique<HomeController>(connection, servers.provider, settings, actions, clock)) {
      servers.http.script("/vpn/servers/recommended", {answer(200, "{}")});
    }
    // Takes a JSON array as text and wraps it in the reply the provider loads; the script has to
    // be in place before load() asks for it. Numeric ids come back as strings, so {"id": 3} is
    // later seen as "3".
    void show(const QByteArray& list) {
      servers.http.script("/servers", {answer(200, "{\"servers\": " + list + "}")});
      servers.load();
    }
    // Needs a non-empty list, so call show() first.
    void selectFirst() { servers.provider.selectServer(servers.provider.servers().first()); }
    // The page started over the one selected server "3", with the engine in `state`.
    void startOnServer3(ConnectionState state) {
      show(R"([{"id": 3}])");
      selectFirst();
      // Started before the state is set, so the controller is already running when changed()
      // arrives.
      home->start();
      connection.setState(state);
    }
    int requestsTo(const QByteArray& path) const { return servers.http.requestsTo(path).size(); }
    brelmx::testing::ServerRig servers;
    brelmx::ConnectionSettingsProvider settings;
    brelmx::testing::ManualClock clock;
    brelmx::testing::FakeHomeConnection connection;
    brelmx::testing::RecordingHomeActions actions;
    // Declared last: the controller is built from the members above, so they have to exist before
    // it and be destroyed after it. The unique_ptr lets a test destroy the page early.
    std::unique_ptr<HomeController> home;
  };

  QTemporaryDir m_dir;

 private slots:
  void init() {
    // QtTest runs init before each test function and each data row. The file in m_dir outlives a
    // single test, so a new store alone could read back earlier settings; clear() removes them.
    brelmx::PreferencesStore::setInstance(
        std::make_unique<brelmx::PreferencesStore>(m_dir.filePath(QStringLiteral("prefs.json"))));
    brelmx::PreferencesStore::instance().clear();
  }

  void emptyListLoadsThreeTimesHalfASecondApart() {
    Rig rig;
    rig.servers.http.script("/servers", {answer(200, R"({"servers": []})")});
    Running<bool> tap(asBool(rig.home->handleConnectionToggle()));
    // Loads 1 and 2 are each followed by one 500 ms pause: at 499 ms the request count has not
    // moved, at 500 ms the next load starts. The real 50 ms wait gives a request sent too early
    // time to show up.
    for (int load = 1; load <= 2; ++load) {
      QTRY_COMPARE(rig.requestsTo("/servers"), load);
      QTRY_COMPARE(rig.clock.activeTimers(), 1);
      rig.clock.advance(std::chrono::milliseconds(499));
      QTest::qWait(50);
      QCOMPARE(rig.requestsTo("/servers"), load);
      rig.clock.advance(std::chrono::milliseconds(1));
    }
    // The clock isn't moved again, so a pause after the third load would keep the tap from
    // finishing.
    QVERIFY(tap.wait());
    // The third load is the last: then the best-server search, and no pause after it.
    const auto& requests = rig.servers.http.requests();
    QVERIFY(requests.size() >= 4);
    for (int i = 0; i < 3; ++i) QVERIFY(requests[i].path.endsWith("/servers"));
    QVERIFY(requests[3].path.endsWith("/vpn/servers/recommended"));
    QCOMPARE(rig.actions.errors, QStringList{QStringLiteral("No servers available")});
    QVERIFY(rig.connection.calls.isEmpty());
  }

  void listThatArrivesOnTheSecondLoadStopsRetrying() {
    Rig rig;
    rig.servers.http.script("/servers", {answer(200, R"({"servers": []})"), answer(200, R"({"servers": [{"id": 4}]})")});
    // Server 9 isn't in the list, so the call can be told apart from one to server 4.
    rig.servers.http.script("/vpn/servers/recommended", {answer(200, R"({"id": 9, "country_code": "DE"})")});
    // A fixed protocol makes the tap use connect(); automatic would go to smartConnect().
    rig.settings.setVpnProtocol(VPNProtocol::wireguard);
    Running<bool> tap(asBool(rig.home->handleConnectionToggle()));
    QTRY_COMPARE(rig.clock.activeTimers(), 1);
    rig.clock.advance(std::chrono::milliseconds(500));
    QVERIFY(tap.wait());
    QCOMPARE(rig.requestsTo("/servers"), 2);
    // No selection: the best server serves this connect only.
    QCOMPARE(rig.connection.calls, QStringList{QStringLiteral("connect 9")});
    QVERIFY(!rig.servers.provider.selectedServer());
  }

  void pageLeftDuringTheLoadsEndsSilently() {
    auto rig = std::make_unique<Rig>();
    rig->servers.http.script("/servers", {answer(200, R"({"servers": []})")});
    Running<bool> tap(asBool(rig->home->handleConnectionToggle()));
    QTRY_COMPARE(rig->clock.activeTimers(), 1);
    // The page goes away while the tap waits; the pause still runs out.
    rig->home.reset();
    rig->clock.advance(std::chrono::milliseconds(500));
    // The waiting coroutine still has to finish although its controller is gone, without a second
    // load or an error message.
    QVERIFY(tap.wait());
    QTest::qWait(50);
    QCOMPARE(rig->requestsTo("/servers"), 1);
    QVERIFY(rig->actions.errors.isEmpty());
  }

  void missingTokenStopsBeforeTheEngine() {
    Rig rig;
    rig.show(R"([{"id": 1}])");
    rig.selectFirst();
    // An empty token, not an absent one: it has to count as missing too.
    rig.actions.token = QString();
    Running<bool> tap(asBool(rig.home->handleConnectionToggle()));
    QVERIFY(tap.wait());
    QCOMPARE(rig.actions.errors, QStringList{QStringLiteral("Authentication required")});
    QVERIFY(rig.connection.calls.isEmpty());
  }

  void wireGuardTapGetsTheExactArguments() {
    Rig rig;
    rig.show(R"([{"id": 1}, {"id": 2}])");
    // The second entry is picked, so falling back to the first would show as "connect 1".
    rig.servers.provider.selectServer(rig.servers.provider.servers().at(1));
    rig.settings.setVpnProtocol(VPNProtocol::wireguard);
    rig.settings.setWireguardTransport(brelmx::WireGuardTransport::cdnFronting);
    rig.settings.setSshTransport(brelmx::SshTransport::osshWs);
    rig.settings.setFipsEnabled(true);
    rig.settings.setIpv6Enabled(false);
    Running<bool> tap(asBool(rig.home->handleConnectionToggle()));
    QVERIFY(tap.wait());
    QCOMPARE(rig.connection.calls, QStringList{QStringLiteral("connect 2")});
    const auto& r = *rig.connection.lastConnect;
    QCOMPARE(r.protocol, VPNProtocol::wireguard);
    QCOMPARE(r.wireguardTransport, brelmx::WireGuardTransport::cdnFronting);
    // Transports are passed for the other protocols too, although WireGuard is the one in use
    // here.
    QCOMPARE(r.sshTransport, brelmx::SshTransport::osshWs);
    QCOMPARE(r.vlessTransport, rig.settings.vlessTransport());
    QCOMPARE(r.brelmconnectTransport, rig.settings.brelmconnectTransport());
    QVERIFY(r.fipsEnabled);
    QVERIFY(!r.ipv6Enabled);
    // Automatic mimicry without a detected one: the selected profile.
    QCOMPARE(r.mimicry, std::optional(rig.settings.selectedMimicry()));
    QVERIFY(r.fragmentConfig.has_value());
    QVERIFY(!r.useBridge);
    QVERIFY(!r.bridgeServer);
    QVERIFY(rig.actions.errors.isEmpty());
  }

  void automaticProtocolGoesToSmartConnect_data() {
    QTest::addColumn<bool>("manualMimicry");
    QTest::addColumn<QString>("call");
    QTest::newRow("auto mimicry") << false << "smart 1 country=none preferred=none user=u-7 fragment=yes";
    // The fake writes the enum as a number, so %1 is filled in by the test; the row without %1
    // comes out of arg() unchanged.
    QTest::newRow("manual mimicry") << true << "smart 1 country=none preferred=%1 user=u-7 fragment=yes";
  }
  void automaticProtocolGoesToSmartConnect() {
    QFETCH(bool, manualMimicry);
    QFETCH(QString, call);
    Rig rig;
    rig.show(R"([{"id": 1}])");
    rig.selectFirst();
    rig.settings.setVpnProtocol(VPNProtocol::auto_);
    if (manualMimicry) rig.settings.setManualMimicry(brelmx::MimicryProtocol::zoom);
    Running<bool> tap(asBool(rig.home->handleConnectionToggle()));
    QVERIFY(tap.wait());
    QCOMPARE(rig.connection.calls, QStringList{call.arg(static_cast<int>(brelmx::MimicryProtocol::zoom))});
  }

  void engineFailureShowsItsText() {
    Rig rig;
    rig.show(R"([{"id": 1}])");
    rig.selectFirst();
    rig.settings.setVpnProtocol(VPNProtocol::vless);
    // The fake's connect() throws this text; the page is expected to put "Connection failed: " in
    // front of it.
    rig.connection.failWith = QStringLiteral("handshake refused");
    Running<bool> tap(asBool(rig.home->handleConnectionToggle()));
    QVERIFY(tap.wait());
    QCOMPARE(rig.actions.errors, QStringList{QStringLiteral("Connection failed: handshake refused")});
  }

  void switchCallbackByState_data() {
    QTest::addColumn<ConnectionState>("state");
    QTest::addColumn<QString>("call");
    QTest::newRow("connected") << ConnectionState::connected << "disconnect";
    QTest::newRow("connecting") << ConnectionState::connecting << "disconnect";
    QTest::newRow("reconnecting") << ConnectionState::reconnecting << "disconnect";
    QTest::newRow("error") << ConnectionState::error << "disconnect";
    QTest::newRow("disconnected") << ConnectionState::disconnected << "connect 1";
  }
  // Connected gives canDisconnect() true, hence toggle(false) and a disconnect; disconnected gives
  // toggle(true) and "connect 1".
  void switchCallbackByState() {
    QFETCH(ConnectionState, state);
    QFETCH(QString, call);
    Rig rig;
    rig.show(R"([{"id": 1}])");
    rig.selectFirst();
    rig.settings.setVpnProtocol(VPNProtocol::wireguard);
    rig.connection.setState(state);
    // The switch asks for a connect exactly when the engine cannot be disconnected.
    rig.home->toggle(!rig.connection.canDisconnect());
    QTRY_COMPARE(rig.connection.calls, QStringList{call});
  }

  void autoConnectAlwaysTakesSmartConnect() {
    Rig rig;
    rig.show(R"([{"id": 1}])");
    rig.selectFirst();
    // A fixed protocol is set on purpose: automatic connect has to ignore it and call
    // smartConnect().
    rig.settings.setVpnProtocol(VPNProtocol::wireguard);
    rig.settings.setAutoConnectEnabled(true);
    Running<bool> run(asBool(rig.home->checkAutoConnect()));
    QTRY_COMPARE(rig.connection.calls, QStringList{QStringLiteral("sync")});
    // After the sync comes a 500 ms pause: at 499 ms sync is still the only call, one millisecond
    // later the connect follows.
    rig.clock.advance(std::chrono::milliseconds(499));
    QCOMPARE(rig.connection.calls.size(), 1);
    rig.clock.advance(std::chrono::milliseconds(1));
    QVERIFY(run.wait());
    // Fragmentation is off here, while a tap with the automatic protocol sends fragment=yes.
    QCOMPARE(rig.connection.calls.last(), QStringLiteral("smart 1 country=none preferred=none user=u-7 fragment=no"));
    // Considered once per page.
    Running<bool> again(asBool(rig.home->checkAutoConnect()));
    QVERIFY(again.wait());
    QCOMPARE(rig.connection.calls.size(), 2);
  }

  void autoConnectSkips_data() {
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<ConnectionState>("state");
    QTest::addColumn<bool>("token");
    QTest::addColumn<QStringList>("calls");
    // Switched off, not even the sync runs; in the other rows the sync comes first and the state
    // or the token stops the rest.
    QTest::newRow("disabled") << false << ConnectionState::disconnected << true << QStringList{};
    QTest::newRow("already up") << true << ConnectionState::connected << true << QStringList{"sync"};
    QTest::newRow("coming up") << true << ConnectionState::reconnecting << true << QStringList{"sync"};
    QTest::newRow("signed out") << true << ConnectionState::disconnected << false << QStringList{"sync"};
  }
  void autoConnectSkips() {
    QFETCH(bool, enabled);
    QFETCH(ConnectionState, state);
    QFETCH(bool, token);
    QFETCH(QStringList, calls);
    Rig rig;
    rig.show(R"([{"id": 1}])");
    rig.settings.setAutoConnectEnabled(enabled);
    rig.connection.setState(state);
    if (!token) rig.actions.token.reset();
    Running<bool> run(asBool(rig.home->checkAutoConnect()));
    QVERIFY(run.wait());
    QCOMPARE(rig.connection.calls, calls);
    // No timer was left running, so nothing is waiting to connect when the clock moves on.
    QCOMPARE(rig.clock.activeTimers(), 0);
  }

  void autoConnectChoosesAndKeepsTheBestServer() {
    Rig rig;
    rig.show(R"([{"id": 1, "country_code": "IR"}, {"id": 2, "country_code": "NL"}])");
    // The search request fails with 500, so a server has to be chosen from the loaded list.
    rig.servers.http.script("/vpn/servers/recommended", {answer(500, "{}")});
    rig.settings.setAutoConnectEnabled(true);
    Running<bool> run(asBool(rig.home->checkAutoConnect()));
    QTRY_COMPARE(rig.clock.activeTimers(), 1);
    rig.clock.advance(std::chrono::milliseconds(500));
    QVERIFY(run.wait());
    QVERIFY(rig.servers.provider.selectedServer().has_value());
    // Either server would pass: the test compares the first two words of the last call, such as
    // "smart 2", with the selection. Unlike after a tap, the choice stays selected.
    QCOMPARE(rig.connection.calls.last().section(' ', 0, 1), "smart " + rig.servers.provider.selectedServer()->id);
  }

  void burstOfSettingsChangesGivesOneReconnect_data() {
    QTest::addColumn<ConnectionState>("state");
    QTest::addColumn<int>("reconnects");
    QTest::newRow("connected") << ConnectionState::connected << 1;
    QTest::newRow("error") << ConnectionState::error << 1;
    QTest::newRow("disconnected") << ConnectionState::disconnected << 0;
    QTest::newRow("disconnecting") << ConnectionState::disconnecting << 0;
    QTest::newRow("reconnecting") << ConnectionState::reconnecting << 0;
  }
  void burstOfSettingsChangesGivesOneReconnect() {
    QFETCH(ConnectionState, state);
    QFETCH(int, reconnects);
    Rig rig;
    rig.startOnServer3(state);
    // Changes land at 0, 200 and 350 ms, and each restarts a 400 ms wait, so the check falls at
    // 750 ms. At 749 ms nothing may have happened; a wait that was not restarted would have fired
    // at 400 or 600 ms.
    rig.settings.setFipsEnabled(true);
    // Gives the event loop a turn, so work the change has queued runs before the clock moves.
    QTest::qWait(0);
    rig.clock.advance(std::chrono::milliseconds(200));
    rig.settings.setVpnProtocol(VPNProtocol::vless);
    QTest::qWait(0);
    rig.clock.advance(std::chrono::milliseconds(150));
    rig.settings.setIpv6Enabled(true);
    QTest::qWait(0);
    rig.clock.advance(std::chrono::milliseconds(399));
    QCOMPARE(rig.connection.calls.count(QStringLiteral("reconnect 3")), 0);
    rig.clock.advance(std::chrono::milliseconds(1));
    QCOMPARE(rig.connection.calls.count(QStringLiteral("reconnect 3")), reconnects);
    if (reconnects) {
      // The single reconnect carries all three changes, not just the last one.
      QCOMPARE(rig.connection.lastConnect->protocol, VPNProtocol::vless);
      QVERIFY(rig.connection.lastConnect->fipsEnabled);
      QVERIFY(rig.connection.lastConnect->ipv6Enabled);
    }
  }

  // The reconnect after a change redoes only a connection that predates it, and never a
  // connect in progress: that one is waited for. The protocol is set at 0 ms; a tap may follow
  // at 100 ms, the check runs at 400 ms and, while a connect runs, again at 800 ms.
  void settingsChangeReconnectsOnlyAnOlderConnection_data() {
    QTest::addColumn<ConnectionState>("atChange");
    QTest::addColumn<bool>("tap");
    QTest::addColumn<ConnectionState>("atFirstCheck");
    QTest::addColumn<ConnectionState>("atSecondCheck");
    // Both counts run from the start of the test, so 1 and 1 means one reconnect at 400 ms and no
    // second at 800 ms.
    QTest::addColumn<int>("reconnectsFirst");
    QTest::addColumn<int>("reconnectsSecond");
    using S = ConnectionState;
    QTest::newRow("connected") << S::connected << false << S::connected << S::connected << 1 << 1;
    QTest::newRow("failed attempt") << S::error << false << S::error << S::error << 1 << 1;
    // The tap's connect starts after the change and already uses the new protocol, so nothing has
    // to be redone even once it is up.
    QTest::newRow("then a tap, still connecting") << S::disconnected << true << S::connecting << S::connecting << 0 << 0;
    QTest::newRow("then a tap, connected at once") << S::disconnected << true << S::connected << S::connected << 0 << 0;
    // This connect began before the change: the check at 400 ms leaves it alone, and the one at
    // 800 ms redoes it if it came up or failed; a connect that ended in disconnected leaves
    // nothing to redo.
    QTest::newRow("during a connect that comes up") << S::connecting << false << S::connecting << S::connected << 0 << 1;
    QTest::newRow("during a connect that fails") << S::connecting << false << S::connecting << S::error << 0 << 1;
    QTest::newRow("during a connect that ends") << S::connecting << false << S::connecting << S::disconnected << 0 << 0;
  }
  void settingsChangeReconnectsOnlyAnOlderConnection() {
    QFETCH(ConnectionState, atChange);
    QFETCH(bool, tap);
    QFETCH(ConnectionState, atFirstCheck);
    QFETCH(ConnectionState, atSecondCheck);
    QFETCH(int, reconnectsFirst);
    QFETCH(int, reconnectsSecond);
    Rig rig;
    rig.startOnServer3(atChange);
    rig.settings.setVpnProtocol(VPNProtocol::vless);
    QTest::qWait(0);
    rig.clock.advance(std::chrono::milliseconds(100));
    if (tap) {
      Running<bool> toggled(asBool(rig.home->handleConnectionToggle()));
      QVERIFY(toggled.wait());
      QCOMPARE(rig.connection.calls.count(QStringLiteral("connect 3")), 1);
    }
    rig.connection.setState(atFirstCheck);
    // 100 ms have passed already, so this step reaches the 400 ms check and the next one the 800
    // ms check.
    rig.clock.advance(std::chrono::milliseconds(300));
    QCOMPARE(rig.connection.calls.count(QStringLiteral("reconnect 3")), reconnectsFirst);
    rig.connection.setState(atSecondCheck);
    rig.clock.advance(std::chrono::milliseconds(400));
    QCOMPARE(rig.connection.calls.count(QStringLiteral("reconnect 3")), reconnectsSecond);
    if (reconnectsSecond) QCOMPARE(rig.connection.lastConnect->protocol, VPNProtocol::vless);
  }

  // The account's state is read and the ads get the page's hand-over once, in that order, when
  // the page starts; only a return to the front refreshes the ads' state, other changes of the
  // window do nothing.
  void adsHandOverAndResume() {
    Rig rig;
    // The page has not been started yet: the refresh does not depend on start().
    rig.home->applicationStateChanged(Qt::ApplicationActive);
    QCOMPARE(rig.actions.partCalls, QStringList{QStringLiteral("refresh")});
    rig.actions.partCalls.clear();
    rig.show(R"([{"id": 3}])");
    rig.home->start();
    rig.home->start();
    // The extra parentheses keep the preprocessor from splitting the braced list at its comma.
    QCOMPARE(rig.actions.partCalls, (QStringList{QStringLiteral("accountState"), QStringLiteral("handOver")}));
    for (const auto state : {Qt::ApplicationInactive, Qt::ApplicationHidden, Qt::ApplicationSuspended}) {
      rig.home->applicationStateChanged(state);
    }
    QCOMPARE(rig.actions.partCalls.size(), 2);
    rig.home->applicationStateChanged(Qt::ApplicationActive);
    QCOMPARE(rig.actions.partCalls,
             (QStringList{QStringLiteral("accountState"), QStringLiteral("handOver"), QStringLiteral("refresh")}));
  }

  void modeControl() {
    Rig rig;
    rig.settings.setVpnProtocol(VPNProtocol::vless);
    rig.home->chooseManual();
    // A manual protocol already in place is kept, and the settings page opens.
    QCOMPARE(rig.settings.vpnProtocol(), VPNProtocol::vless);
    QCOMPARE(rig.actions.routes, QStringList{QStringLiteral("/connection-settings")});
    rig.home->chooseSmartConnect();
    QCOMPARE(rig.settings.vpnProtocol(), VPNProtocol::auto_);
    // From automatic: the region's primary protocol (the default region's when no country is known).
    const VPNProtocol primary = brelmx::RegionConfig::forCountry(std::nullopt).primaryProtocol;
    rig.home->chooseManual();
    // If the region's primary protocol is itself automatic, WireGuard is expected, since choosing
    // manual must leave automatic mode.
    QCOMPARE(rig.settings.vpnProtocol(), primary == VPNProtocol::auto_ ? VPNProtocol::wireguard : primary);
    // chooseSmartConnect() opened no page: the two routes come from the two manual choices.
    QCOMPARE(rig.actions.routes.size(), 2);
  }

  void cardsFollowTheEngine() {
    Rig rig;
    rig.show(R"([{"id": 1, "country_code": "DE", "location": "Frankfurt"}, {"id": 2, "country": "NL"}])");
    rig.servers.provider.selectServer(rig.servers.provider.servers().at(1));
    // Without a country code the card names the country field.
    QCOMPARE(rig.home->serverCard().country, QStringLiteral("Netherlands"));
    QVERIFY(!rig.home->serverCard().connected);
    QCOMPARE(rig.home->headerLocation(), QStringLiteral("Tap the switch to connect"));
    // Connected: the engine's server, whatever is selected.
    rig.connection.current = rig.servers.provider.servers().at(0);
    // 61 seconds before the rig's own clock, which gives "1m 1s" below without depending on real
    // time.
    rig.connection.since = rig.clock.now().addSecs(-61);
    rig.connection.setState(ConnectionState::connected);
    const brelmx::HomeServerSummary card = rig.home->serverCard();
    QCOMPARE(card.country, QStringLiteral("Germany"));
    QCOMPARE(card.location, QStringLiteral("Frankfurt"));
    QVERIFY(card.connected);
    QCOMPARE(rig.home->headerLocation(), QStringLiteral("Germany, Frankfurt"));
    QVERIFY(rig.home->showDuration());
    QCOMPARE(rig.home->durationText(), QStringLiteral("1m 1s"));
    QVERIFY(!rig.home->noInternet());
    QCOMPARE(rig.home->statusText(), QStringLiteral("Protected"));
    // Set without a signal: the controller is expected to read the engine's current value when
    // asked instead of keeping a copy.
    rig.connection.verification = brelmx::VerificationStatus::failed;
    QVERIFY(rig.home->noInternet());
    // Up on the native side but carrying nothing: not called protected.
    QCOMPARE(rig.home->statusText(), QStringLiteral("No Internet"));
    QCOMPARE(rig.home->statusRole(), QStringLiteral("danger"));
    rig.connection.setState(ConnectionState::disconnecting);
    // The verification still says failed, but it no longer counts once the state has left
    // connected.
    QVERIFY(!rig.home->noInternet());
  }

  // With the kill switch on the service keeps blocking after a disconnect: the page says so,
  // while no tunnel is up, until the switch is turned off. Before the first tunnel the service
  // holds nothing, so nothing is said.
  void theKillSwitchBlockingWhileDisconnectedIsShown() {
    Rig rig;
    rig.settings.setKillSwitchEnabled(true);
    rig.startOnServer3(ConnectionState::disconnected);
    QVERIFY(!rig.home->killSwitchBlocking());
    const std::pair<ConnectionState, bool> states[] = {
        {ConnectionState::connecting, false},  {ConnectionState::connected, false},
        {ConnectionState::disconnecting, false}, {ConnectionState::disconnected, true},
        {ConnectionState::error, true},        {ConnectionState::reconnecting, false}};
    // The order matters: one controller goes through the list, and passing connected is what makes
    // the later disconnected and error entries block, unlike the disconnected start above.
    for (const auto& [state, blocking] : states) {
      rig.connection.setState(state);
      QVERIFY2(rig.home->killSwitchBlocking() == blocking, qPrintable(QString::number(static_cast<int>(state))));
    }
    // The list ends in reconnecting, where nothing is shown, so blocking is restored before the
    // switch is turned off.
    rig.connection.setState(ConnectionState::disconnected);
    QVERIFY(rig.home->killSwitchBlocking());
    rig.settings.setKillSwitchEnabled(false);
    QVERIFY(!rig.home->killSwitchBlocking());
  }

  void firstConnectionEndsThePulseForGood() {
    {
      // The inner scope destroys the first page before the second is built. Both run in one test
      // function, so init() does not clear the preferences between them and the second page has to
      // find the first connection remembered.
      Rig rig;
      QVERIFY(rig.home->showPulse());
      rig.connection.setState(ConnectionState::connecting);
      QVERIFY(!rig.home->showPulse());
      rig.connection.setState(ConnectionState::connected);
      rig.connection.setState(ConnectionState::disconnected);
      QVERIFY(!rig.home->showPulse());
    }
    Rig again;
    QVERIFY(!again.home->showPulse());
  }

  void smartConnectSheet() {
    Rig rig;
    rig.home->start();
    QSignalSpy sheet(rig.home.get(), &HomeController::sheetChanged);
    // Connecting without a Smart Connect status: no sheet.
    rig.connection.setState(ConnectionState::connecting);
    QVERIFY(!rig.home->isSmartConnectSheetShowing());
    QVERIFY(!rig.home->smartConnectCard());
    rig.connection.status = brelmx::SmartConnectStatus::initial();
    // Same state as before, announced again so the controller sees the new status.
    rig.connection.setState(ConnectionState::connecting);
    QVERIFY(rig.home->isSmartConnectSheetShowing());
    // The sheet's card follows the engine's status.
    QPointer<brelmx::SmartConnectProgressModel> card = rig.home->smartConnectCard();
    QVERIFY(card);
    QCOMPARE(card->message(), QStringLiteral("Preparing connection..."));
    rig.connection.status->progress = 0.5;
    rig.connection.setState(ConnectionState::reconnecting);
    QCOMPARE(card->percentText(), QStringLiteral("50%"));
    // Opening the sheet gave the one signal; progress within it gives none.
    QCOMPARE(sheet.size(), 1);
    // Connected: closes after the frame; a later connecting phase opens it again with a new card.
    rig.connection.setState(ConnectionState::connected);
    QVERIFY(rig.home->isSmartConnectSheetShowing());
    // The sheet closes and the old card is deleted through the event loop, so both are polled for.
    QTRY_VERIFY(!rig.home->isSmartConnectSheetShowing());
    QVERIFY(!rig.home->smartConnectCard());
    QTRY_VERIFY(!card);
    rig.connection.setState(ConnectionState::connecting);
    QVERIFY(rig.home->isSmartConnectSheetShowing());
    // The status still holds progress 0.5, yet the new card starts from an empty bar.
    QCOMPARE(rig.home->smartConnectCard()->barTo(), 0.0);
    // A failed run stays open until the user acts; retry only then.
    rig.connection.setState(ConnectionState::error);
    QVERIFY(rig.home->isSmartConnectSheetShowing());
    // The state is error, but the status is not a failed one, so retry has to do nothing; the 20
    // ms wait lets a wrong call appear.
    rig.home->retrySmartConnect();
    QTest::qWait(20);
    QVERIFY(rig.connection.calls.isEmpty());
    rig.connection.status = brelmx::SmartConnectStatus::failed(QStringLiteral("all attempts failed"), 3);
    rig.connection.setState(ConnectionState::error);
    QVERIFY(rig.home->smartConnectCard()->showRetry());
    // The card's Dismiss disconnects and closes the sheet.
    rig.home->smartConnectCard()->dismiss();
    QCOMPARE(rig.connection.calls, QStringList{QStringLiteral("disconnect")});
    QVERIFY(!rig.home->isSmartConnectSheetShowing());
  }
};

BRELM_QTEST_MAIN(HomeControllerTest)

#include "home_controller_test.moc"

}  // namespace BRELM_TEST_FILE
