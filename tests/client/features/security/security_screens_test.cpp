#include <QGuiApplication>
#include <QClipboard>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "../../ui_kit/screen_rig_case.h"
#include "features/security/screens/app_scanner_controller.h"
#include "features/security/screens/model_settings_controller.h"
#include "features/security/screens/pegasus_check_controller.h"
#include "features/security/screens/scam_guard_chat_controller.h"
#include "features/security/screens/security_dashboard_controller.h"
#include "features/security/screens/spyware_scan_controller.h"
#include "features/security/screens/threat_feed_controller.h"
#include "features/security/security_state.h"
#include "presentation/providers/security_provider.h"
#include "presentation/providers/account_security_score.h"
#include "manual_clock.h"
#include "security_devserver.h"
#include "task_runner.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using brelmx::testing::ManualClock;
using std::chrono::milliseconds;

namespace {

QUrl screen(const char* name) { return QUrl(QStringLiteral("qrc:/qt/qml/BrelmX/Security/%1.qml").arg(QLatin1String(name))); }

// The security state the root view holds, over a signed-in service and a devserver model server,
// with the client's clock under the test's hand for the timed runs.
struct SecurityRig {
  SecurityRig() { guard.signIn(); }
  brelmx::testing::SecurityDevserver guard;
  QTemporaryDir models;
  brelmx::SecurityState state{guard.client, models.filePath(QStringLiteral("ml_models")),
                              QStringLiteral("http://127.0.0.1:%1/v1/ml/models").arg(guard.stack.server.port())};
  ManualClock clock;
};

}  // namespace

class SecurityScreensTest : public brelmx::testing::ScreenRigCase<SecurityRig> {
  Q_OBJECT

  template <typename Controller>
  void show(const char* name, Controller& controller) {
    m_harness->view().setInitialProperties({{QStringLiteral("controller"), QVariant::fromValue(&controller)}});
    QCOMPARE(m_harness->show(screen(name), QSize(420, 900)), QString());
  }
  // English and Persian, dark and light: <name>-<language>-<theme>.
  void pictures(const QString& name) {
    for (const char* language : {"en", "fa"}) {
      for (const bool dark : {true, false}) {
        setLook(language, dark);
        QTest::qWait(300);
        m_harness->screenshot(QStringLiteral("%1-%2-%3").arg(name, QLatin1String(language), QLatin1String(dark ? "dark" : "light")));
      }
    }
    setLook("en", true);
  }
  // The steps of a timed run, one clock step at a time, until `done`.
  template <typename Done>
  bool runUntil(milliseconds step, Done done) {
    return QTest::qWaitFor([&] {
      if (done()) return true;
      m_rig->clock.advance(step);
      return done();
    }, 20000);
  }
  brelmx::AppSecurityProvider& apps() { return m_rig->state.providers().appSecurity(); }

 private slots:
  void initTestCase() { registerFonts(); }
  void init() { startRig(); }
  void cleanup() { stopRig(); }

