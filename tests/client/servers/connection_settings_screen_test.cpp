#include <QtTest>

#include "../ui_kit/screen_rig_case.h"
#include "connection_settings_rig.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using brelmx::UserRegion;
using brelmx::VPNProtocol;
using brelmx::testing::centre;
using Phase = brelmx::ConnectionSettingsActions::Phase;

class ConnectionSettingsScreenTest : public brelmx::testing::ScreenRigCase<brelmx::testing::SettingsRig> {
  Q_OBJECT

  QString showScreen() { return m_rig->show(*m_harness); }
  // Taps an item once the sheet's slide and layout have settled.
  bool tap(const char* name) {
    if (!QTest::qWaitFor([&] { return showing(name); })) return false;
    // A row below the sheet's fold is scrolled up first, as a user would.
    QQuickItem* body = item("connectionSheetBody");
    if (body && centre(item(name)).y() > m_harness->view().height() - 40) {
      auto* content = body->property("contentItem").value<QQuickItem*>();
      body->setProperty("contentY", item(name)->mapToItem(content, QPointF(0, 0)).y() - 20);
    }
    return click(item(name));
  }
  void closeSheet(const char* name) {
    QQuickItem* sheet = item(name);
    QVERIFY(sheet);
    QMetaObject::invokeMethod(sheet, "close", Q_ARG(QVariant, QVariant()));
    QTRY_VERIFY(!item(name));
  }
  bool onTheRight(const char* name) {
    QQuickItem* found = item(name);
    return found->mapToScene(QPointF(found->width() / 2, 0)).x() > m_harness->root()->width() / 2;
  }

 private slots:
  void initTestCase() { registerFonts(); }
  void init() { startRig(); }
  void cleanup() { stopRig(); }

  // Smart Connect, then manual set-up; the protocol sheet shows the store and writes a tap back.
  void protocolRowOpensTheSheet() {
    m_rig->setRegion(UserRegion::iran);
    m_rig->controller.refreshRegion();
    QCOMPARE(showScreen(), QString());
    QTRY_VERIFY(showing("smartConnectCard"));
    QVERIFY(!showing("protocolRow"));
    QVERIFY(tap("setUpManually"));
    QTRY_VERIFY(showing("protocolRow"));
    QCOMPARE(m_rig->store.vpnProtocol(), VPNProtocol::vless);
    QCOMPARE(text("protocolRowValue"), QStringLiteral("VLESS · Reality"));
    QCOMPARE(text("regionRowValue"), QStringLiteral("Iran"));
    QVERIFY(!onTheRight("connectionSettingsBack"));
    m_harness->screenshot(QStringLiteral("connection-settings-en"));
    themedScreenshots(QStringLiteral("connection-settings-en"));

    QVERIFY(tap("protocolRow"));
    QVERIFY(settledSheet("protocolSheet"));
    QTRY_VERIFY(showing("protocolSection0"));
    QVERIFY(contentDragResizesThenScrolls("protocolSheet", "connectionSheetBody"));
    QCOMPARE(findInTree(item("protocolSection0"), "protocolSectionTitle")->property("text").toString(),
             QStringLiteral("RECOMMENDED FOR IRAN"));
    QVERIFY(item("protocolMode_vless_reality")->property("selected").toBool());
    m_harness->screenshot(QStringLiteral("protocol-sheet-en"));
    themedScreenshots(QStringLiteral("protocol-sheet-en"));
    QVERIFY(tap("protocolMode_oc_cdn"));
    QTRY_COMPARE(m_rig->store.vpnProtocol(), VPNProtocol::brelmconnect);
    QCOMPARE(m_rig->store.brelmconnectTransport(), brelmx::BrelmConnectTransport::cdnFronting);
    QTRY_VERIFY(showing("protocolSecurityOptions"));
    QVERIFY(!item("protocolSmartConnect")->property("selected").toBool());

    // Persian: mirrored, with the texts of the sheet and the page in Persian.
    l10n()->setProperty("language", QStringLiteral("fa"));
    QTRY_COMPARE(item("connectionSheetTitle")->property("text").toString(), QString::fromUtf8("پروتکل"));
    m_harness->screenshot(QStringLiteral("protocol-sheet-fa"));
    themedScreenshots(QStringLiteral("protocol-sheet-fa"));
    closeSheet("protocolSheet");
    QTRY_COMPARE(text("protocolRowValue"), QStringLiteral("BrelmConnect · CDN"));
    QTRY_VERIFY(onTheRight("connectionSettingsBack"));
    QCOMPARE(text("regionRowValue"), QString::fromUtf8("ایران"));
    m_harness->screenshot(QStringLiteral("connection-settings-fa"));
    themedScreenshots(QStringLiteral("connection-settings-fa"));
  }

  // The stealth sheet writes a level and a disguise; the region sheet's choice reaches the row.
  void stealthAndRegionSheets() {
    m_rig->store.setVpnProtocol(VPNProtocol::wireguard);
    QCOMPARE(showScreen(), QString());
    QVERIFY(tap("stealthRow"));
    QVERIFY(settledSheet("stealthSheet"));
    QVERIFY(!showing("stealthCdnNote"));
    QVERIFY(tap("stealthLevel3"));
    QTRY_VERIFY(m_rig->store.tcpSplitEnabled());
    QCOMPARE(m_rig->store.tlsFragmentMode(), brelmx::TlsFragmentMode::aggressive);
    QVERIFY(tap("stealthTile6"));
    QTRY_COMPARE(m_rig->store.effectiveMimicry(), brelmx::MimicryProtocol::zoom);
    m_harness->screenshot(QStringLiteral("stealth-sheet-en"));
    themedScreenshots(QStringLiteral("stealth-sheet-en"));
    closeSheet("stealthSheet");
    QTRY_COMPARE(text("stealthRowValue"), QStringLiteral("Max"));

    QVERIFY(tap("regionRow"));
    QVERIFY(settledSheet("regionSheet"));
    QTRY_VERIFY(showing("regionDetected"));
    QVERIFY(tap("regionRow2"));
    QTRY_COMPARE(m_rig->failover.userRegion(), UserRegion::china);
    QTRY_VERIFY(!showing("regionDetected"));
    m_harness->screenshot(QStringLiteral("region-sheet-en"));
    closeSheet("regionSheet");
    QTRY_COMPARE(text("regionRowValue"), QStringLiteral("China"));
  }

  // The header's buttons reach the controller.
  void powerAndBackReachTheController() {
    m_rig->actions.state = Phase::connected;
    QCOMPARE(showScreen(), QString());
    m_rig->controller.connectionChanged();
    QTRY_COMPARE(text("connectionStatusText"), QStringLiteral("Protected"));
    QVERIFY(tap("powerButton"));
    QTRY_COMPARE(m_rig->actions.calls, QStringList{"disconnect"});
    QVERIFY(tap("connectionSettingsBack"));
    QTRY_COMPARE(m_rig->actions.calls, (QStringList{"disconnect", "back"}));
    QVERIFY(tap("killSwitchToggle"));
    QTRY_COMPARE(m_rig->killSwitch.asked, QList<bool>{true});
  }
};

BRELM_QTEST_MAIN(ConnectionSettingsScreenTest)

#include "connection_settings_screen_test.moc"

}  // namespace BRELM_TEST_FILE
