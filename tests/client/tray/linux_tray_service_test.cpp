#include "presentation/tray/linux_tray_service.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "../servers/loopback_fixtures.h"
#include "../shell/log_capture.h"
#include "app_localizations.h"
#include "core/di/service_locator.h"
#include "core/services/network_analyzer.h"
#include "core/services/preferences_store.h"
#include "presentation/navigation/app_navigator.h"
#include "presentation/navigation/page_wrapper.h"
#include "presentation/providers/connection_settings_provider.h"
#include "presentation/providers/language_provider.h"
#include "presentation/tray/tray_icon_view.h"
#include "task_runner.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using brelmx::LinuxTrayService;

// The tray as start-up sets it up, in a real tray host (trayer) on the test display: it binds
// the locator's providers, follows the settings and takes the interface language's texts once
// per change of language. The cases run in order: the first finds no tray host.
class LinuxTrayServiceTest : public QObject {
  Q_OBJECT

  QTemporaryDir m_dir;
  QProcess m_host;

  static LinuxTrayService& tray() { return LinuxTrayService::instance(); }
  static QStringList topLevelTexts() {
    QStringList texts;
    for (QAction* action : tray().view()->menu()->actions()) {
      texts << (action->isSeparator() ? QStringLiteral("---") : action->text());
    }
    return texts;
  }
  static QAction* action(const char* key) {
    return tray().view()->menu()->findChild<QAction*>(QLatin1String(key));
  }
  void startTrayHost() {
    m_host.start(QStringLiteral("trayer"), {QStringLiteral("--edge"), QStringLiteral("top"), QStringLiteral("--widthtype"),
                                            QStringLiteral("pixel"), QStringLiteral("--width"), QStringLiteral("200")});
    QVERIFY2(m_host.waitForStarted(), "trayer is missing: scripts/install-deps.sh installs it");
    QTRY_VERIFY_WITH_TIMEOUT(brelmx::TrayIconView::isAvailable(), 10000);
  }
  void stopTrayHost() {
    if (m_host.state() == QProcess::NotRunning) return;
    m_host.terminate();
    if (!m_host.waitForFinished(3000)) m_host.kill();
  }

 private slots:
  void initTestCase() {
    brelmx::PreferencesStore::setInstance(
        std::make_unique<brelmx::PreferencesStore>(m_dir.filePath(QStringLiteral("prefs.json"))));
  }
  void cleanupTestCase() {
    LinuxTrayService::release();
    brelmx::serviceLocator.releaseAll();
    stopTrayHost();
  }

  void withoutATrayHostTheClientRunsOnWithoutATray() {
    QVERIFY(!brelmx::TrayIconView::isAvailable());
    brelmx::testing::LogCapture log;
    brelmx::testing::runToEnd(tray().initialize());
    QVERIFY(!tray().isInitialized());
    QVERIFY(!tray().view());
    QVERIFY2(log.contains(QStringLiteral("🐧 [Tray] Tray unavailable: no system tray on this desktop")), qPrintable(log.all()));
    tray().syncLocalizations(std::make_unique<brelmx::l10n::AppLocalizationsFa>());
    QVERIFY(!tray().view());
  }

