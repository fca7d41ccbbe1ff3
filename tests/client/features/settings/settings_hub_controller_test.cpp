/*
 * Drives the settings hub controller without a window, from stored preferences through the
 * controller to the fake VPN host, the test server and the navigator. A test first writes the
 * preferences it needs, then builds a SettingsHubRig, in most cases loads the hub, and acts on it.
 * It then compares the places that must agree: the calls the host received, the providers, the
 * stored values and the snackbars as "type message milliseconds". The preference store is
 * process-wide, so it is replaced and emptied before each test.
 */
#include <QTemporaryDir>
#include <QtTest>

#include "core/services/preferences_helper.h"
#include "core/services/preferences_store.h"
#include "settings_hub_rig.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using brelmx::AutoClaimType;
using brelmx::PreferencesStore;
using brelmx::VPNProtocol;
using brelmx::testing::runToEnd;
using brelmx::testing::SettingsHubRig;

class SettingsHubControllerTest : public QObject {
  Q_OBJECT

  QTemporaryDir m_dir;
  // Built inside each test and not in init(), because the rig already runs connection.init()
  // during its construction and a test must be able to store preferences before that.
  std::unique_ptr<SettingsHubRig> m_rig;

  // A failed QVERIFY returns from this helper alone: the test is marked as failed, but its
  // remaining lines still run.
  void finish(QCoro::Task<void> task) { QVERIFY(runToEnd(brelmx::testing::asBool(std::move(task)))); }
  // A key that was never stored reads as false, the same as a stored false.
  bool stored(const char* key) { return PreferencesStore::instance().getBool(QLatin1String(key)).value_or(false); }

 private slots:
  void init() {
    // The directory lives as long as the test object and the path is the same each time, so
    // clear() is what gives every test an empty store.
    PreferencesStore::setInstance(std::make_unique<PreferencesStore>(m_dir.filePath(QStringLiteral("prefs.json"))));
    PreferencesStore::instance().clear();
  }
  // Runs after a failed test too, so the rig's destructor removes its channel handler before the
  // next test begins.
  void cleanup() { m_rig.reset(); }

  // Opening reads the stored flags and sends Smart Connect, then the kill switch, to the host.
  void openingSendsTheStoredFlagsInOrder() {
    PreferencesStore::instance().setBool(QStringLiteral("kill_switch"), true);
    PreferencesStore::instance().setBool(QStringLiteral("smart_connect_enabled"), false);
    brelmx::PreferencesHelper::saveVpnProtocol(VPNProtocol::wireguard);
    PreferencesStore::instance().setBool(QStringLiteral("auto_connect"), true);
    m_rig = std::make_unique<SettingsHubRig>();
    finish(m_rig->hub.load());
    // The whole list is compared, so this also shows that building the rig sent nothing and that
    // load() sent each switch once.
    QCOMPARE(m_rig->hostCalls(), (QStringList{"setSmartConnect false", "setKillSwitch true"}));
    QVERIFY(m_rig->hub.killSwitch());
    QVERIFY(!m_rig->hub.smartConnect());
    QVERIFY(m_rig->hub.autoConnect());
    QCOMPARE(m_rig->hub.killSwitchSubtitle(), QStringLiteral("Internet blocked if VPN disconnects"));
    QCOMPARE(m_rig->hub.smartConnectSubtitle(), QStringLiteral("Using default HTTPS protocol only"));
    // Signed out, and the backend refuses the settings: the row settles on its default.
    QVERIFY(!m_rig->hub.autoClaimUpdating());
    QCOMPARE(m_rig->hub.autoClaimStatus(), QStringLiteral("Manual claim required"));
    QCOMPARE(m_rig->hub.profileSubtitle(), QStringLiteral("Not Logged In"));
  }

