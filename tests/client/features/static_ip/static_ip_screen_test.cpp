#include <QtTest>
#include <memory>

#include "../../ui_kit/screen_rig_case.h"
#include "core/services/preferences_store.h"
#include "static_ip_screen_rig.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

namespace {

const QUrl kScreen(QStringLiteral("qrc:/qt/qml/BrelmX/StaticIp/StaticIpScreen.qml"));
const QUrl kAllocation(QStringLiteral("qrc:/qt/qml/BrelmX/StaticIp/AllocationDetailScreen.qml"));

QByteArray named(const char* prefix, qint64 id) { return QByteArray(prefix) + QByteArray::number(id); }

}  // namespace

class StaticIpScreenTest : public brelmx::testing::ScreenRigCase<brelmx::testing::StaticIpScreenRig> {
  Q_OBJECT

  void showScreen() {
    m_harness->view().setInitialProperties({{QStringLiteral("controller"), QVariant::fromValue(&m_rig->controller)}});
    QCOMPARE(m_harness->show(kScreen, QSize(420, 860)), QString());
    QTRY_COMPARE(m_rig->provider.loadingState(), brelmx::StaticIpLoadingState::loaded);
    QVERIFY(nextFrame());
  }
  // The allocation screen for `id` over a loaded dashboard.
  void showAllocation(qint64 id) {
    m_rig->messages.clear();
    m_harness->view().setInitialProperties({{QStringLiteral("controller"), QVariant::fromValue(&m_rig->detailFor(id))}});
    QCOMPARE(m_harness->show(kAllocation, QSize(420, 860)), QString());
    QVERIFY(nextFrame());
  }
  // The allocation screen for `id` as its route shows it: the screen asks the shell for its controller.
  void showAllocationOfTheShell(qint64 id) {
    m_rig->messages.clear();
    m_harness->view().setInitialProperties({{QStringLiteral("shell"), QVariant::fromValue<QObject*>(m_rig->app.shell.get())},
                                            {QStringLiteral("allocationId"), QVariant(double(id))}});
    QCOMPARE(m_harness->show(kAllocation, QSize(420, 860)), QString());
    QVERIFY(m_harness->root()->property("ready").toBool());
    QVERIFY(nextFrame());
  }
  void loadDashboard() {
    m_rig->provider.loadDashboard();
    QTRY_COMPARE(m_rig->provider.loadingState(), brelmx::StaticIpLoadingState::loaded);
  }
  // A finger pulling the list down from its middle, far past the refresh threshold.
  void pull(const char* list) {
    QQuickItem* flickable = item(list);
    QVERIFY(flickable);
    dragBy(brelmx::testing::centre(flickable) - QPoint(0, 200), 260);
  }
  // Types over what the field holds, as a user selecting it all would.
  void retype(const char* field, const QString& text) {
    type(field, QString());
    QTest::keyClick(&m_harness->view(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&m_harness->view(), Qt::Key_Backspace);
    type(field, text);
  }

 private slots:
  void initTestCase() { registerFonts(); }
  void init() { startRig(); }
  void cleanup() { stopRig(); }

  void dashboardInEnglishAndPersian() {
    showScreen();
    QVERIFY(shownInTree("staticIpSubscription"));
    QCOMPARE(text("staticIpPrice"), QStringLiteral("$9.50"));
    QVERIFY(shownInTree("staticIpRegion_us-east"));
    QVERIFY(!item("staticIpRegion_eu-central"));
    QVERIFY(!item("staticIpRegion_us-west"));
    themedScreenshotsInEnglishAndPersian(QStringLiteral("static-ip-dashboard-%1"));
    const qint64 id = m_rig->activeId();
    // The copy icon copies only; anywhere else the card opens its address.
    QQuickItem* card = item(named("staticIpAllocation_", id).constData());
    QVERIFY(click(findInTree(card, "staticIpCopy")));
    QCOMPARE(m_rig->clipboard, QStringList{m_rig->provider.getAllocationById(id)->publicIp});
    QVERIFY(m_rig->opened.isEmpty());
    // Its middle may lie in the copy icon's area; the title is the card's own.
    QVERIFY(click(findInTree(card, "staticIpAllocationTitle")));
    QCOMPARE(m_rig->opened, QList<qint64>{id});
  }

  // Pulled down and let go, the list reloads the dashboard and shows the spinner until it is in.
  void pullingTheDashboardReloadsIt() {
    showScreen();
    const auto mark = m_rig->dev.mark();
    pull("staticIpContent");
    QVERIFY(m_rig->controller.refreshing());
    QVERIFY(shownInTree("staticIpContentRefreshing"));
    QTRY_VERIFY(!m_rig->controller.refreshing());
    QCOMPARE(m_rig->dashboardLoadsSince(mark), 1);
    QVERIFY(!shownInTree("staticIpContentRefreshing"));
  }

  // With nothing held, no plan and no region on offer the page is short, and still pulls.
  void anEmptyDashboardStillPulls() {
    m_rig->dev.failNext("GET", "/staticip/dashboard", 200,
                        R"({"subscription":null,"allocations":[],"available_regions":[]})");
    showScreen();
    QVERIFY(shownInTree("staticIpEmpty"));
    QQuickItem* content = item("staticIpContent");
    QVERIFY(content->property("contentHeight").toReal() < content->height());
    const auto mark = m_rig->dev.mark();
    pull("staticIpContent");
    QVERIFY(m_rig->controller.refreshing());
    QTRY_VERIFY(!m_rig->controller.refreshing());
    QCOMPARE(m_rig->dashboardLoadsSince(mark), 1);
    QTRY_VERIFY(!shownInTree("staticIpEmpty"));
  }

  void aFailedFirstLoadShowsTheErrorAndRetries() {
    m_rig->dev.failNext("GET", "/staticip/dashboard", 503, R"({"detail":"Service unavailable"})");
    m_harness->view().setInitialProperties({{QStringLiteral("controller"), QVariant::fromValue(&m_rig->controller)}});
    QCOMPARE(m_harness->show(kScreen, QSize(420, 860)), QString());
    QTRY_COMPARE(m_rig->provider.loadingState(), brelmx::StaticIpLoadingState::error);
    QVERIFY(shownInTree("staticIpError"));
    tap("staticIpRetry");
    QTRY_COMPARE(m_rig->provider.loadingState(), brelmx::StaticIpLoadingState::loaded);
    QTRY_VERIFY(shownInTree("staticIpContent"));
  }

  // The seeded address with its two rules: copy, switch off, delete, and a pull that reloads.
  void allocationShowsItsRulesAndActsOnThem() {
    loadDashboard();
    const qint64 id = m_rig->activeId();
    const auto allocation = *m_rig->provider.getAllocationById(id);
    const qint64 first = allocation.portForwardRules[0].id;
    const qint64 second = allocation.portForwardRules[1].id;
    showAllocation(id);
    QCOMPARE(text("allocationAddress"), allocation.publicIp);
    QVERIFY(shownInTree(named("allocationRule_", second).constData()));
    themedScreenshotsInEnglishAndPersian(QStringLiteral("static-ip-allocation-%1"));

    tap("allocationCopyAddress");
    QCOMPARE(m_rig->clipboard.last(), allocation.publicIp);
    QQuickItem* firstCard = item(named("allocationRule_", first).constData());
    QVERIFY(click(findInTree(firstCard, "ruleCopy")));
    QCOMPARE(m_rig->clipboard.last(), allocation.publicIp + QStringLiteral(":8080"));
    QCOMPARE(m_rig->messages.last(), QStringLiteral("info: Copied: ") + allocation.publicIp + QStringLiteral(":8080"));

    const std::string rules = "/staticip/allocations/" + std::to_string(id) + "/port-forwarding/";
    QVERIFY(click(findInTree(firstCard, "ruleSwitch")));
    QTRY_VERIFY(!m_rig->provider.getAllocationById(id)->portForwardRules[0].enabled);
    QCOMPARE(QString::fromStdString(m_rig->dev.rawBodies(rules + std::to_string(first) + "/toggle").at(0)),
             QStringLiteral(R"({"enabled":false})"));
    QTRY_COMPARE(findInTree(item(named("allocationRule_", first).constData()), "ruleSwitch")->property("checked").toBool(),
                 false);

    QVERIFY(click(findInTree(item(named("allocationRule_", second).constData()), "ruleDelete")));
    QTRY_COMPARE(m_rig->messages.last(), QStringLiteral("success: Port forward deleted"));
    QTRY_VERIFY(!item(named("allocationRule_", second).constData()));

    const auto mark = m_rig->dev.mark();
    pull("allocationContent");
    QVERIFY(m_rig->detail->refreshing());
    QTRY_VERIFY(!m_rig->detail->refreshing());
    QCOMPARE(m_rig->dashboardLoadsSince(mark), 1);
  }

  // Filled in and submitted, the sheet closes, the backend gets the rule and the screen shows it.
  // The screen and its sheet are the program's own: the devices come from the shell's scanner.
  void addingARuleThroughTheSheet() {
    loadDashboard();
    const qint64 id = m_rig->activeId();
    showAllocationOfTheShell(id);
    tap("allocationAddRule");
    QVERIFY(settledSheet("portForwardSheet"));
    // Before any scan the sheet offers one: the scanner opens above it, and the devices it
    // then shows come into the sheet still open beneath.
    QVERIFY(shownInTree("portForwardScan"));
    QVERIFY(!shownInTree("portForwardDevices"));
    tap("portForwardScan");
    QCOMPARE(m_rig->currentRoute(), QStringLiteral("/scanner"));
    m_rig->openPastScan();
    QTRY_VERIFY(shownInTree("portForwardDevices"));
    QVERIFY(!shownInTree("portForwardScan"));
    QTRY_VERIFY(shownInTree("portForwardDevice_1"));
    QCOMPARE(findInTree(item("portForwardDevice_0"), "portForwardDeviceName")->property("text").toString(),
             QStringLiteral("Home NAS"));
    QCOMPARE(findInTree(item("portForwardDevice_1"), "portForwardDeviceAddress")->property("text").toString(),
             QStringLiteral("192.168.1.105"));
    // The pointer leaves the tiles, so no tooltip stands in the pictures.
    QTest::mouseMove(&m_harness->view(), QPoint(1, 1));
    themedScreenshotsInEnglishAndPersian(QStringLiteral("static-ip-add-port-forward-%1"));

    // A device fills the ports from its first open one and the description from its name.
    tap("portForwardDevice_0");
    QTRY_VERIFY(shownInTree("portForwardSelectedDevice"));
    QCOMPARE(text("portForwardExternalInput"), QStringLiteral("5000"));
    QCOMPARE(text("portForwardDescriptionInput"), QStringLiteral("Home NAS"));
    QVERIFY(shownInTree("portForwardQuickPort_8080"));
    tap("portForwardClearDevice");
    QTRY_VERIFY(shownInTree("portForwardDevice_0"));

    // A reserved port is refused under its field, and nothing goes out.
    const std::string path = "/staticip/allocations/" + std::to_string(id) + "/port-forwarding";
    retype("portForwardExternalInput", QStringLiteral("22"));
    tap("portForwardSubmit");
    QCOMPARE(text("portForwardExternalError"), QStringLiteral("Port 22 is reserved"));
    QVERIFY(m_rig->dev.rawBodies(path).empty());

    retype("portForwardExternalInput", QStringLiteral("8443"));
    tap("portForwardProtocol_2");
    tap("portForwardSamePort");
    QTRY_VERIFY(shownInTree("portForwardInternalInput"));
    QCOMPARE(text("portForwardInternalInput"), QStringLiteral("8443"));
    retype("portForwardInternalInput", QStringLiteral("3000"));
    retype("portForwardDescriptionInput", QStringLiteral("Home NAS"));
    tap("portForwardSubmit");
    QTRY_VERIFY(!item("portForwardSheet"));
    QTRY_COMPARE(m_rig->messages.value(0), QStringLiteral("success: Port forward created"));
    QCOMPARE(QString::fromStdString(m_rig->dev.rawBodies(path).at(0)),
             QStringLiteral(R"({"external_port":8443,"internal_port":3000,"protocol":"BOTH","description":"Home NAS"})"));
    const auto rules = m_rig->provider.getAllocationById(id)->portForwardRules;
    QCOMPARE(rules.back().externalPort, 8443);
    const QByteArray card = named("allocationRule_", rules.back().id);
    QTRY_VERIFY(shownInTree(card.constData()));
    QCOMPARE(findInTree(item(card.constData()), "ruleDescription")->property("text").toString(), QStringLiteral("Home NAS"));
  }

  void anUnknownAllocationShowsNotFoundAndStillOffersTheAddButton() {
    loadDashboard();
    showAllocation(987654);
    QVERIFY(shownInTree("allocationNotFound"));
    QVERIFY(!shownInTree("allocationContent"));
    QVERIFY(shownInTree("allocationAddRule"));
  }

  // The menu's release asks first, in the window's dialog: cancelled, nothing is sent; confirmed,
  // the address is released, the screen goes back and says so.
  void releaseAsksFirst() {
    loadDashboard();
    const qint64 id = m_rig->activeId();
    m_rig->messages.clear();
    m_harness->view().setInitialProperties(
        {{QStringLiteral("screen"), kAllocation},
         {QStringLiteral("screenProperties"), QVariantMap{{QStringLiteral("controller"), QVariant::fromValue(&m_rig->detailFor(id))}}}});
    QCOMPARE(m_harness->show(QUrl::fromLocalFile(QStringLiteral(BRELMX_SETTINGS_TEST_DIR "/ScreenFrame.qml")), QSize(420, 860)),
             QString());
    QTRY_VERIFY(shownInTree("allocationAddress"));
    const std::string path = "/staticip/allocations/" + std::to_string(id);
    const auto mark = m_rig->dev.mark();
    const auto openRelease = [this] {
      tap("pillHeaderTrailing");
      // The menu opens in the window's overlay, outside the screen's tree.
      QQuickItem* release = nullptr;
      QTRY_VERIFY((release = findInTree(m_harness->view().contentItem(), "allocationRelease")) && release->isVisible());
      QVERIFY(click(release));
      QTRY_VERIFY(settledSheet("glassConfirmDialog"));
    };
    openRelease();
    m_harness->screenshot(QStringLiteral("static-ip-release-confirm-en-dark"));
    tap("confirmCancel");
    QTRY_VERIFY(!find("glassConfirmDialog"));
    QVERIFY(m_rig->dev.requestsSince(mark).empty());
    openRelease();
    tap("confirmConfirm");
    QTRY_COMPARE(m_rig->backs, 1);
    QCOMPARE(m_rig->dev.requestsSince(mark).front(), "DELETE " + path);
    QCOMPARE(m_rig->messages.last(), QStringLiteral("success: Static IP released"));
  }
};

BRELM_QTEST_MAIN(StaticIpScreenTest)

#include "static_ip_screen_test.moc"

}  // namespace BRELM_TEST_FILE