  void theIconEmbedsAndTheMenuFollowsSettingsAndLanguage() {
    startTrayHost();
    brelmx::testing::FakeConnectivityMonitor monitor;
    brelmx::NetworkAnalyzer analyzer(monitor, {});
    auto& settings = brelmx::serviceLocator.registerSingleton(std::make_unique<brelmx::ConnectionSettingsProvider>(analyzer));
    brelmx::testing::LogCapture log;
    brelmx::testing::runToEnd(tray().initialize());
    QVERIFY(tray().isInitialized());
    QVERIFY2(log.contains(QStringLiteral("🐧 [Tray] Linux tray initialized")), qPrintable(log.all()));
    QSystemTrayIcon& icon = tray().view()->icon();
    QVERIFY(icon.isVisible());
    QVERIFY(!icon.icon().pixmap(32).isNull());
    QTRY_VERIFY_WITH_TIMEOUT(!icon.geometry().isEmpty(), 10000);
    // No connection engine in the locator: disconnected.
    QCOMPARE(icon.toolTip(), QStringLiteral("BrelmVPN"));
    const QStringList english = {"○ Not Connected", "---", "Connect", "---", "Protocol", "---", "Kill Switch", "---",
                                 "Open BrelmVPN", "Quit BrelmVPN"};
    QCOMPARE(topLevelTexts(), english);

    settings.setKillSwitchEnabled(true);
    QTRY_VERIFY(action("killswitch")->isChecked());
    // Clicked with no VPN service to switch the firewall: the choice stays as it was.
    action("killswitch")->trigger();
    QTRY_VERIFY2(log.contains(QStringLiteral("🐧 [Tray] Toggle kill switch error: ")), qPrintable(log.all()));
    QVERIFY(settings.killSwitchEnabled());
    QTRY_VERIFY(action("killswitch")->isChecked());
    // No view window in this program.
    action("show")->trigger();
    QVERIFY2(log.contains(QStringLiteral("🐧 [Tray] Show window error: the client has no window to show")),
             qPrintable(log.all()));

    // The language switched as the user does: the page wrapper hands the tray its texts.
    brelmx::LanguageProvider language;
    brelmx::AppNavigator navigator;
    brelmx::PageWrapper wrapper(language, nullptr, navigator);
    wrapper.start();
    QCOMPARE(topLevelTexts(), english);
    language.setAppLanguage(QStringLiteral("fa"));
    const QStringList persian = {"○ متصل نیست", "---", "اتصال", "---", "پروتکل", "---", "قطع اضطراری", "---",
                                 "باز کردن BrelmVPN", "خروج از BrelmVPN"};
    QCOMPARE(topLevelTexts(), persian);
    QVERIFY(action("killswitch")->isChecked());
    QCOMPARE(action("proto:auto")->text(), QStringLiteral("اتصال هوشمند"));
    QCOMPARE(action("proto:wg_cdn")->text(), QStringLiteral("WireGuard · CDN"));
    // The same language again leaves the menu as it is.
    const QMenu* shown = tray().view()->menu();
    tray().syncLocalizations(std::make_unique<brelmx::l10n::AppLocalizationsFa>());
    QCOMPARE(tray().view()->menu(), shown);
    language.setAppLanguage(QStringLiteral("en"));
    QCOMPARE(topLevelTexts(), english);

    // Started once: a second start changes nothing.
    shown = tray().view()->menu();
    brelmx::testing::runToEnd(tray().initialize());
    QCOMPARE(tray().view()->menu(), shown);
  }

  // The program itself, started as the desktop starts it, puts its icon into the tray.
  void theProgramSetsUpItsTray() {
    QTemporaryDir home;
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home.path());
    for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_STATE_HOME", "XDG_CACHE_HOME"}) {
      env.remove(QString::fromLatin1(name));
    }
    // Its own link socket, away from any other client on this machine.
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::MergedChannels);
    const QString screenshot = home.filePath(QStringLiteral("first-screen.png"));
    program.start(QStringLiteral(BRELMX_PATH),
                  {QStringLiteral("--screenshot"), screenshot, QStringLiteral("--quit-after-screenshot")});
    QVERIFY(program.waitForFinished(45000));
    const QString output = QString::fromUtf8(program.readAll());
    QVERIFY2(program.exitStatus() == QProcess::NormalExit && program.exitCode() == 0, qPrintable(output));
    QVERIFY2(output.contains(QStringLiteral("🐧 [Tray] Linux tray initialized")), qPrintable(output));
    // Before the root view.
    QVERIFY2(output.indexOf(QStringLiteral("🐧 [Tray] Linux tray initialized")) <
                 output.indexOf(QStringLiteral("Showing the root view")),
             qPrintable(output));
  }
};

BRELM_QTEST_MAIN(LinuxTrayServiceTest)

#include "linux_tray_service_test.moc"

}  // namespace BRELM_TEST_FILE