  // What the host answers decides whether the choice is stored and how the switch shows it.
  void killSwitchFollowsTheHostsAnswer_data() {
    // An empty failure means the host replies with the answer column; otherwise the host call
    // fails with that text, which the snackbar must repeat.
    QTest::addColumn<QVariant>("answer");
    QTest::addColumn<QString>("failure");
    QTest::addColumn<bool>("on");
    QTest::addColumn<QString>("snackbar");
    QTest::newRow("applied") << QVariant(true) << QString() << true
                             << "success Kill Switch enabled - Internet will be blocked if VPN disconnects 2000";
    QTest::newRow("refused") << QVariant(false) << QString() << false
                             << "error Failed to set Kill Switch: the host answered false 3000";
    // An invalid QVariant is a reply without a value. Its message differs from the one for an
    // explicit false, although both leave the switch off.
    QTest::newRow("no answer") << QVariant() << QString() << false
                               << "error Failed to set Kill Switch: the host gave no answer 3000";
    QTest::newRow("failed") << QVariant() << "service socket not owned by root" << false
                            << "error Failed to set Kill Switch: service socket not owned by root 3000";
    // An answer that is neither true nor false confirms nothing.
    QTest::newRow("a map") << QVariant(QVariantMap{{"pending", true}}) << QString() << false
                           << "error Failed to set Kill Switch: the host gave no answer 3000";
  }
  void killSwitchFollowsTheHostsAnswer() {
    QFETCH(QVariant, answer);
    QFETCH(QString, failure);
    QFETCH(bool, on);
    QFETCH(QString, snackbar);
    m_rig = std::make_unique<SettingsHubRig>();
    finish(m_rig->hub.load());
    // Set only after load(), so that opening runs on the rig's default answers and the case under
    // test affects the switch alone.
    m_rig->host->answers.insert(QStringLiteral("setKillSwitch"), answer);
    if (!failure.isEmpty()) m_rig->host->failures.insert(QStringLiteral("setKillSwitch"), failure);
    finish(m_rig->hub.switchKillSwitch(true));
    // Loading has made host calls of its own, so only the last one belongs to this switch.
    QCOMPARE(m_rig->hostCalls().last(), QStringLiteral("setKillSwitch true"));
    // The hub, the connection provider and the store are checked one by one: a refused switch must
    // not stay on in one of them, or a later start could read a state the host never confirmed.
    QCOMPARE(m_rig->hub.killSwitch(), on);
    QCOMPARE(m_rig->connection.killSwitchEnabled(), on);
    QCOMPARE(stored("kill_switch"), on);
    QCOMPARE(m_rig->snackbars, QStringList{snackbar});
    QCOMPARE(m_rig->hub.killSwitchSubtitle(), on ? QStringLiteral("Internet blocked if VPN disconnects")
                                                 : QStringLiteral("Block internet if VPN disconnects"));
  }

  // Off always stores WireGuard and on the automatic choice; a failed native call stores nothing.
  void smartConnectStoresTheProtocol_data() {
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("failure");
    QTest::addColumn<int>("protocol");
    QTest::addColumn<QString>("snackbar");
    QTest::newRow("off") << false << QString() << int(VPNProtocol::wireguard) << "success Smart Connect disabled 3000";
    QTest::newRow("on") << true << QString() << int(VPNProtocol::auto_) << "success Smart Connect enabled 3000";
    // The expected protocol is the vless set at the start of the test, since a failed call must
    // leave the earlier choice in place.
    QTest::newRow("off, host fails") << false << "no host" << int(VPNProtocol::vless)
                                     << "error Failed to update Smart Connect 3000";
  }
  void smartConnectStoresTheProtocol() {
    QFETCH(bool, enabled);
    QFETCH(QString, failure);
    QFETCH(int, protocol);
    QFETCH(QString, snackbar);
    m_rig = std::make_unique<SettingsHubRig>();
    // vless is neither result of the switch, so the wireguard and auto_ rows each prove a real
    // change and the failing row proves that nothing was written.
    m_rig->connection.setVpnProtocol(VPNProtocol::vless);
    finish(m_rig->hub.load());
    const bool before = m_rig->hub.smartConnect();
    if (!failure.isEmpty()) m_rig->host->failures.insert(QStringLiteral("setSmartConnect"), failure);
    finish(m_rig->hub.switchSmartConnect(enabled));
    QCOMPARE(m_rig->hostCalls().last(), QStringLiteral("setSmartConnect %1").arg(enabled ? "true" : "false"));
    QCOMPARE(int(m_rig->connection.vpnProtocol()), protocol);
    // The provider must hold the new protocol at once, while the stored value is polled because it
    // may be written a little later.
    QTRY_COMPARE(int(brelmx::PreferencesHelper::loadVpnProtocol()), protocol);
    // On failure the switch must show the state read before the call, not the one asked for.
    QCOMPARE(m_rig->hub.smartConnect(), failure.isEmpty() ? enabled : before);
    QCOMPARE(m_rig->snackbars, QStringList{snackbar});
  }

