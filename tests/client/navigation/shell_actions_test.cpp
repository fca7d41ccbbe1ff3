#include <QtTest>

#include "../servers/server_rig.h"
#include "core/services/telemetry_service.h"
#include "presentation/navigation/app_navigator.h"
#include "presentation/providers/navigation_provider.h"
#include "presentation/screens/home/shell_home_actions.h"
#include "presentation/screens/main_shell/locator_main_shell_actions.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using brelmx::testing::answer;

namespace {

// The rewarded ads' root-view part as the core calls it, by name; it notes each call and
// whether the telemetry had switched by then.
class RecordingAdsPart final : public QObject {
  Q_OBJECT

 public:
  QStringList calls;
  Q_INVOKABLE void setManagerBackgroundMode(bool background) { note("manager", background); }
  Q_INVOKABLE void setAnalyticsBackgroundMode(bool background) { note("analytics", background); }
  Q_INVOKABLE void homeStarted() { calls << QStringLiteral("homeStarted"); }
  Q_INVOKABLE void forceRefreshAdState() { calls << QStringLiteral("forceRefreshAdState"); }

 private:
  void note(const char* what, bool background) {
    const bool telemetryOn = brelmx::TelemetryService::instance().isFlushScheduled();
    calls << QStringLiteral("%1 %2 telemetry %3")
                 .arg(QLatin1String(what), background ? QStringLiteral("background") : QStringLiteral("front"),
                      telemetryOn ? QStringLiteral("on") : QStringLiteral("off"));
  }
};

}  // namespace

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

  // The ads' timers follow the window: the manager's before the telemetry switches, the
  // analytics' after it, both ways; a part that went leaves the others switching.
  void backgroundModeReachesTheAds() {
    auto ads = std::make_unique<RecordingAdsPart>();
    brelmx::LocatorMainShellActions actions(nullptr, nullptr, nullptr, ads.get());
    brelmx::TelemetryService::instance().setBackgroundMode(false);
    actions.setServicesBackgroundMode(true);
    actions.setServicesBackgroundMode(false);
    QCOMPARE(ads->calls, (QStringList{"manager background telemetry on", "analytics background telemetry off",
                                      "manager front telemetry off", "analytics front telemetry on"}));
    ads.reset();
    actions.setServicesBackgroundMode(true);
    QVERIFY(!brelmx::TelemetryService::instance().isFlushScheduled());
    actions.setServicesBackgroundMode(false);
  }

  // The home page's ad calls reach the part by name; without one they do nothing.
  void homeActionsReachTheAds() {
    brelmx::AppNavigator navigator;
    brelmx::NavigationProvider pages;
    RecordingAdsPart ads;
    brelmx::ShellHomeActions actions(
        nullptr, navigator, pages, [](const QString&) {}, {&ads, nullptr, nullptr, nullptr});
    actions.handOverToAds();
    actions.refreshAdState();
    QCOMPARE(ads.calls, (QStringList{"homeStarted", "forceRefreshAdState"}));
    brelmx::ShellHomeActions without(nullptr, navigator, pages, [](const QString&) {});
    without.handOverToAds();
    without.refreshAdState();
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

BRELM_QTEST_MAIN(ShellActionsTest)

#include "shell_actions_test.moc"

}  // namespace BRELM_TEST_FILE
