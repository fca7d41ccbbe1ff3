/*
 * Drives the server list and connection settings actions against one shared provider and checks
 * what reaches the host, the smart connect fake and the stored preferences. Each test builds a
 * fresh Rig, prepares the store or the fake host, starts an action and, where that action is
 * asynchronous, spins the event loop until a flag or state appears. What the fake host should
 * hold, refuse or answer has to be set before the action that meets it. Navigation and errors from
 * both action objects land in one string list, so their order can be compared too.
 */
#include <QtTest>

#include "core/services/network_analyzer.h"
#include "engine_rig.h"
#include "presentation/providers/connection_settings_provider.h"
#include "presentation/screens/servers/shell_server_list_actions.h"
#include "presentation/screens/settings/connection_settings/channel_kill_switch.h"
#include "presentation/screens/settings/connection_settings/kill_switch_toggle.h"
#include "presentation/screens/settings/connection_settings/shell_connection_settings_actions.h"
#include "task_runner.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using brelmx::ConnectionState;
using brelmx::ServerConnectRequest;
using brelmx::testing::EngineRig;
using brelmx::testing::FakeVpnHost;
using Phase = brelmx::ConnectionSettingsActions::Phase;

// The pages' actions over the real connection engine, with the native host faked at its channel.
class ScreenActionsTest : public QObject {
  Q_OBJECT

  struct Rig {
    // Members initialise in declaration order and the later ones lean on the earlier: the analyzer
    // takes the engine's connectivity, the store takes the analyzer, and both action objects need
    // the provider that engine.start() returns. Reordering them would use a member before it is
    // built.
    EngineRig engine;
    brelmx::NetworkAnalyzer analyzer{engine.connectivity, brelmx::NetworkEndpoints{}};
    brelmx::ConnectionSettingsProvider store{analyzer};
    QStringList shell;
    brelmx::ConnectionProvider& provider = engine.start();
    brelmx::ShellServerListActions list{
        provider, nullptr, [this] { shell << QStringLiteral("home"); },
        [this](const QString& message) { shell << QStringLiteral("error ") + message; }};
    brelmx::ShellConnectionSettingsActions settings{
        provider, nullptr, [this] { shell << QStringLiteral("back"); },
        [this](const QString& message) { shell << QStringLiteral("error ") + message; }};

    // Searches from the newest call back, so a method called several times yields its latest
    // arguments. A method that was never called yields an empty map, which fails the callers'
    // comparisons instead of crashing them.
    QVariantMap lastArguments(const QString& method) const {
      for (qsizetype i = engine.host->calls.size() - 1; i >= 0; --i) {
        if (engine.host->calls[i].method == method) return engine.host->calls[i].arguments.toMap();
      }
      return {};
    }
  };

 private slots:
  // A manual connect from the list reaches the host with the stored protocol, disguise and stealth.
  void listConnectCarriesTheStoredChoices() {
    Rig rig;
    rig.store.setVpnProtocol(brelmx::VPNProtocol::wireguard);
    rig.store.setManualMimicry(brelmx::MimicryProtocol::zoom);
    rig.store.setTlsFragmentMode(brelmx::TlsFragmentMode::moderate);
    // The fake host answers a connect by sending the connected state itself, so no separate step
    // has to bring the tunnel up. The hook is given the method name, hence the filter on it.
    rig.engine.host->onCall = [](const QString& method) {
      if (method == QLatin1String("connect")) {
        FakeVpnHost::sendState(brelmx::vpn_channels::kWireGuardState, QStringLiteral("connected"));
      }
    };
    bool done = false;
    rig.engine.track(rig.list.connect(EngineRig::server(), ServerConnectRequest::fromStore(rig.store)), done);
    QTRY_VERIFY(done);
    QCOMPARE(rig.provider.state(), ConnectionState::connected);
    const QVariantMap sent = rig.lastArguments(QStringLiteral("connect"));
    QCOMPARE(sent.value("protocol").toString(), QStringLiteral("wireguard"));
    QCOMPARE(sent.value("mimicryProfile").toString(), QStringLiteral("zoom"));
    QCOMPARE(sent.value("fragmentMode").toString(), QStringLiteral("moderate"));
    // The connect went through the list, yet the settings actions know the server's name, because
    // both work on the same provider.
    QCOMPARE(rig.settings.currentServerName(), QStringLiteral("Frankfurt 1"));
    QVERIFY(rig.shell.isEmpty());
  }

  // Smart Connect from the settings page gets the country, the user and the stealth settings.
  void smartConnectCarriesTheFragmentConfig() {
    Rig rig;
    rig.store.setTlsFragmentMode(brelmx::TlsFragmentMode::aggressive);
    bool done = false;
    rig.engine.track(rig.settings.smartConnect(EngineRig::server(), QStringLiteral("IR"), brelmx::MimicryProtocol::vk,
                                               QStringLiteral("u-7"), rig.store.effectiveFragmentConfig()),
                     done);
    QTRY_VERIFY(done);
    // A mismatch here returns from the test, so first() below is not reached with an empty list.
    QCOMPARE(rig.engine.smart.requests.size(), 1);
    const auto& request = rig.engine.smart.requests.first();
    QCOMPARE(request.userCountryCode, std::optional<QString>(QStringLiteral("IR")));
    QCOMPARE(request.userId, std::optional<QString>(QStringLiteral("u-7")));
    QCOMPARE(request.preferredMimicry, std::optional(brelmx::MimicryProtocol::vk));
    QCOMPARE(request.fragmentConfig, std::optional(rig.store.effectiveFragmentConfig()));
  }

