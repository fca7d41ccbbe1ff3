/*
 * Drives the tray menu's actions by item id or by calling their handlers, then checks which
 * connects, disconnects, exits, stored settings, menu rebuilds and log lines come out. A rig owns
 * the parts and lends them to the actions as pointers and callbacks, so a test changes an input on
 * the rig and reads the effect there. The quit callback writes into the same call list as the fake
 * connection, which makes the order of disconnect and exit checkable. Clicks return before their
 * work is done and are polled for; handlers run to their end can be checked at once.
 */
#include "presentation/tray/tray_actions.h"

#include <QtTest>

#include "../home/fake_home_connection.h"
#include "../servers/bridge_rig.h"
#include "../servers/server_rig.h"
#include "../shell/log_capture.h"
#include "../shell/preferences_fixture.h"
#include "manual_clock.h"
#include "presentation/providers/connection_settings_provider.h"
#include "presentation/screens/settings/connection_settings/kill_switch_toggle.h"
#include "presentation/screens/settings/connection_settings/service_kill_switch.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using brelmx::ConnectionState;
using brelmx::TrayActions;
using brelmx::VPNProtocol;
using brelmx::testing::answer;


namespace {

// The service's firewall: agrees or refuses, and counts the asks.
class ScriptedKillSwitch final : public brelmx::ServiceKillSwitch {
 public:
  // The ask is noted before the answer is given, so a refused switch still shows up in the list.
  QCoro::Task<bool> setKillSwitch(bool enabled) override {
    asked << enabled;
    co_return agrees;
  }
  bool agrees = true;
  QList<bool> asked;
};

}  // namespace

// The tray menu's clicks over the real server list (scripted backend), the real settings store
// and a scripted engine; time is the test's.
class TrayActionsTest : public QObject {
  Q_OBJECT

  struct Rig {
    // The actions keep pointers to the rig's members and lambdas that capture this, so a rig has
    // to stay where it was built: a copy or move would leave them pointing at the old object.
    Rig()
        : settings(servers.analyzer),
          killSwitch(service, settings),
          actions(brelmx::TrayActionParts{&connection, &servers.provider, &settings, &bridges.provider, &killSwitch,
                                          // A copy: the task would move a member it is handed.
                                          [this]() -> QCoro::Task<std::optional<QString>> {
                                            // Read at each call, so a test can sign out after the
                                            // rig is built by resetting the token.
                                            std::optional<QString> stored = token;
                                            co_return stored;
                                          },
                                          [this] {
                                            // Throws before counting, so the counter holds
                                            // successful shows and a failure reaches the caller as
                                            // an exception.
                                            if (windowFails) throw std::runtime_error("no display");
                                            ++windowShown;
                                          },
                                          [this](int code) { connection.calls << QStringLiteral("exit %1").arg(code); }, [this] { ++rebuilds; }, &clock}) {
      // An answer that names no server, so a test that wants a recommendation scripts this path
      // itself.
      servers.http.script("/vpn/servers/recommended", {answer(200, "{}")});
    }
    // Takes the bare JSON array and wraps it: [{"id": 1}] is served as {"servers": [{"id": 1}]}.
    // The list is loaded on return, and callers take its first entry straight away.
    void show(const QByteArray& list) {
      servers.http.script("/servers", {answer(200, "{\"servers\": " + list + "}")});
      servers.load();
    }
    // The server is set before the state, so whatever reacts to the change to connected already
    // finds it.
    void connectedTo(const QString& id) {
      connection.current = brelmx::BrelmXServer{};
      connection.current->id = id;
      connection.setState(ConnectionState::connected);
    }
    // Members are built in this order and destroyed in reverse: the preferences are in place
    // before the settings are built, and outlive them.
    brelmx::testing::PreferencesFixture preferences;
    brelmx::testing::ServerRig servers;
    brelmx::ConnectionSettingsProvider settings;
    brelmx::testing::BridgeRig bridges;
    ScriptedKillSwitch service;
    brelmx::KillSwitchToggle killSwitch;
    brelmx::testing::ManualClock clock;
    brelmx::testing::FakeHomeConnection connection;
    std::optional<QString> token = QStringLiteral("access");
    bool windowFails = false;
    int windowShown = 0;
    int rebuilds = 0;
    // Last on purpose: everything it points to is built before it and destroyed after it.
    TrayActions actions;
  };

