#include <QtTest>

#include "features/security_tools/firewall/firewall_rules_controller.h"
#include "tool_screen_case.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

namespace {

const QUrl kScreen(QStringLiteral("qrc:/qt/qml/BrelmX/SecurityTools/FirewallRulesScreen.qml"));

}  // namespace

// The firewall rules screen over its own controller, in a desktop-sized window.
class FirewallRulesScreenTest : public brelmx::testing::ToolScreenCase {
  Q_OBJECT

  brelmx::security_tools::FirewallRulesController* controller() {
    return qobject_cast<brelmx::security_tools::FirewallRulesController*>(
        m_harness->root()->property("controller").value<QObject*>());
  }
  int rows() { return item("ruleList")->property("count").toInt(); }

 private slots:
  void initTestCase() { registerFonts(); }
  void init() { showTool(kScreen); }
  void cleanup() { closeTool(); }

  // First show, in English and Persian, dark and light, with the simulation banner.
  void firstShowInEnglishAndPersian() {
    pictureInEveryLook(QStringLiteral("firewall"));
    QCOMPARE(rows(), 5);
    QCOMPARE(text("ruleCount"), QStringLiteral("5 rules"));
    QCOMPARE(controller()->total(), 12);
    QVERIFY(QTest::qWaitFor([&] { return item("stat_denied") != nullptr; }));
    QVERIFY(showing("firewallStatus"));
    // The sample rules guard nothing: no line may say the machine is protected or at risk.
    QCOMPARE(text("firewallStatusTitle"), QStringLiteral("Sample firewall on"));
    QCOMPARE(text("firewallStatusLine"), QStringLiteral("Sample rules – nothing is applied to this computer"));
  }

  // Typing "22" leaves SSH alone; long press, tick and bulk disable skip the system rule.
  void searchAndBulkDisable() {
    type("ruleSearchInput", QStringLiteral("22"));
    QTRY_COMPARE(rows(), 1);
    QCOMPARE(controller()->rules().first().value<brelmx::security_tools::FirewallRuleView>().name, QStringLiteral("SSH Server"));
    QTest::keyClick(&m_harness->view(), Qt::Key_Backspace);
    QTest::keyClick(&m_harness->view(), Qt::Key_Backspace);
    QTRY_COMPARE(rows(), 5);

    controller()->longPressRule(QStringLiteral("in_1"));
    QTRY_VERIFY(showing("ruleCheck_in_4"));
    tap("ruleCheck_in_4");
    QTRY_COMPARE(controller()->selectedCount(), 2);
    tap("bulkDisable");
    QTRY_VERIFY(!controller()->selectionMode());
    QVERIFY(!controller()->model().rule(QStringLiteral("in_1"))->enabled);
    QVERIFY(controller()->model().rule(QStringLiteral("in_4"))->enabled);
  }

  // A system rule's menu (duplicate only) closes on a tap beside it, which reaches nothing
  // beneath, and on Escape.
  void theRowMenuClosesOnAnOutsideTapAndEscape() {
    const char* menuButton = "ruleMenu_in_4";  // Telnet's block, a system rule
    QTRY_VERIFY(item(menuButton));
    tap(menuButton);
    QTRY_VERIFY(showing("rowMenu"));
    QVERIFY(!item("rowMenu_edit"));
    QTest::mouseClick(&m_harness->view(), Qt::LeftButton, {}, QPoint(10, m_harness->view().height() - 10));
    QTRY_VERIFY(!showing("rowMenu"));
    QVERIFY(!controller()->selectionMode());
    tap(menuButton);
    QTRY_VERIFY(showing("rowMenu"));
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(item("rowMenu"), &escape);
    QTRY_VERIFY(!showing("rowMenu"));
  }

  // The editor refuses an empty name and adds an outbound rule from the applications tab.
  void editorAddsOutboundRule() {
    tap("firewallTab2");
    QTRY_COMPARE(controller()->tab(), 2);
    tap("toolbarAddRule");
    QTRY_VERIFY(showing("ruleEditor"));
    tap("ruleSave");
    QVERIFY(showing("ruleEditor"));
    m_harness->screenshot(QStringLiteral("security-firewall-editor-en"));
    type("ruleNameInput", QStringLiteral("Game"));
    tap("directionOutbound");
    tap("ruleSave");
    QTRY_VERIFY(!item("ruleEditor"));
    QCOMPARE(controller()->model().tabCount(1), 4);
    QCOMPARE(controller()->model().rules(1).last().name, QStringLiteral("Game"));
  }
};

BRELM_QTEST_MAIN(FirewallRulesScreenTest)

#include "firewall_rules_screen_test.moc"

}  // namespace BRELM_TEST_FILE