  // The first opening loads the feed and the figures; with no threats the score is 100; a built
  // tool's tile and link open its screen, and only a tool this client lacks answers coming soon.
  void dashboard() {
    QStringList opened;
    brelmx::SecurityDashboardController controller(m_rig->state.providers(), nullptr, m_rig->clock, [&](const QString& route) {
      opened << route;
      return true;
    });
    QSignalSpy said(&controller, &brelmx::SecurityDashboardController::messageShown);
    show("SecurityDashboardScreen", controller);
    QTRY_VERIFY(!controller.scoreLoading());
    QCOMPARE(controller.statsState(), QStringLiteral("loaded"));
    QCOMPARE(text("securityScore"), QStringLiteral("100"));
    QCOMPARE(text("securityStatusText"), QStringLiteral("Excellent Protection"));
    QVERIFY(!shownInTree("securityAlertStrip"));
    QCOMPARE(m_rig->guard.requestsTo("/intelligence").size(), 1u);
    tap("threatIntelHeaderAction");
    const std::pair<const char*, const char*> tiles[] = {{"securityTool_pegasusCheck", "/security/pegasus-check"},
                                                         {"securityTool_darkWebMonitor", "/security/dark-web"},
                                                         {"securityTool_digitalFootprint", "/security/footprint"},
                                                         {"securityTool_threatFeed", "/security/threat-feed"},
                                                         {"securityTool_appScanner", "/security/app-scanner"},
                                                         {"securityTool_urlChecker", "/security/scam-guard"},
                                                         {"securityTool_smsChecker", "/security/scam-guard"}};
    for (const auto& [tile, route] : tiles) tap(tile);
    QStringList routes{QStringLiteral("/security/threat-feed")};
    for (const auto& [tile, route] : tiles) routes << QString::fromLatin1(route);
    QTRY_COMPARE(opened, routes);
    QCOMPARE(said.size(), 0);
    tap("securityTool_qrScanner");
    QTRY_COMPARE(said.size(), 1);
    QCOMPARE(said.at(0).at(0).toString(), QStringLiteral("QR Scanner coming soon"));
    QCOMPARE(opened.size(), routes.size());
    // A toggle flips once the service took it.
    QVERIFY(m_rig->state.providers().scamGuard().callProtection());
    tap("protection_call");
    QTRY_VERIFY(!m_rig->state.providers().scamGuard().callProtection());
    pictures(QStringLiteral("security-dashboard"));

    // The app scan's sample list holds a threat: it is shown as a sample finding, never scored as
    // one of this computer's.
    brelmx::testing::finish(apps().scanApps(nlohmann::ordered_json::array(
        {nlohmann::ordered_json{{"package_name", "com.tiktok.android"}, {"app_name", "TikTok"}},
         nlohmann::ordered_json{{"package_name", "com.whatsapp"}}})));
    QCOMPARE(apps().threatCount(), 1);
    QTRY_VERIFY(shownInTree("securityAlertStrip"));
    QCOMPARE(text("securityScore"), QStringLiteral("100"));
    QCOMPARE(text("securityStatusText"), QStringLiteral("Excellent Protection"));
    QCOMPARE(text("sampleFindingsFigure"), QStringLiteral("Sample findings: 1"));
    QCOMPARE(text("sampleFindingsLine"), QStringLiteral("The scans ran on sample data: their findings are not about this computer and are not counted in the score"));
    item("securityScroll")->setProperty("contentY", -item("securityScroll")->property("topMargin").toReal());
    pictures(QStringLiteral("security-dashboard-sample-findings"));
  }

  // Reopening refreshes the figures only: no second feed page is appended.
  void dashboardReopened() {
    {
      brelmx::SecurityDashboardController first(m_rig->state.providers(), nullptr, m_rig->clock);
      first.screenShown();
      QTRY_VERIFY(m_rig->state.providers().isInitialized());
    }
    const std::size_t items = m_rig->state.providers().threatIntel().feed().size();
    brelmx::SecurityDashboardController again(m_rig->state.providers(), nullptr, m_rig->clock);
    QVERIFY(!again.scoreLoading() || m_rig->state.providers().threatIntel().isLoadingStats());
    again.screenShown();
    QTRY_VERIFY(!again.scoreLoading());
    QCOMPARE(m_rig->state.providers().threatIntel().feed().size(), items);
    QCOMPARE(m_rig->guard.requestsTo("/intelligence").size(), 1u);
  }

  // The score is the account page's: the signed-in demo account has a verified e-mail and neither
  // two-factor sign-in nor a passkey, so the Security Center rates it at risk as the account page
  // does, never "Excellent" beside it.
  void dashboardScoresTheAccountAsTheAccountPageDoes() {
    brelmx::SecurityProvider account(m_rig->guard.stack.client, m_rig->guard.stack.keyring);
    brelmx::SecurityDashboardController controller(m_rig->state.providers(), &account, m_rig->clock);
    show("SecurityDashboardScreen", controller);
    QTRY_VERIFY(account.status().has_value());
    QTRY_VERIFY(!controller.scoreLoading());
    QCOMPARE(controller.score(), brelmx::AccountSecurityScore::of(account.status()));
    QCOMPARE(controller.score(), 30);
    QTRY_COMPARE(text("securityScore"), QStringLiteral("30"));
    QCOMPARE(text("securityStatusText"), QStringLiteral("At Risk - Action Required"));
    pictures(QStringLiteral("security-dashboard-account-score"));
  }