  // Smart Connect is the automatic protocol, the one the home page reads: a flag stored apart
  // from it, or a protocol chosen on another screen while the hub stays open, cannot make the
  // two disagree.
  void smartConnectIsTheProtocolShown() {
    // The two stored values contradict each other on purpose: the flag says on, while wireguard is
    // not the automatic protocol. The load must send false, which shows that the protocol decides.
    PreferencesStore::instance().setBool(QStringLiteral("smart_connect_enabled"), true);
    brelmx::PreferencesHelper::saveVpnProtocol(VPNProtocol::wireguard);
    m_rig = std::make_unique<SettingsHubRig>();
    finish(m_rig->hub.load());
    QCOMPARE(m_rig->hostCalls().first(), QStringLiteral("setSmartConnect false"));
    QVERIFY(!m_rig->hub.smartConnect());
    // Attached after load(), so the signals of loading are not counted and a recorded one comes
    // from the protocol change below.
    QSignalSpy changed(&m_rig->hub, &brelmx::SettingsHubController::changed);
    // The change goes through the provider and never touches the hub's own methods. The checks
    // follow without a wait, so the hub has to pass it on within the call.
    m_rig->connection.setVpnProtocol(VPNProtocol::auto_);
    QVERIFY(!changed.isEmpty());
    QVERIFY(m_rig->hub.smartConnect());
    QCOMPARE(m_rig->hub.smartConnectSubtitle(), QStringLiteral("Automatically find best protocol"));
    m_rig->connection.setVpnProtocol(VPNProtocol::wireguard);
    QVERIFY(!m_rig->hub.smartConnect());
  }

  // The auto-claim choice goes to the devserver as the one changed field; the same choice again sends nothing.
  void autoClaimPutsOnlyTheChoice() {
    m_rig = std::make_unique<SettingsHubRig>();
    // Signing in comes before load(), because signed out the settings are refused and the row
    // would only show its default.
    m_rig->signIn();
    finish(m_rig->hub.load());
    QCOMPARE(m_rig->hub.autoClaimLabel(), QStringLiteral("Off"));
    // This call starts the update without handing back a task to wait for, so the next lines poll
    // until the hub has settled.
    m_rig->hub.chooseAutoClaim(1);
    QTRY_VERIFY(!m_rig->hub.autoClaimUpdating());
    QTRY_COMPARE(m_rig->hub.autoClaimStatus(), QStringLiteral("Claim to wallet"));
    QCOMPARE(m_rig->hub.autoClaimLabel(), QStringLiteral("To Wallet"));
    std::vector<nlohmann::json> puts;
    // The server also records the other requests of the session, so the method and path pick out
    // the settings updates.
    for (const nlohmann::json& entry : m_rig->stack.server.requests()) {
      if (entry.at("method") == "PUT" && entry.at("path") == "/api/v1/user/settings") {
        // The log keeps the body as a string inside the JSON entry, so it has to be parsed a
        // second time.
        puts.push_back(nlohmann::json::parse(entry.at("body").get<std::string>()));
      }
    }
    QCOMPARE(puts.size(), size_t(1));
    // dump() without arguments writes compact JSON, so comparing the whole text proves that no
    // second field was sent along.
    QCOMPARE(QString::fromStdString(puts.front().dump()), QStringLiteral(R"({"auto_claim_type":"to_wallet"})"));
    QCOMPARE(m_rig->snackbars, QStringList{"success Auto-claim to wallet enabled 3000"});
    // The choice is now already the current one. The checks follow without a wait: no update may
    // be under way, and the snackbar count stays at 1.
    m_rig->hub.chooseAutoClaim(1);
    QVERIFY(!m_rig->hub.autoClaimUpdating());
    QCOMPARE(m_rig->snackbars.size(), 1);
    // A fresh hub reads the stored choice back.
    brelmx::UserSettingsProvider fresh(m_rig->stack.client);
    // This provider shares only the client with the hub, so its value has to come from the server.
    // A failed load ends the test here, before settings() is dereferenced.
    QVERIFY(runToEnd(brelmx::testing::asBool(fresh.loadSettings())));
    QCOMPARE(int(fresh.settings()->autoClaimType), int(AutoClaimType::toWallet));
  }

