/*
 * Starts one trayer process for the run, shows an icon through TrayIconView, and reads back its
 * geometry, tooltip and QAction menu. Entries are then triggered and their keys read from the
 * clicked signal, before a second show on the same view swaps the state. Without a tray host the
 * set-up fails, and Qt Test then skips the case.
 */
#include "presentation/tray/tray_icon_view.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPixmap>
#include <QProcess>
#include <QSignalSpy>
#include <QtTest>
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using brelmx::ConnectionState;
using brelmx::TrayIconView;
using brelmx::TrayMenu;

// The icon embeds in a real tray host (trayer) on the test display, and its menu is the model's.
class TrayIconViewTest : public QObject {
  Q_OBJECT

  QProcess m_host;

 private slots:
  void initTestCase() {
    m_host.start(QStringLiteral("trayer"), {QStringLiteral("--edge"), QStringLiteral("top"), QStringLiteral("--widthtype"),
                                            QStringLiteral("pixel"), QStringLiteral("--width"), QStringLiteral("200")});
    QVERIFY2(m_host.waitForStarted(), "trayer is missing: scripts/install-deps.sh installs it");
    // A started process has not yet claimed the tray, so its availability is polled for.
    QTRY_VERIFY_WITH_TIMEOUT(TrayIconView::isAvailable(), 10000);
  }
  void cleanupTestCase() {
    m_host.terminate();
    // A host that ignores the polite request for three seconds is killed, so it does not outlive
    // the run.
    if (!m_host.waitForFinished(3000)) m_host.kill();
  }

  void iconEmbedsAndTheMenuFollowsTheItems() {
    TrayIconView view;
    QPixmap pixmap(32, 32);
    pixmap.fill(QColor(0xC6, 0xFF, 0x3D));
    view.show(QIcon(pixmap), TrayMenu::tooltip(ConnectionState::connected, nullptr),
              TrayMenu::build({ConnectionState::connected, QStringLiteral("de-1"), nullptr}, nullptr));
    QVERIFY(view.icon().isVisible());
    // Embedded: the host gave the icon a place on the screen.
    QTRY_VERIFY_WITH_TIMEOUT(!view.icon().geometry().isEmpty(), 10000);
    QCOMPARE(view.icon().toolTip(), QStringLiteral("BrelmVPN — Protected"));

    QStringList texts;
    for (QAction* action : view.menu()->actions()) {
      texts << (action->isSeparator() ? QStringLiteral("---") : action->text());
    }
    // Separators are actions too, so the indexes used below count them: 3 is Disconnect, 5 the
    // Protocol submenu, 7 Kill Switch. A shifted entry fails here, before a wrong one is
    // triggered.
    QCOMPARE(texts, (QStringList{"● Protected", "   de-1", "---", "Disconnect", "---", "Protocol", "---", "Kill Switch", "---",
                                 "Open BrelmVPN", "Quit BrelmVPN"}));
    const QList<QAction*> actions = view.menu()->actions();
    QVERIFY(!actions[0]->isEnabled());
    QVERIFY(actions[7]->isCheckable() && !actions[7]->isChecked());
    QMenu* protocols = actions[5]->menu();
    QVERIFY(protocols);
    QCOMPARE(protocols->actions().size(), 14);
    QVERIFY(protocols->actions().first()->isChecked());

    QSignalSpy clicks(&view, &TrayIconView::clicked);
    actions[3]->trigger();
    // Index 2 is the third mode, after proto:auto and proto:wg_direct.
    protocols->actions().at(2)->trigger();
    QCOMPARE(clicks.size(), 2);
    QCOMPARE(clicks[0][0].toString(), QStringLiteral("disconnect"));
    QCOMPARE(clicks[1][0].toString(), QStringLiteral("proto:wg_cdn"));

    // A new state replaces the whole menu.
    view.show(QIcon(pixmap), TrayMenu::tooltip(ConnectionState::disconnected, nullptr),
              TrayMenu::build({ConnectionState::disconnected, std::nullopt, nullptr}, nullptr));
    // No server is given this time, so its line is gone and Connect stands at 2, not 3.
    QCOMPARE(view.menu()->actions().at(2)->text(), QStringLiteral("Connect"));
    QCOMPARE(view.icon().toolTip(), QStringLiteral("BrelmVPN"));
  }
};

BRELM_QTEST_MAIN(TrayIconViewTest)

#include "tray_icon_view_test.moc"

}  // namespace BRELM_TEST_FILE