  // The feed's cards, a chip that reloads page 0 with its filter, the detail sheet without a
  // Block control, and a lookup.
  void threatFeed() {
    brelmx::ThreatFeedController controller(m_rig->state.providers().threatIntel(), m_rig->clock);
    show("ThreatFeedScreen", controller);
    QTRY_COMPARE(controller.feedState(), QStringLiteral("list"));
    QCOMPARE(controller.items().size(), 50);
    pictures(QStringLiteral("security-threat-feed"));

    controller.setShowFilters(true);
    const std::uint64_t since = m_rig->guard.lastSeq();
    controller.toggleSeverity(QStringLiteral("critical"));
    QTRY_VERIFY(!m_rig->state.providers().threatIntel().isLoading() && controller.feedState() != QLatin1String("loading"));
    const auto loads = m_rig->guard.requestsTo("/intelligence", since);
    QVERIFY(!loads.empty());
    QCOMPARE(loads.back().at("query").get<std::string>(), std::string("page=0&page_size=50&severity=critical"));
    for (const QVariant& entry : controller.items()) QCOMPARE(entry.value<brelmx::ThreatView>().severity, QStringLiteral("CRITICAL"));
    QCOMPARE(controller.activeFilterCount(), 1);
    controller.toggleSeverity(QStringLiteral("critical"));
    QTRY_COMPARE(controller.activeFilterCount(), 0);

    controller.setShowFilters(false);
    QTRY_COMPARE(controller.feedState(), QStringLiteral("list"));
    const QString id = controller.items().first().value<brelmx::ThreatView>().id;
    QMetaObject::invokeMethod(m_harness->root(), "openDetail", Q_ARG(QVariant, id));
    QTRY_VERIFY(shownInTree("threatDetailSheet"));
    QVERIFY(shownInTree("threatDetailCorrelate"));
    QVERIFY(!item("threatDetailBlock"));
    m_harness->screenshot(QStringLiteral("security-threat-detail-en-dark"));
  }

