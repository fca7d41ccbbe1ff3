#include <QtTest>

#include "../servers/server_rig.h"
#include "core/services/telemetry_service.h"
#include "presentation/navigation/app_navigator.h"
#include "presentation/providers/navigation_provider.h"
#include "presentation/screens/home/shell_home_actions.h"
#include "presentation/screens/main_shell/locator_main_shell_actions.h"

using brelmx::testing::answer;

// What the root view hands the home page and the main shell, over real providers.
class ShellActionsTest : public QObject {
  Q_OBJECT

 private slots:
  // The shell's search filters the server list; the empty text gives it back whole.
  void searchFiltersTheServerList() {
    brelmx::testing::ServerRig servers;
    servers.http.script("/servers", {answer(200, R"({"servers": [
      {"id": 1, "name": "de-1", "country": "Germany", "country_code": "DE", "ip_address": "127.0.0.1"},
      {"id": 2, "name": "nl-1", "country": "Netherlands", "country_code": "NL", "ip_address": "127.0.0.1"}]})")});
    servers.load();
    brelmx::LocatorMainShellActions actions(&servers.provider, nullptr, nullptr);
    actions.setServerSearchQuery(QStringLiteral("nether"));
    QCOMPARE(servers.provider.searchQuery(), QStringLiteral("nether"));
    QCOMPARE(servers.provider.filteredServers().size(), 1);
    QCOMPARE(servers.provider.filteredServers().first().name, QStringLiteral("nl-1"));
    actions.setServerSearchQuery(QString());
    QCOMPARE(servers.provider.filteredServers().size(), 2);
  }

  // Without a connection (a start-up that failed before it) the telemetry still switches.
  void backgroundModeReachesTheTelemetry() {
    brelmx::LocatorMainShellActions actions(nullptr, nullptr, nullptr);
    actions.setServerSearchQuery(QStringLiteral("ignored"));
    actions.setServicesBackgroundMode(true);
    QVERIFY(!brelmx::TelemetryService::instance().isFlushScheduled());
    actions.setServicesBackgroundMode(false);
    QVERIFY(brelmx::TelemetryService::instance().isFlushScheduled());
  }

  // A home page tap on a route that opens nothing leaves the stack; the server card opens the
  // mesh page on its server list.
  void homeActionsOpenRoutesAndTheMeshPage() {
    brelmx::AppNavigator navigator;
    brelmx::NavigationProvider pages;
    navigator.pushNamedAndClear(QStringLiteral("/home"));
    brelmx::ShellHomeActions actions(nullptr, navigator, pages, [](const QString&) {});
    actions.openRoute(QStringLiteral("/nowhere"));
    QCOMPARE(navigator.routes(), QStringList{"/home"});
    actions.openRoute(QStringLiteral("/statistics"));
    QCOMPARE(navigator.routes(), (QStringList{"/home", "/statistics"}));

    QSignalSpy changes(&pages, &brelmx::NavigationProvider::changed);
    actions.goToBrelmMesh();
    QCOMPARE(pages.currentIndex(), 1);
    QCOMPARE(pages.pendingBrelmMeshSubTab(), std::optional<int>(0));
    QCOMPARE(changes.size(), 1);
  }
};

QTEST_MAIN(ShellActionsTest)
#include "shell_actions_test.moc"
