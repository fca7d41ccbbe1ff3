#include <QTemporaryDir>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

#include "../ui_kit/ui_kit_qml_case.h"
#include "core/services/preferences_store.h"
#include "presentation/navigation/app_shell.h"
#include "presentation/navigation/navigator_key.h"

Q_IMPORT_QML_PLUGIN(BrelmXPlugin)
Q_IMPORT_QML_PLUGIN(BrelmXUiPlugin)
Q_IMPORT_QML_PLUGIN(BrelmXL10nPlugin)

namespace {
const QUrl kRoot(QStringLiteral("qrc:/qt/qml/BrelmX/AppRoot.qml"));
}  // namespace

// Routes whose screens are not built open the placeholder page through the window's own
// route stack; its back button pops it.
class RoutePagesTest : public brelmx::testing::UiKitQmlCase {
  Q_OBJECT

  QTemporaryDir m_dir;
  std::unique_ptr<brelmx::NavigatorKey> m_key;
  std::unique_ptr<brelmx::AppShell> m_shell;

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
    brelmx::PreferencesStore::setInstance(
        std::make_unique<brelmx::PreferencesStore>(m_dir.filePath(QStringLiteral("prefs.json"))));
    m_key = std::make_unique<brelmx::NavigatorKey>();
    // No sign-in services: the login screen is the first page.
    m_shell = std::make_unique<brelmx::AppShell>(brelmx::AppShell::Services{}, *m_key);
    createHarness();
    m_harness->view().setInitialProperties({{QStringLiteral("shell"), QVariant::fromValue(m_shell.get())}});
    QCOMPARE(m_harness->show(kRoot), QString());
    QTRY_COMPARE(top()->objectName(), QStringLiteral("loginScreen"));
  }
  void cleanup() {
    destroyHarness();
    m_shell.reset();
    m_key.reset();
  }

  void placeholderNamesTheScreenAndGoesBack() {
    m_shell->navigator()->pushNamed(QStringLiteral("/profile"), 2);
    QTRY_COMPARE(top()->objectName(), QStringLiteral("placeholderScreen"));
    QCOMPARE(depth(), 2);
    QCOMPARE(topText("placeholderName"), QStringLiteral("ProfileScreen"));
    QCOMPARE(topText("placeholderComingSoon"), QStringLiteral("Coming Soon"));
    QCOMPARE(topText("placeholderRoute"), QStringLiteral("/profile (initialTab: 2)"));
    QCOMPARE(topText("floatingHeaderTitle"), QStringLiteral("ProfileScreen"));
    m_harness->screenshot(QStringLiteral("route-placeholder-en"));

    // A second page of the same route is a page of its own.
    m_shell->navigator()->pushNamed(QStringLiteral("/support/article"), QStringLiteral("wireguard-setup"));
    QTRY_COMPARE(depth(), 3);
    QCOMPARE(topText("placeholderRoute"), QStringLiteral("/support/article (articleSlug: wireguard-setup)"));

    QVERIFY(click(findInTree(top(), "floatingHeaderBack")));
    QTRY_COMPARE(depth(), 2);
    QCOMPARE(topText("placeholderName"), QStringLiteral("ProfileScreen"));
    QVERIFY(click(findInTree(top(), "floatingHeaderBack")));
    QTRY_COMPARE(top()->objectName(), QStringLiteral("loginScreen"));
    QCOMPARE(depth(), 1);
  }

  // "/" is a new copy of the gate, which shows the sign-in screen while nobody is signed in.
  void rootRouteIsTheGate() {
    m_shell->navigator()->pushNamed(QStringLiteral("/"));
    QTRY_COMPARE(top()->objectName(), QStringLiteral("authGateScreen"));
    QTRY_VERIFY(findInTree(top(), "loginScreen"));
    QCOMPARE(depth(), 2);
  }
};

QTEST_MAIN(RoutePagesTest)
#include "route_pages_test.moc"