  void lookup() {
    brelmx::ThreatFeedController controller(m_rig->state.providers().threatIntel(), m_rig->clock);
    show("ThreatFeedScreen", controller);
    m_harness->root()->setProperty("tab", 1);
    // The rows stand while the screen changes around them: a Repeater keeps its delegates only
    // while the list it is handed again compares equal.
    QTRY_VERIFY(item("lookupExample0"));
    const QPointer<QQuickItem> example = item("lookupExample0");
    controller.setSearchText(QStringLiteral("185"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY2(example, "a change elsewhere on the screen made the example rows again");
    controller.setSearchText(QString());
    tap("lookupExample0");
    QCOMPARE(controller.lookupText(), QStringLiteral("185.220.101.1"));
    tap("lookupButton");
    QTRY_VERIFY(shownInTree("lookupResultCard"));
    QVERIFY(!shownInTree("lookupExamples"));
    QVERIFY(!item("lookupBlock"));
    m_harness->screenshot(QStringLiteral("security-lookup-en-dark"));
    tap("lookupClose");
    QTRY_VERIFY(shownInTree("lookupExamples"));
    QCOMPARE(controller.lookupText(), QStringLiteral("185.220.101.1"));
  }

  // The texts shown in the check's own cards (not the general tips) that speak of the user's
  // device or tell them to act: the check only ever looks at the sample profile.
  QStringList claimsAboutThisDevice() {
    QStringList claims;
    for (const char* card : {"pegasusHero", "pegasusStartCard", "pegasusScanningCard", "pegasusResultsCard"}) {
      QQuickItem* root = item(card);
      if (!root || !shownInTree(card)) continue;
      QList<QQuickItem*> items = root->findChildren<QQuickItem*>();
      for (QQuickItem* shown : items) {
        const QString text = shown->property("text").toString();
        if (!shown->isVisible() || text.isEmpty()) continue;
        if (text.contains(QLatin1String("your device"), Qt::CaseInsensitive) ||
            text.contains(QLatin1String("Immediate Action Required"), Qt::CaseInsensitive)) {
          claims << text;
        }
      }
    }
    return claims;
  }

  // Five steps, then the sample profile's verdict, which is never said to be this machine's.
  void pegasusCheck() {
    brelmx::PegasusCheckController controller(apps(), m_rig->clock);
    show("PegasusCheckScreen", controller);
    QVERIFY(shownInTree("securityDemoNotice"));
    QVERIFY(shownInTree("pegasusStartCard"));
    QCOMPARE(claimsAboutThisDevice(), QStringList());
    tap("pegasusStart");
    QTRY_VERIFY(shownInTree("pegasusScanningCard"));
    QCOMPARE(claimsAboutThisDevice(), QStringList());
    QVERIFY(runUntil(milliseconds(100), [&] { return !controller.isScanning(); }));
    QTRY_VERIFY(shownInTree("pegasusResultsCard"));
    QCOMPARE(text("pegasusHeroTitle"), QStringLiteral("Sample result: No Threats Found"));
    QCOMPARE(text("pegasusHeroLine"), QStringLiteral("No threats found in the sample data"));
    QCOMPARE(claimsAboutThisDevice(), QStringList());
    pictures(QStringLiteral("security-pegasus"));
  }

  // A verdict with indicators is the sample's too: no alarm about this machine.
  void pegasusCheckWithIndicators() {
    m_rig->guard.script("POST", "/app/pegasus-check", 200,
                        R"({"is_pegasus_detected":true,"risk_score":90,"indicators":["Known Pegasus process or package names"],)"
                        R"("suspicious_processes":["bh"],"suspicious_packages":[],)"
                        R"("recommendation":"Back up your data, reset the device and contact a security professional.",)"
                        R"("checked_at":"2026-01-05T10:00:00Z"})");
    brelmx::PegasusCheckController controller(apps(), m_rig->clock);
    show("PegasusCheckScreen", controller);
    tap("pegasusStart");
    QVERIFY(runUntil(milliseconds(100), [&] { return !controller.isScanning(); }));
    QTRY_VERIFY(shownInTree("pegasusActionTitle"));
    QCOMPARE(text("pegasusHeroTitle"), QStringLiteral("Sample result: Threat Detected"));
    QCOMPARE(text("pegasusHeroLine"), QStringLiteral("Pegasus indicators found in the sample profile"));
    QCOMPARE(text("pegasusActionTitle"), QStringLiteral("A device with this profile would need immediate action"));
    QCOMPARE(claimsAboutThisDevice(), QStringList());
    pictures(QStringLiteral("security-pegasus-indicators"));
  }

  // The sample apps' verdicts with the demonstration label, filtered, and one app's details.
  void appScanner() {
    brelmx::AppScannerController controller(apps(), m_rig->clock);
    show("AppScannerScreen", controller);
    tap("appScannerStart");
    QVERIFY(runUntil(milliseconds(150), [&] { return !controller.isScanning(); }));
    QTRY_VERIFY(controller.hasResults());
    QCOMPARE(controller.results().size(), 15);
    QVERIFY(shownInTree("securityDemoNotice"));
    pictures(QStringLiteral("security-app-scanner"));
    // A verdict card follows the reading direction: in Persian the initial stands at the right
    // edge and the chevron at the left, with the score still read as "score/100".
    for (const char* language : {"en", "fa"}) {
      setLook(language, true);
      QVERIFY(nextFrame());
      const QRectF tile = brelmx::testing::paintedInScene(item("appResultTile"));
      const QRectF chevron = brelmx::testing::paintedInScene(item("appResultChevron"));
      const QRectF score = brelmx::testing::paintedInScene(item("appResultScore"));
      const QRectF total = brelmx::testing::paintedInScene(item("appResultTotal"));
      const bool rtl = QByteArray(language) == "fa";
      QVERIFY2(rtl ? chevron.right() < tile.left() : tile.right() < chevron.left(), language);
      QVERIFY2(score.right() <= total.left() + 0.5, language);
    }
    setLook("en", true);
    tap("appFilter_threats");
    QTRY_COMPARE(controller.results().size(), 2);  // the two TikTok packages
    const auto first = controller.results().first().value<brelmx::AppScanView>();
    QCOMPARE(first.name, QStringLiteral("TikTok"));
    const brelmx::AppScanView detail = controller.detail(first.packageName);
    QVERIFY(detail.threatening);
    QMetaObject::invokeMethod(m_harness->root(), [&] {
      QQmlComponent sheet(m_harness->view().engine(), screen("AppDetailSheet"));
      QObject* made = sheet.createWithInitialProperties({{"entry", QVariant::fromValue(detail)}, {"parent", QVariant::fromValue(m_harness->root())}});
      QVERIFY2(made, qPrintable(sheet.errorString()));
    });
    QTRY_VERIFY(shownInTree("appThreatIndicators"));
    m_harness->screenshot(QStringLiteral("security-app-detail-en-dark"));
    // On the light theme an indicator keeps its tile tinted from the vivid colour and draws its
    // icon in the shade that reads on a light page.
    setLook("en", false);
    m_harness->screenshot(QStringLiteral("security-app-detail-en-light"));
    brelmx::AppScanView flagged = detail;
    flagged.malicious = flagged.spyware = flagged.stalkerware = true;
    QMetaObject::invokeMethod(m_harness->root(), [&] {
      QQmlComponent sheet(m_harness->view().engine(), screen("AppDetailSheet"));
      QObject* made = sheet.createWithInitialProperties({{"entry", QVariant::fromValue(flagged)}, {"parent", QVariant::fromValue(m_harness->root())}});
      QVERIFY2(made, qPrintable(sheet.errorString()));
    });
    QTRY_VERIFY(item("appIndicator_bug"));
    const struct {
      const char* row;
      QRgb ink;
      QRgb tint;
    } indicators[] = {{"appIndicator_bug", 0xFFE0354A, 0xFFFF5C6C},
                      {"appIndicator_eye", 0xFFD81B86, 0xFFFF3DA6},
                      {"appIndicator_user_check", 0xFFD81B86, 0xFFFF3DA6}};
    for (const auto& indicator : indicators) {
      QCOMPARE(item(indicator.row)->property("tone").value<QColor>().rgba(), indicator.ink);
      QCOMPARE(item(indicator.row)->property("tint").value<QColor>().rgba(), indicator.tint);
    }
    setLook("en", true);
  }

  // Six phases, then the stalkerware check; a detected app makes a threat card.
  void spywareScan() {
    m_rig->guard.script("POST", "/app/stalkerware-check", 200,
                        R"({"detected":[{"package_name":"com.mspy.lite","app_name":"System Service","is_stalkerware":true,)"
                        R"("is_spyware":true,"risk_score":92,"risk_level":"critical","threats":["Stalkerware","Covert location tracking"]}]})");
    brelmx::SpywareScanController controller(apps(), m_rig->clock);
    show("SpywareScanScreen", controller);
    tap("spywareStart");
    QTRY_VERIFY(shownInTree("spywarePhases"));
    QVERIFY(runUntil(milliseconds(250), [&] { return !controller.isScanning(); }));
    QTRY_VERIFY(shownInTree("spywareResults"));
    QCOMPARE(controller.detected().size(), 1);
    QCOMPARE(text("spywareTitle"), QStringLiteral("Sample result: 1 Spyware Detected!"));
    QVERIFY(shownInTree("securityDemoNotice"));
    pictures(QStringLiteral("security-spyware"));

    // The detected app is one of the sample list: confirming its removal says nothing was removed.
    giveFeedbackHost();
    tap("spywareRemove");
    QTRY_VERIFY(settledSheet("glassConfirmDialog"));
    QVERIFY2(!find("spywareThreatSheet"), "the Remove tap also opened the details");
    tap("confirmConfirm");
    QTRY_COMPARE(shownSnackbar(), QStringLiteral("Demonstration – nothing was removed from this computer."));
    QCOMPARE(controller.detected().size(), 1);
    tap("spywareCardBody");
    QTRY_VERIFY(find("spywareThreatSheet"));
  }

  // A verdict from the service, then with the service down the offline check, which says so.
  void scamGuardChat() {
    brelmx::ScamGuardChatController controller(m_rig->state.providers().scamGuard(), m_rig->clock, {});
    show("ScamGuardChatScreen", controller);
    QTRY_COMPARE(controller.messages().size(), 1u);
    controller.analyzeMessage(QStringLiteral("URGENT: your bank account is locked, send your password to win a prize"));
    QTRY_COMPARE(controller.messages().size(), 3u);
    QVERIFY(controller.messages().back().verdict.has_value());
    m_rig->guard.script("POST", "/scam/sms/analyze", 502, "upstream down");
    controller.analyzeMessage(QStringLiteral("Hello, lunch at noon?"));
    QTRY_COMPARE(controller.messages().size(), 5u);
    QVERIFY(!controller.messages().back().verdict.has_value());
    QVERIFY2(controller.messages().back().text.startsWith(QStringLiteral("**Offline check")), qPrintable(controller.messages().back().text));
    // The offline header is in the screen's language.
    controller.setLanguage(QStringLiteral("fa"));
    m_rig->guard.script("POST", "/scam/sms/analyze", 502, "upstream down");
    controller.analyzeMessage(QStringLiteral("Hello, lunch at noon?"));
    QTRY_COMPARE(controller.messages().size(), 7u);
    QVERIFY2(controller.messages().back().text.startsWith(QString::fromUtf8("**بررسی آفلاین: BrelmGuard")),
             qPrintable(controller.messages().back().text));
    controller.setLanguage(QStringLiteral("en"));
    pictures(QStringLiteral("security-scam-guard"));
    QCOMPARE(controller.history().size(), 1);
  }

  // Paste puts another program's text in the field: its control characters go and an override
  // it opens ends with it, so what is typed after it is not turned around.
  void scamGuardPasteIsContained() {
    brelmx::ScamGuardChatController controller(m_rig->state.providers().scamGuard(), m_rig->clock, {});
    show("ScamGuardChatScreen", controller);
    QGuiApplication::clipboard()->setText(QStringLiteral("Win") + QChar(0) + QChar(0x07) +
                                          QStringLiteral(" a \u202eezirp\n\u2067now"));
    tap("chatQuick_paste");
    QCOMPARE(text("chatInput"), QStringLiteral("Win a \u202eezirp\u202c\n\u2067now\u2069"));
  }

  // The catalogue's five cards; one download marks its card downloaded. This machine has no
  // inference runtime, so the model is only stored: the status says so and what answers
  // instead, and the benefits of on-device detection are not offered.
  void modelSettings() {
    brelmx::ModelSettingsController controller(m_rig->state.models());
    show("ModelSettingsScreen", controller);
    QTRY_VERIFY(shownInTree("modelStatusCard"));
    QCOMPARE(text("modelStatusTitle"), QStringLiteral("Setup Required"));
    QVERIFY(!controller.runtimeAvailable());
    QVERIFY(shownInTree("modelRuntimeMissing"));
    tap("modelAction_scam_classifier");
    QTRY_COMPARE(controller.downloadedText(), QStringLiteral("1 of 5 models downloaded"));
    QVERIFY(!controller.ready());
    QCOMPARE(text("modelStatusTitle"), QStringLiteral("Models Stored"));
    QVERIFY(shownInTree("modelRuntimeMissing"));
    QVERIFY(text("modelRuntimeMissingText").contains(QStringLiteral("BrelmGuard")));
    QVERIFY(!shownInTree("modelBenefits"));
    pictures(QStringLiteral("security-models"));
  }
};

BRELM_QTEST_MAIN(SecurityScreensTest)

#include "security_screens_test.moc"

}  // namespace BRELM_TEST_FILE