  // Sign-out ends on the login page with nothing below it.
  void signOutLeavesOnlyTheLoginRoute() {
    m_rig = std::make_unique<SettingsHubRig>();
    m_rig->signIn();
    // The hub was not loaded here, so the account line follows the sign-in state by itself.
    QCOMPARE(m_rig->hub.profileSubtitle(), QStringLiteral("demo@brelm.test"));
    m_rig->navigator.pushNamedAndClear(QStringLiteral("/home"));
    m_rig->navigator.pushNamed(QStringLiteral("/settings"));
    finish(m_rig->hub.signOut());
    QCOMPARE(m_rig->navigator.routes(), QStringList{QStringLiteral("/login")});
    QVERIFY(!m_rig->auth.isAuthenticated());
    QCOMPARE(m_rig->hub.profileSubtitle(), QStringLiteral("Not Logged In"));
  }

  // Wallet rows pop the hub only when it is a route; the back button of the shell's page shows home.
  void walletJumpsAndBack() {
    // False is the hub opened as a route of its own, true the hub inside the shell's page, where
    // no /settings route exists.
    for (bool embedded : {false, true}) {
      m_rig = std::make_unique<SettingsHubRig>(embedded);
      m_rig->navigator.pushNamedAndClear(QStringLiteral("/home"));
      if (!embedded) m_rig->navigator.pushNamed(QStringLiteral("/settings"));
      m_rig->hub.openWallet(1);
      // Both cases end with the same routes for different reasons: the standalone hub has popped
      // /settings, while the embedded one must not pop, as that would take away /home.
      QCOMPARE(m_rig->navigator.routes(), QStringList{QStringLiteral("/home")});
      QCOMPARE(m_rig->navigation.currentIndex(), 3);
      // The sub-tab waits as a pending value beside the new page index, for the wallet page to
      // pick up.
      QCOMPARE(m_rig->navigation.pendingWalletSubTab(), std::optional<int>(1));
      // Only /home is left in either case, so back() must move the page index from 3 to 0 without
      // popping a route.
      m_rig->hub.back();
      QCOMPARE(m_rig->navigation.currentIndex(), 0);
      QCOMPARE(m_rig->navigator.routes(), QStringList{QStringLiteral("/home")});
    }
  }

  // The pickers' entries follow the providers; a language choice closes its sheet with the native name.
  void pickersFollowTheProviders() {
    m_rig = std::make_unique<SettingsHubRig>();
    m_rig->theme.setThemeMode(brelmx::ThemeProvider::ThemeMode::dark);
    QCOMPARE(m_rig->hub.themeSubtitle(), QStringLiteral("Dark"));
    // The picker's index 2 is dark and index 1 is light, so choosing 1 below moves the provider
    // from dark to light.
    QVERIFY(m_rig->hub.themeChoices().at(2).toMap().value("selected").toBool());
    m_rig->hub.chooseTheme(1);
    QCOMPARE(m_rig->theme.themeMode(), brelmx::ThemeProvider::ThemeMode::light);

    QSignalSpy done(&m_rig->hub, &brelmx::SettingsHubController::languageSheetDone);
    // The index counts the entries of languageChoices(), where 12 is German. Reordering that list
    // means changing the indices in this test.
    finish(m_rig->hub.pickLanguage(12));
    QCOMPARE(m_rig->language.code(), QStringLiteral("de"));
    QCOMPARE(done.count(), 1);
    QCOMPARE(m_rig->snackbars.last(), QStringLiteral("success Language changed to Deutsch 3000"));
    // Fetched after the choice, since the selected marks are plain values inside the returned
    // list.
    const QVariantList languages = m_rig->hub.languageChoices();
    QCOMPARE(languages.size(), 22);
    QCOMPARE(languages.at(1).toMap().value("subtitle").toString(), QString());
    QCOMPARE(languages.at(3).toMap().value("title").toString(), QString::fromUtf8("🇮🇷  فارسی"));
    QVERIFY(languages.at(12).toMap().value("selected").toBool());
    QVERIFY(!languages.at(0).toMap().value("selected").toBool());
    QCOMPARE(m_rig->hub.languageSubtitle(), QStringLiteral("Deutsch"));
  }
};

BRELM_QTEST_GUILESS_MAIN(SettingsHubControllerTest)

#include "settings_hub_controller_test.moc"

}  // namespace BRELM_TEST_FILE
