#include <QtTest>

#include "shell_view_case.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

namespace {
const QUrl kRoot(QStringLiteral("qrc:/qt/qml/BrelmX/AppRoot.qml"));
}  // namespace

// Route pages open through the window's own route stack; a page's back button pops it.
class RoutePagesTest : public brelmx::testing::ShellViewCase {
  Q_OBJECT

  QQuickItem* top() {
    QQuickItem* stack = findInTree(m_harness->root(), "rootStack");
    return stack ? stack->property("currentItem").value<QQuickItem*>() : nullptr;
  }
  QString topText(const char* name) {
    QQuickItem* page = top();
    QQuickItem* found = page ? findInTree(page, name) : nullptr;
    return found ? found->property("text").toString() : QString();
  }
  int depth() { return findInTree(m_harness->root(), "rootStack")->property("depth").toInt(); }

 private slots:
  void initTestCase() { registerFonts(); }
  void init() {
    QCOMPARE(showWithShell(kRoot), QString());
    QTRY_COMPARE(top()->objectName(), QStringLiteral("loginScreen"));
  }
  void cleanup() { stopRig(); }

  // Each push is a page of its own; its back button returns to the one below.
  void routePagesStackAndGoBack() {
    m_rig->shell.navigator()->pushNamed(QStringLiteral("/bridge-help"));
    QTRY_COMPARE(top()->objectName(), QStringLiteral("bridgeHelpScreen"));
    QCOMPARE(depth(), 2);
    m_rig->shell.navigator()->pushNamed(QStringLiteral("/bridge-help"));
    QTRY_COMPARE(depth(), 3);
    QCOMPARE(top()->objectName(), QStringLiteral("bridgeHelpScreen"));

    QVERIFY(click(findInTree(top(), "bridgeHelpBack")));
    QTRY_COMPARE(depth(), 2);
    QCOMPARE(top()->objectName(), QStringLiteral("bridgeHelpScreen"));
    QVERIFY(click(findInTree(top(), "bridgeHelpBack")));
    QTRY_COMPARE(top()->objectName(), QStringLiteral("loginScreen"));
    QCOMPARE(depth(), 1);
  }

  // The services page is built: its route opens the screen, with its own back button.
  void servicesRouteOpensItsScreen() {
    m_rig->shell.navigator()->pushNamed(QStringLiteral("/services"));
    QTRY_COMPARE(top()->objectName(), QStringLiteral("servicesScreen"));
    QVERIFY(top()->property("controller").value<QObject*>());
    QVERIFY(click(findInTree(top(), "servicesBack")));
    QTRY_COMPARE(top()->objectName(), QStringLiteral("loginScreen"));
  }

  // "/" is a new copy of the gate, which shows the sign-in screen while nobody is signed in.
  void rootRouteIsTheGate() {
    m_rig->shell.navigator()->pushNamed(QStringLiteral("/"));
    QTRY_COMPARE(top()->objectName(), QStringLiteral("authGateScreen"));
    QTRY_VERIFY(findInTree(top(), "loginScreen"));
    QCOMPARE(depth(), 2);
  }
};

BRELM_QTEST_MAIN(RoutePagesTest)

#include "route_pages_test.moc"

}  // namespace BRELM_TEST_FILE