 private slots:
  void connectWithoutSelectionLoadsPicksAndSelectsTheBestServer() {
    Rig rig;
    // Server 4 comes first in the list and 9 is the recommended one, so a connect to 9 shows that
    // the recommendation decides, not the list order. The numeric ids are compared as strings
    // later on.
    rig.servers.http.script("/servers", {answer(200, R"({"servers": [{"id": 4}, {"id": 9}]})")});
    rig.servers.http.script("/vpn/servers/recommended", {answer(200, R"({"id": 9, "country_code": "DE"})")});
    rig.settings.setVpnProtocol(VPNProtocol::wireguard);
    rig.settings.setWireguardTransport(brelmx::WireGuardTransport::cdnFronting);
    rig.actions.onTrayMenuItemClick(QStringLiteral("connect"));
    QTRY_COMPARE(rig.connection.calls, QStringList{QStringLiteral("connect 9")});
    QCOMPARE(rig.servers.http.requestsTo("/servers").size(), 1);
    QVERIFY(rig.servers.provider.selectedServer());
    QCOMPARE(rig.servers.provider.selectedServer()->id, QStringLiteral("9"));
    // Safe to dereference because the polled comparison above leaves the test unless a connect was
    // recorded.
    const auto& request = *rig.connection.lastConnect;
    QCOMPARE(request.protocol, VPNProtocol::wireguard);
    QCOMPARE(request.wireguardTransport, brelmx::WireGuardTransport::cdnFronting);
    // Bridges off: the connect goes straight.
    QCOMPARE(request.useBridge, std::optional<bool>(false));
    QVERIFY(!request.bridgeServer);
  }

  // Also after a restart, when no screen has loaded the bridges yet: the tray reads the mode
  // stored on the backend, as the home connect does, and only once.
  void connectGoesThroughTheChosenBridgeWhenBridgesAreOn_data() {
    QTest::addColumn<bool>("loadedByAScreen");
    QTest::newRow("loaded by the bridge screen") << true;
    QTest::newRow("not loaded since the start") << false;
  }
  void connectGoesThroughTheChosenBridgeWhenBridgesAreOn() {
    QFETCH(bool, loadedByAScreen);
    Rig rig;
    rig.bridges.script(brelmx::testing::bridgeSettings(true, false, "b1"), brelmx::testing::kTwoBridges);
    // In the other row nothing has fetched the bridges yet, so the connect below has to do it
    // itself.
    if (loadedByAScreen) rig.bridges.load();
    rig.show(R"([{"id": 1}])");
    rig.servers.provider.selectServer(rig.servers.provider.servers().first());
    brelmx::testing::runToEnd(rig.actions.handleConnect());
    QCOMPARE(rig.connection.calls, QStringList{QStringLiteral("connect 1")});
    QCOMPARE(rig.connection.lastConnect->useBridge, std::optional<bool>(true));
    QVERIFY(rig.connection.lastConnect->bridgeServer);
    QCOMPARE(rig.connection.lastConnect->bridgeServer->id, QStringLiteral("b1"));

    // A connected state would refuse the next connect, so it is put back first. The settings
    // request count then stays at 1 in both rows: fetched once by the screen or by the first
    // connect, and not again by the second.
    rig.connection.setState(ConnectionState::disconnected);
    brelmx::testing::runToEnd(rig.actions.handleConnect());
    QCOMPARE(rig.connection.calls.size(), 2);
    QCOMPARE(rig.bridges.http.requestsTo("/bridges/settings").size(), 1);
  }