  // The power button's three looks follow the engine's six states.
  void phaseFollowsTheEngine() {
    Rig rig;
    QCOMPARE(rig.settings.phase(), Phase::idle);
    // Holding the connect call keeps the engine in its connecting state until the test has looked
    // at it; unheld, that state could pass before the check.
    rig.engine.host->held.insert(QStringLiteral("connect"));
    bool connected = false;
    rig.engine.connect(EngineRig::wireGuardRequest(), connected);
    QTRY_COMPARE(rig.provider.state(), ConnectionState::connecting);
    QCOMPARE(rig.settings.phase(), Phase::busy);
    // The connected event goes out while the call is still held, and only then is the call let go;
    // the wait on the flag follows both.
    FakeVpnHost::sendState(brelmx::vpn_channels::kWireGuardState, QStringLiteral("connected"));
    rig.engine.host->release();
    QTRY_VERIFY(connected);
    QCOMPARE(rig.settings.phase(), Phase::connected);

    rig.engine.host->held.insert(QStringLiteral("disconnect"));
    bool disconnected = false;
    rig.engine.track(rig.settings.disconnect(), disconnected);
    QTRY_COMPARE(rig.provider.state(), ConnectionState::disconnecting);
    QCOMPARE(rig.settings.phase(), Phase::busy);
    rig.engine.host->release();
    rig.engine.advance(std::chrono::seconds(2));
    QTRY_VERIFY(disconnected);
    QCOMPARE(rig.provider.state(), ConnectionState::disconnected);
    QCOMPARE(rig.settings.phase(), Phase::idle);

    rig.engine.host->failures.insert(QStringLiteral("connect"), QStringLiteral("handshake refused"));
    rig.engine.connect(EngineRig::wireGuardRequest(), connected);
    // The flag already turned true in the first connect, so this step waits on the state instead.
    // An error shows the same idle look as a finished disconnect.
    QTRY_COMPARE(rig.provider.state(), ConnectionState::error);
    QCOMPARE(rig.settings.phase(), Phase::idle);
  }

  // Nobody signed in: neither page has a token or a user to hand on.
  void noSessionWithoutSignIn() {
    Rig rig;
    QCOMPARE(rig.list.authToken(), std::nullopt);
    QCOMPARE(rig.settings.userId(), std::nullopt);
    rig.list.goToHome();
    rig.settings.back();
    rig.list.showError(QStringLiteral("Authentication required"));
    QCOMPARE(rig.shell, (QStringList{"home", "back", "error Authentication required"}));
  }

  // The kill switch over the host's channel: the choice is recorded only on the service's yes.
  void killSwitchRecordedOnlyWhenTheServiceSwitched_data() {
    QTest::addColumn<QVariant>("answer");
    QTest::addColumn<QString>("failure");
    QTest::addColumn<bool>("recorded");
    QTest::newRow("yes") << QVariant(true) << QString() << true;
    QTest::newRow("no") << QVariant(false) << QString() << false;
    // A QVariant holding the text "true" converts to a true bool, so this row passes only if the
    // answer's type is checked and not just its converted value.
    QTest::newRow("not a yes") << QVariant(QStringLiteral("true")) << QString() << false;
    QTest::newRow("service socket refused") << QVariant() << QStringLiteral("service socket not owned by root") << false;
  }
  void killSwitchRecordedOnlyWhenTheServiceSwitched() {
    QFETCH(QVariant, answer);
    QFETCH(QString, failure);
    QFETCH(bool, recorded);
    Rig rig;
    rig.engine.host->answers.insert(QStringLiteral("setKillSwitch"), answer);
    // The answer is set for every row, but a failure is added only where the row names one; the
    // refused row therefore carries both a null answer and a failure.
    if (!failure.isEmpty()) rig.engine.host->failures.insert(QStringLiteral("setKillSwitch"), failure);
    brelmx::ChannelKillSwitch service;
    brelmx::KillSwitchToggle toggle(service, rig.store);

    brelmx::testing::Running<bool> run(toggle.toggle(true));
    QVERIFY(run.wait());
    QCOMPARE(run.value(), recorded);
    // The request goes out with enabled set to true in every row, so the rows differ only in what
    // the service makes of it.
    QCOMPARE(rig.lastArguments(QStringLiteral("setKillSwitch")), (QVariantMap{{"enabled", true}}));
    QCOMPARE(rig.store.killSwitchEnabled(), recorded);
    // Checks the key itself, since a stored false would look the same as no record through
    // killSwitchEnabled(). The "yes" row runs first, so the later rows depend on starting without
    // its key.
    QCOMPARE(brelmx::PreferencesStore::instance().containsKey(QStringLiteral("kill_switch")), recorded);
  }

  // The engine's own copy of the choice follows what the page recorded.
  void cachedKillSwitchReachesTheEngine() {
    Rig rig;
    // Counts from here, because starting the engine may already have notified. Setting true twice
    // adds one notification, not two: an unchanged value stays silent.
    const int before = rig.engine.notifications;
    rig.settings.setCachedKillSwitch(true);
    QVERIFY(rig.provider.killSwitchEnabled());
    QCOMPARE(rig.engine.notifications, before + 1);
    rig.settings.setCachedKillSwitch(true);
    QCOMPARE(rig.engine.notifications, before + 1);
    rig.settings.setCachedKillSwitch(false);
    QVERIFY(!rig.provider.killSwitchEnabled());
  }
};

BRELM_QTEST_GUILESS_MAIN(ScreenActionsTest)

#include "screen_actions_test.moc"

}  // namespace BRELM_TEST_FILE
