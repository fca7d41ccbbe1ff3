#include <QtTest>

#include "../engine/engine_rig.h"
#include "../network/scripted_probe.h"
#include "../ui_kit/screen_rig_case.h"
#include "core/di/service_locator.h"
#include "core/network/failover_service.h"
#include "core/services/preferences_store.h"
#include "presentation/navigation/app_shell.h"
#include "presentation/navigation/navigator_key.h"
#include "presentation/providers/bridge_provider.h"
#include "presentation/providers/connection_settings_provider.h"
#include "server_rig.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using brelmx::serviceLocator;
using brelmx::testing::answer;

namespace {
const QUrl kRoot(QStringLiteral("qrc:/qt/qml/BrelmX/AppRoot.qml"));
const QByteArray kServers = R"({"servers": [
  {"id": 1, "name": "de-1", "country_code": "DE", "location": "Frankfurt", "ip_address": "127.0.0.1"},
  {"id": 2, "name": "nl-1", "country_code": "NL", "region": "westeurope", "ip_address": "127.0.0.1"}]})";

// The providers the program registers, over a scripted backend and a faked native host.
struct Rig {
  Rig() {
    servers.http.script("/servers", {answer(200, kServers)});
    servers.http.script("/vpn/servers/recommended", {answer(200, "{}")});
    serviceLocator.registerExisting(servers.provider);
    serviceLocator.registerExisting(settings);
    serviceLocator.registerExisting(bridges);
    serviceLocator.registerExisting(failover);
    serviceLocator.registerExisting(connection);
    shell.navigator()->pushNamedAndClear(QStringLiteral("/home"));
  }
  ~Rig() {
    serviceLocator.releaseAll();
    brelmx::ChannelRegistry::instance().clearHandlers();
  }

  brelmx::testing::ServerRig servers;
  brelmx::ServersApi serversApi{servers.client};
  brelmx::WireGuardService wireGuard{serversApi, brelmx::WireGuardService::buildControlPlaneClient()};
  // No DNS-over-HTTPS provider: nothing leaves the machine.
  brelmx::DohService doh{brelmx::Clock::current(), nullptr, {}};
  brelmx::VlessService vless{servers.client, doh, brelmx::VlessService::buildControlPlaneClient()};
  brelmx::BrelmConnectService brelmConnect{brelmx::BrelmConnectService::buildControlPlaneClient()};
  brelmx::SshService ssh{brelmx::SshService::buildControlPlaneClient()};
  brelmx::testing::LongTokenStore tokenStore;
  brelmx::TokenService tokens{tokenStore};
  brelmx::BridgeRepository bridgeRepository{servers.client};
  brelmx::BridgeProvider bridges{bridgeRepository};
  brelmx::DebugLogService debugLog{servers.client};
  brelmx::testing::FakeConnectivity connectivity;
  std::shared_ptr<brelmx::testing::FakeVpnHost> host = std::make_shared<brelmx::testing::FakeVpnHost>(brelmx::Clock::current());
  // In place before the engine, which asks the host for its status when it starts.
  bool hostInstalled = [this] {
    brelmx::ChannelRegistry::instance().setMethodHandler(QString::fromLatin1(brelmx::vpn_channels::kMethods), host);
    return true;
  }();
  brelmx::ConnectionProvider connection{brelmx::ConnectionProvider::Collaborators{
      wireGuard, vless, brelmConnect, ssh, tokens, bridgeRepository, servers.client, &connectivity, {}, brelmx::Clock::current(), &debugLog}};
  brelmx::ConnectionSettingsProvider settings{servers.analyzer};
  brelmx::testing::ScriptedProbe probe{brelmx::Clock::current()};
  brelmx::FailoverService failover{probe, brelmx::PreferencesStore::instance(), brelmx::FailoverService::Options{}};
  brelmx::NavigatorKey key;
  // Nobody signs in: the shell has no token store.
  brelmx::AppShell shell{{nullptr, nullptr, &servers.client}, key};
};
}  // namespace

// The window's content as the program builds it: the shell makes each page's controllers over
// the registered providers, and the pages are reached by the taps and routes a user takes.
class ShellPagesScreenTest : public brelmx::testing::ScreenRigCase<Rig> {
  Q_OBJECT

  // On the top page of the root stack: the main shell beneath holds a server list too.
  QQuickItem* item(const char* name) {
    QQuickItem* root = m_harness->root();
    if (!root) return nullptr;
    QQuickItem* stack = findInTree(root, "rootStack");
    QQuickItem* top = stack ? stack->property("currentItem").value<QQuickItem*>() : nullptr;
    QQuickItem* found = top ? findInTree(top, name) : nullptr;
    return found ? found : findInTree(root, name);
  }
  bool showing(const char* name) {
    QQuickItem* found = item(name);
    return found && found->isVisible() && found->opacity() > 0;
  }
  // The item is looked up again after the frame: list answers may have replaced it meanwhile.
  bool tap(const char* name) {
    if (!QTest::qWaitFor([&] { return showing(name); }) || !nextFrame()) return false;
    QQuickItem* target = item(name);
    if (!target) return false;
    QTest::mouseClick(&m_harness->view(), Qt::LeftButton, {}, brelmx::testing::centre(target));
    return true;
  }
  QStringList routes() const { return m_rig->shell.navigator()->routes(); }
  void showRoot() {
    m_harness->view().setInitialProperties({{QStringLiteral("shell"), QVariant::fromValue(&m_rig->shell)}});
    QCOMPARE(m_harness->show(kRoot), QString());
    QTRY_VERIFY(showing("homeScreen"));
  }
  // The mesh tab is shown on its first page, the server list, with its cards.
  void openServerList() {
    m_rig->shell.navigation()->switchToTab(brelmx::NavigationProvider::mesh);
    QTRY_VERIFY(showing("brelmMeshShellScreen"));
    QTRY_VERIFY(findInTree(item("meshShellServerList"), "serverCard1"));
    QTRY_VERIFY(showing("serverCard1"));
  }
  // The mesh page's home button switches the main shell to its home page.
  void leaveServerList() {
    m_rig->shell.navigation()->goToHome();
    QTRY_COMPARE(m_rig->shell.navigation()->currentIndex(), int(brelmx::NavigationProvider::home));
    QTRY_VERIFY(showing("homeScreen"));
  }