  void connectIsRefusedWhenItCannotOrNeedNot_data() {
    QTest::addColumn<ConnectionState>("state");
    QTest::addColumn<bool>("signedIn");
    QTest::addColumn<QStringList>("calls");
    QTest::newRow("signed out") << ConnectionState::disconnected << false << QStringList{};
    QTest::newRow("connecting") << ConnectionState::connecting << true << QStringList{};
    QTest::newRow("connected") << ConnectionState::connected << true << QStringList{};
    // Reconnecting counts as not connected: the item starts a connect.
    QTest::newRow("reconnecting") << ConnectionState::reconnecting << true << QStringList{"connect 1"};
  }
  // A server is selected in every row, so an empty call list comes from the state or the missing
  // token and not from having nothing to connect to.
  void connectIsRefusedWhenItCannotOrNeedNot() {
    QFETCH(ConnectionState, state);
    QFETCH(bool, signedIn);
    QFETCH(QStringList, calls);
    Rig rig;
    rig.show(R"([{"id": 1}])");
    rig.servers.provider.selectServer(rig.servers.provider.servers().first());
    if (!signedIn) rig.token.reset();
    rig.connection.setState(state);
    brelmx::testing::runToEnd(rig.actions.handleConnect());
    QCOMPARE(rig.connection.calls, calls);
  }

  void protocolChangeWhileConnectedReconnectsAfterThePause() {
    Rig rig;
    rig.connectedTo(QStringLiteral("7"));
    rig.actions.onTrayMenuItemClick(QStringLiteral("proto:wg_cdn"));
    QCOMPARE(rig.settings.vpnProtocol(), VPNProtocol::wireguard);
    QCOMPARE(rig.settings.wireguardTransport(), brelmx::WireGuardTransport::cdnFronting);
    // The running timer shows that the disconnect is done and the pause has begun. Advancing the
    // clock earlier would move time before there is a timer to expire.
    QTRY_COMPARE(rig.clock.activeTimers(), 1);
    QCOMPARE(rig.connection.calls, QStringList{QStringLiteral("disconnect")});
    // 799 ms leaves the pause one millisecond short; the 1 ms step further down completes 800.
    rig.clock.advance(std::chrono::milliseconds(799));
    // Lets the event loop run in real time, so a reconnect that came too early would appear in the
    // calls.
    QTest::qWait(50);
    QCOMPARE(rig.connection.calls.size(), 1);
    QCOMPARE(rig.rebuilds, 0);
    rig.clock.advance(std::chrono::milliseconds(1));
    QTRY_COMPARE(rig.rebuilds, 1);
    // No server list was loaded here, so the 7 comes from the server the connection held before
    // the disconnect.
    QCOMPARE(rig.connection.calls, (QStringList{QStringLiteral("disconnect"), QStringLiteral("connect 7")}));
    QCOMPARE(rig.connection.lastConnect->protocol, VPNProtocol::wireguard);
    QCOMPARE(rig.connection.lastConnect->wireguardTransport, brelmx::WireGuardTransport::cdnFronting);
  }

  void protocolChoiceWhileIdleOnlyStoresIt() {
    Rig rig;
    // Starts from another protocol, so that the choice of auto is a visible change.
    rig.settings.setVpnProtocol(VPNProtocol::wireguard);
    brelmx::testing::runToEnd(rig.actions.handleSelectProtocol(QStringLiteral("auto")));
    QCOMPARE(rig.settings.vpnProtocol(), VPNProtocol::auto_);
    QCOMPARE(rig.rebuilds, 1);
    // An id of no mode changes nothing and leaves the menu.
    brelmx::testing::runToEnd(rig.actions.handleSelectProtocol(QStringLiteral("nope")));
    QCOMPARE(rig.settings.vpnProtocol(), VPNProtocol::auto_);
    QCOMPARE(rig.rebuilds, 1);
    QVERIFY(rig.connection.calls.isEmpty());
  }

