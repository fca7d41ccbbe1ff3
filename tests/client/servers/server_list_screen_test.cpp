#include <QtTest>

#include "../ui_kit/screen_rig_case.h"
#include "server_list_rig.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

class ServerListScreenTest : public brelmx::testing::ScreenRigCase<brelmx::testing::ServerListRig> {
  Q_OBJECT

  QString showScreen() { return m_rig->show(*m_harness); }
  QQuickItem* card(int index) { return findInTree(m_harness->root(), QStringLiteral("serverCard%1").arg(index).toLatin1()); }
  QString text(QQuickItem* from, const char* name) {
    QQuickItem* child = findInTree(from, name);
    return child ? child->property("text").toString() : QStringLiteral("<no %1>").arg(QLatin1String(name));
  }

 private slots:
  void initTestCase() { registerFonts(); }
  void init() { startRig(); }
  void cleanup() { stopRig(); }

  // The screen loads the list itself, shows a card per server and a tap reaches the controller.
  void cardsShowTheServersAndATapConnects() {
    QCOMPARE(showScreen(), QString());
    QTRY_VERIFY(card(2));
    QTRY_VERIFY(!m_rig->servers.provider.isMeasuringLatency());
    QCOMPARE(m_rig->servers.http.requestsTo("/servers").size(), 1);
    QQuickItem* first = card(0);
    QCOMPARE(text(first, "serverCardCountry"), m_rig->controller.cards()->cards()[0].country);
    QTRY_VERIFY(text(first, "serverCardLatency") != QStringLiteral("--"));
    // The flag leads the line: left in English, right in Persian. Cards are rebuilt on a change.
    const auto flagOnTheRight = [this] {
      QQuickItem* flag = findInTree(card(0), "serverCardFlag");
      return flag->mapToScene(QPointF(flag->width() / 2, 0)).x() > m_harness->root()->width() / 2;
    };
    QVERIFY(!flagOnTheRight());
    m_harness->screenshot(QStringLiteral("server-list-en"));
    themedScreenshots(QStringLiteral("server-list-en"));

    QVERIFY(click(card(1)));
    QTRY_COMPARE(m_rig->actions.calls, (QStringList{"home", "smart 2 none u-1"}));

    // Persian: mirrored, with Persian digits in the latency.
    l10n()->setProperty("language", QStringLiteral("fa"));
    QTRY_VERIFY(card(0) && text(card(0), "serverCardLatency").contains(QRegularExpression(QStringLiteral("[۰-۹]"))));
    QTRY_VERIFY(flagOnTheRight());
    m_harness->screenshot(QStringLiteral("server-list-fa"));
    themedScreenshots(QStringLiteral("server-list-fa"));
  }

  // A chip with no server of its kind gives the empty state; "all" brings the list back without a load.
  void chipsNarrowTheList() {
    QCOMPARE(showScreen(), QString());
    QTRY_VERIFY(card(2));
    QVERIFY(click(findInTree(m_harness->root(), "serverChip3")));
    QTRY_VERIFY(showing("serverListEmpty"));
    QVERIFY(!showing("serverList"));
    m_harness->screenshot(QStringLiteral("server-list-empty-en"));
    QVERIFY(click(findInTree(m_harness->root(), "serverChip2")));
    QTRY_VERIFY(showing("serverList"));
    QTRY_COMPARE(m_rig->controller.cards()->rowCount(), 1);
    QVERIFY(click(findInTree(m_harness->root(), "serverChip0")));
    QTRY_VERIFY(card(2));
    QCOMPARE(m_rig->servers.http.requestsTo("/servers").size(), 1);
  }
};

BRELM_QTEST_MAIN(ServerListScreenTest)

#include "server_list_screen_test.moc"

}  // namespace BRELM_TEST_FILE
