#include "presentation/screens/settings/connection_settings/kill_switch_toggle.h"

#include <QTemporaryDir>
#include <QtTest>

#include "core/services/network_analyzer.h"
#include "core/services/preferences_store.h"
#include "loopback_fixtures.h"
#include "presentation/providers/connection_settings_provider.h"
#include "presentation/screens/settings/connection_settings/service_kill_switch.h"
#include "scripted_kill_switch.h"
#include "task_runner.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using brelmx::testing::ScriptedKillSwitch;

class KillSwitchToggleTest : public QObject {
  Q_OBJECT

  // A fresh store and settings provider, and the service's scripted answers.
  struct Rig {
    Rig() {
      brelmx::PreferencesStore::setInstance(
          std::make_unique<brelmx::PreferencesStore>(dir.filePath(QStringLiteral("prefs.json"))));
    }
    QTemporaryDir dir;
    brelmx::testing::FakeConnectivityMonitor monitor;
    brelmx::NetworkAnalyzer analyzer{monitor, brelmx::NetworkEndpoints{}};
    brelmx::ConnectionSettingsProvider settings{analyzer};
    ScriptedKillSwitch service;
  };

 private slots:
  void recordsOnlyWhatTheServiceDid() {
    Rig rig;
    auto& settings = rig.settings;
    auto& service = rig.service;
    brelmx::KillSwitchToggle toggle(service, settings);

    for (auto answer : {ScriptedKillSwitch::Answer::refuse, ScriptedKillSwitch::Answer::fail}) {
      service.answer = answer;
      brelmx::testing::Running<bool> run(toggle.toggle(true));
      QVERIFY(run.wait());
      QVERIFY(!run.value());
      QVERIFY(!settings.killSwitchEnabled());
      QVERIFY(!brelmx::PreferencesStore::instance().containsKey(QStringLiteral("kill_switch")));
    }
    service.answer = ScriptedKillSwitch::Answer::confirm;
    brelmx::testing::Running<bool> on(toggle.toggle(true));
    QVERIFY(on.wait());
    QVERIFY(on.value());
    QVERIFY(settings.killSwitchEnabled());
    QCOMPARE(brelmx::PreferencesStore::instance().getBool(QStringLiteral("kill_switch")), true);
    QCOMPARE(service.asked, (QList<bool>{true, true, true}));
  }
};

BRELM_QTEST_GUILESS_MAIN(KillSwitchToggleTest)

#include "kill_switch_toggle_test.moc"

}  // namespace BRELM_TEST_FILE