 private slots:
  void initTestCase() { registerFonts(); }
  void init() {
    startRig();
    // The first-run coach marks have been seen, so taps reach the home page (read when it shows).
    brelmx::PreferencesStore::instance().setBool(QStringLiteral("shown_onboarding_v2"), true);
  }
  void cleanup() { stopRig(); }

  // The home page's server card shows the main shell's mesh page on its server list, whose
  // header leads back home.
  void serverListAndBack() {
    showRoot();
    QVERIFY(tap("homeServerCard"));
    QTRY_COMPARE(m_rig->shell.navigation()->currentIndex(), int(brelmx::NavigationProvider::mesh));
    // The main shell's mesh page is the list, with its cards from the page's own load.
    QTRY_VERIFY(findInTree(item("mainShellPage1"), "serverCard1"));
    QVERIFY(findInTree(item("mainShellPage1"), "serverListScreen"));
    m_rig->shell.navigation()->goToHome();
    openServerList();
    const int fetches = m_rig->servers.http.requestsTo("/servers").size();
    QVERIFY(fetches >= 1);
    m_harness->screenshot(QStringLiteral("shell-server-list-en"));

    // Signed out, a card only warns: no connect, and the page stays. The mesh page's own list
    // loads beside this one and each answer rebuilds the cards, so a tap that lands on a card
    // being replaced is tried again.
    for (int i = 0; i < 5 && shownSnackbar().isEmpty(); ++i) {
      if (tap("serverCard0") && QTest::qWaitFor([this] { return !shownSnackbar().isEmpty(); }, 1000)) break;
    }
    QCOMPARE(shownSnackbar(), QStringLiteral("Authentication required"));
    QCOMPARE(routes(), QStringList{"/home"});
    QCOMPARE(m_rig->host->count(QStringLiteral("connect")), 0);
    leaveServerList();
  }

  // A failed fetch is answered from the last good list: the cards stay and no error card shows.
  void failedFetchShowsTheCachedList() {
    showRoot();
    openServerList();

    // A reload of the shown list (the mesh tab's refresh) fails.
    m_rig->servers.http.script("/servers", {answer(500, R"({"error":"database unavailable"})")});
    const int before = m_rig->servers.http.requestsTo("/servers").size();
    m_rig->servers.provider.refreshServers();
    QTRY_VERIFY(m_rig->servers.http.requestsTo("/servers").size() > before);
    QTRY_VERIFY(!m_rig->servers.provider.isLoading());
    QVERIFY(showing("serverList"));
    QVERIFY(showing("serverCard1"));
    QVERIFY(!showing("serverListError"));
    QVERIFY(!showing("serverListEmpty"));
  }

  // The manual segment opens the connection page over the real store; its back button returns.
  void manualSegmentOpensConnectionSettings() {
    showRoot();
    QVERIFY(tap("homeModeManual"));
    QTRY_COMPARE(routes(), (QStringList{"/home", "/connection-settings"}));
    QTRY_VERIFY(showing("connectionSettingsScreen"));
    QTRY_VERIFY(item("connectionStatusText"));
    QTRY_COMPARE(item("connectionStatusText")->property("text").toString(), QStringLiteral("Not Protected"));
    QTest::qWait(600);  // the page's fade-in, for the picture only
    m_harness->screenshot(QStringLiteral("shell-connection-settings-en"));
    QVERIFY(tap("connectionSettingsBack"));
    QTRY_COMPARE(routes(), QStringList{"/home"});
    QTRY_VERIFY(!item("connectionSettingsScreen"));
  }

  // The bridge pages are routes of their own; leaving the only page lands on home.
  void bridgePagesByRouteName() {
    showRoot();
    m_rig->shell.navigator()->pushNamed(QStringLiteral("/bridge-settings"));
    QTRY_VERIFY(showing("bridgeSettingsScreen"));
    QTRY_VERIFY(m_rig->servers.http.requestsTo("/bridges/settings").size() >= 1);
    QVERIFY(tap("bridgeSettingsBack"));
    QTRY_COMPARE(routes(), QStringList{"/home"});

    m_rig->shell.navigator()->pushNamedAndClear(QStringLiteral("/bridge-help"));
    QTRY_VERIFY(showing("bridgeHelpScreen"));
    QTRY_VERIFY(!item("homeScreen"));
    QVERIFY(tap("bridgeHelpBack"));
    QTRY_COMPARE(routes(), QStringList{"/home"});
    QTRY_VERIFY(showing("homeScreen"));
  }
};

BRELM_QTEST_MAIN(ShellPagesScreenTest)

#include "shell_pages_screen_test.moc"

}  // namespace BRELM_TEST_FILE