  // The tray disconnects from the connected state alone; while connecting it exits directly. A
  // failing disconnect is still recorded and must not keep the program from ending.
  void quitDisconnectsFirstWhenConnected_data() {
    QTest::addColumn<ConnectionState>("state");
    QTest::addColumn<bool>("disconnectFails");
    QTest::addColumn<QStringList>("calls");
    QTest::newRow("connected") << ConnectionState::connected << false << QStringList{"disconnect", "exit 0"};
    QTest::newRow("disconnect fails") << ConnectionState::connected << true << QStringList{"disconnect", "exit 0"};
    QTest::newRow("connecting") << ConnectionState::connecting << false << QStringList{"exit 0"};
    QTest::newRow("disconnected") << ConnectionState::disconnected << false << QStringList{"exit 0"};
  }
  // The process ends after the disconnect, never before it.
  void quitDisconnectsFirstWhenConnected() {
    QFETCH(ConnectionState, state);
    QFETCH(bool, disconnectFails);
    QFETCH(QStringList, calls);
    Rig rig;
    rig.connection.setState(state);
    if (disconnectFails) rig.connection.disconnectFailWith = QStringLiteral("service gone");
    rig.actions.onTrayMenuItemClick(QStringLiteral("quit"));
    QTRY_COMPARE(rig.connection.calls, calls);
  }

  void failuresGoToTheLogOnly() {
    Rig rig;
    rig.show(R"([{"id": 1}])");
    rig.servers.provider.selectServer(rig.servers.provider.servers().first());
    // Stays set for the rest of the test, so the reconnect after the protocol change fails with
    // the same text.
    rig.connection.failWith = QStringLiteral("handshake timed out");
    brelmx::testing::LogCapture log;
    rig.actions.onTrayMenuItemClick(QStringLiteral("connect"));
    QTRY_VERIFY2(log.contains(QStringLiteral("🐧 [Tray] Connect error: handshake timed out")), qPrintable(log.all()));

    rig.actions.onTrayMenuItemClick(QStringLiteral("show"));
    QCOMPARE(rig.windowShown, 1);
    rig.windowFails = true;
    rig.actions.onTrayMenuItemClick(QStringLiteral("show"));
    QVERIFY2(log.contains(QStringLiteral("🐧 [Tray] Show window error: no display")), qPrintable(log.all()));

    rig.connectedTo(QStringLiteral("1"));
    // Held as a running task rather than run to its end, because the pause inside it finishes only
    // when this test advances the clock.
    brelmx::testing::Running<bool> change(brelmx::testing::asBool(rig.actions.handleSelectProtocol(QStringLiteral("ssh_ws"))));
    QTRY_COMPARE(rig.clock.activeTimers(), 1);
    rig.clock.advance(TrayActions::kReconnectPause);
    QVERIFY(change.wait());
    QVERIFY2(log.contains(QStringLiteral("🐧 [Tray] Select protocol error: handshake timed out")), qPrintable(log.all()));
    // A failed choice leaves the menu as it was.
    QCOMPARE(rig.rebuilds, 0);
  }

  void killSwitchIsKeptOnlyWhenTheServiceSwitched() {
    Rig rig;
    rig.service.agrees = false;
    brelmx::testing::LogCapture log;
    rig.actions.onTrayMenuItemClick(QStringLiteral("killswitch"));
    // The menu is rebuilt even after a refusal, unlike after a failed protocol choice. Waiting for
    // the rebuild also ensures that a click has finished before the next one reads the setting.
    QTRY_COMPARE(rig.rebuilds, 1);
    QCOMPARE(rig.service.asked, QList<bool>{true});
    QVERIFY(!rig.settings.killSwitchEnabled());
    QVERIFY2(log.contains(QStringLiteral("🐧 [Tray] Toggle kill switch error: ")), qPrintable(log.all()));

    rig.service.agrees = true;
    rig.actions.onTrayMenuItemClick(QStringLiteral("killswitch"));
    QTRY_COMPARE(rig.rebuilds, 2);
    QVERIFY(rig.settings.killSwitchEnabled());
    rig.actions.onTrayMenuItemClick(QStringLiteral("killswitch"));
    QTRY_COMPARE(rig.rebuilds, 3);
    // Each click asks for the opposite of the stored setting. The refusal left it off, so the
    // second click asks for true again; once that is kept, the third asks for false.
    QCOMPARE(rig.service.asked, (QList<bool>{true, true, false}));
    QVERIFY(!rig.settings.killSwitchEnabled());
  }
};

BRELM_QTEST_GUILESS_MAIN(TrayActionsTest)

#include "tray_actions_test.moc"

}  // namespace BRELM_TEST_FILE
