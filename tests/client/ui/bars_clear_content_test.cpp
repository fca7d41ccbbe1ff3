// The whole program over the demo devserver: on the screens the demo walk found cramped, the
// page's content at rest lies clear of the see-through header and bottom bar that float over
// it: its first item below the header with the page at its top, its last item above the bar
// with the page scrolled to its end. The bars are found as they are drawn, not asked of the
// page: whatever visible item is painted over the scrolling page and overlaps it.
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <memory>

#include "app.h"
#include "brand_fonts.h"
#include "core/di/service_locator.h"
#include "core/services/preferences_store.h"
#include "devserver_process.h"
#include "host/channel_registry.h"
#include "host/service_connection.h"
#include "presentation/navigation/app_navigator.h"
#include "presentation/navigation/app_shell.h"
#include "presentation/providers/language_provider.h"
#include "presentation/screens/home/home_onboarding.h"
#include "qml_view_harness.h"
#include "qttest_batch.h"
#include "signed_in_app.h"

namespace BRELM_TEST_FILE {

using namespace brelmx;
using brelmvpn::devtest::DevserverProcess;

namespace {

QRectF sceneRect(const QQuickItem* item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); }

bool shown(const QQuickItem* item) {
  for (const QQuickItem* at = item; at; at = at->parentItem()) {
    if (!at->isVisible() || at->opacity() <= 0.01) return false;
  }
  return item->width() > 0 && item->height() > 0;
}

// The items the page scrolls, in their order down the page: the children of its content, or
// of the one column that holds them.
QList<QQuickItem*> contentItems(QQuickItem* scroller) {
  QQuickItem* content = scroller->property("contentItem").value<QQuickItem*>();
  QList<QQuickItem*> items;
  for (int depth = 0; content && depth < 4; ++depth) {
    items.clear();
    for (QQuickItem* child : content->childItems()) {
      if (shown(child) && child->height() >= 8) items << child;
    }
    if (items.size() != 1 || items.first()->childItems().isEmpty()) break;
    content = items.first();
  }
  std::sort(items.begin(), items.end(), [](QQuickItem* a, QQuickItem* b) { return sceneRect(a).top() < sceneRect(b).top(); });
  return items;
}

// What floats over the page: the visible items painted after it, at every level up to the
// window, that overlap it without covering it (layers such as the sheet host cover it all).
QList<QQuickItem*> barsOver(QQuickItem* scroller) {
  const QRectF page = sceneRect(scroller);
  QList<QQuickItem*> bars;
  for (QQuickItem* at = scroller; at && at->parentItem(); at = at->parentItem()) {
    const QList<QQuickItem*> siblings = at->parentItem()->childItems();
    for (qsizetype i = siblings.indexOf(at) + 1; i < siblings.size(); ++i) {
      QQuickItem* over = siblings.at(i);
      const QRectF rect = sceneRect(over);
      if (!shown(over) || !rect.intersects(page)) continue;
      if (rect.height() >= page.height() * 0.6) continue;
      bars << over;
    }
  }
  return bars;
}

}  // namespace

class BarsClearContentTest : public QObject {
  Q_OBJECT

  QTemporaryDir m_dir;
  std::unique_ptr<DevserverProcess> m_server;
  std::unique_ptr<App> m_app;

  AppShell& shell() { return *m_app->shell(); }
  QQuickItem* root() { return m_app->window()->contentItem(); }
  QQuickItem* find(const QString& name) { return testing::findItemInTree(root(), name); }
  QObject* mainShellController() {
    QQuickItem* main = find(QStringLiteral("mainShell"));
    return main ? main->property("controller").value<QObject*>() : nullptr;
  }
  // The main page holding `screen`, shown through the bar.
  bool showTabWith(const QString& screen) {
    const int pages = mainShellController()->property("tabs").toList().size();
    for (int tab = 0; tab < pages; ++tab) {
      QMetaObject::invokeMethod(mainShellController(), "selectTab", Q_ARG(int, tab));
      QTest::qWait(700);
      QQuickItem* page = find(screen);
      if (page && shown(page)) return true;
    }
    return false;
  }

  // `what` of `scroller` lies clear of every bar and inside the window; the page's pictures kept.
  void checkClear(const QString& page, QQuickItem* scroller, bool atEnd) {
    const QList<QQuickItem*> items = contentItems(scroller);
    QVERIFY2(!items.isEmpty(), qPrintable(page + QStringLiteral(": no content")));
    QQuickItem* item = atEnd ? items.last() : items.first();
    const QRectF rect = sceneRect(item);
    const QRectF window(QPointF(0, 0), QSizeF(m_app->window()->width(), m_app->window()->height()));
    const QString where = QStringLiteral("%1 %2 (%3, %4 to %5)")
                              .arg(page, atEnd ? QStringLiteral("last item at the end") : QStringLiteral("first item at the top"),
                                   QString::fromLatin1(item->metaObject()->className()))
                              .arg(rect.top())
                              .arg(rect.bottom());
    QVERIFY2(window.contains(rect.adjusted(1, 1, -1, -1)), qPrintable(where + QStringLiteral(" leaves the window")));
    for (QQuickItem* bar : barsOver(scroller)) {
      const QRectF barRect = sceneRect(bar);
      QVERIFY2(!barRect.intersects(rect.adjusted(1, 1, -1, -1)),
               qPrintable(QStringLiteral("%1 lies under %2 \"%3\" (%4 to %5)")
                              .arg(where, QString::fromLatin1(bar->metaObject()->className()), bar->objectName())
                              .arg(barRect.top())
                              .arg(barRect.bottom())));
    }
  }

  void checkPage(const QString& page, const QString& scrollerName) {
    QQuickItem* scroller = nullptr;
    QVERIFY(QTest::qWaitFor(
        [&] {
          scroller = find(scrollerName);
          return scroller && shown(scroller);
        },
        8000));
    // Its loads answered and laid out.
    QTest::qWait(1500);
    const QString file = QString(page).replace(QLatin1Char('/'), QLatin1Char('-'));
    testing::QmlViewHarness::screenshot(m_app->window(), QStringLiteral("bars-%1-top").arg(file));
    checkClear(page, scroller, false);
    // Scrolled to its end and let go.
    const qreal end = scroller->property("originY").toReal() + scroller->property("contentHeight").toReal() +
                      scroller->property("bottomMargin").toReal() - scroller->height();
    scroller->setProperty("contentY", std::max(end, -scroller->property("topMargin").toReal()));
    QTest::qWait(400);
    testing::QmlViewHarness::screenshot(m_app->window(), QStringLiteral("bars-%1-end").arg(file));
    checkClear(page, scroller, true);
  }

  void setLanguage(const QString& language) {
    if (shell().language()->code() == language) return;
    shell().language()->setAppLanguage(language);
    QTest::qWait(500);
  }
  void pushRoute(const QString& route) { shell().navigator()->pushNamed(route, {}); }
  void popRoute() {
    const qsizetype before = shell().navigator()->routes().size();
    shell().navigator()->pop();
    QTRY_VERIFY(shell().navigator()->routes().size() < before);
  }

 private slots:
  void initTestCase() {
    QVERIFY(m_dir.isValid());
    testing::isolateIn(m_dir);
    // The first-run coach marks would lie over every picture.
    PreferencesStore::instance().setBool(QString::fromLatin1(HomeOnboarding::kShownKey), true);
    m_server = std::make_unique<DevserverProcess>(DevserverProcess::Options{});
    QVERIFY(testing::startSignedIn(m_app, m_server->port()));
  }

  void cleanupTestCase() {
    m_app.reset();
    serviceLocator.releaseAll();
    ChannelRegistry::instance().clearHandlers();
    PreferencesStore::setInstance(nullptr);
  }

  // The main pages under the shell's bar.
  void mainPagesKeepClearOfTheBars_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("scroller");
    for (const char* language : {"en", "fa"}) {
      QTest::addRow("home %s", language) << language << "homeScreen" << "homeColumn";
    }
  }
  void mainPagesKeepClearOfTheBars() {
    QFETCH(QString, language);
    QFETCH(QString, screen);
    QFETCH(QString, scroller);
    setLanguage(language);
    QVERIFY2(showTabWith(screen), qPrintable(screen));
    checkPage(QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-')), scroller);
    QMetaObject::invokeMethod(mainShellController(), "selectTab", Q_ARG(int, 0));
    QTest::qWait(400);
  }

  // The screens of a route, under their own header and bar.
  void routesKeepClearOfTheBars_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("route");
    QTest::addColumn<QString>("scroller");
    const std::pair<const char*, const char*> pages[] = {{"/statistics", "statisticsScroller"},
                                                         {"/profile", "profileScroller"},
                                                         {"/security", "securityScroll"},
                                                         {"/referrals", "referralOverviewPage"},
                                                         {"/legal", "legalHubBody"},
                                                         {"/support", "hubScroller"}};
    for (const char* language : {"en", "fa"}) {
      for (const auto& [route, scroller] : pages) QTest::addRow("%s %s", route + 1, language) << language << route << scroller;
    }
  }
  void routesKeepClearOfTheBars() {
    QFETCH(QString, language);
    QFETCH(QString, route);
    QFETCH(QString, scroller);
    setLanguage(language);
    pushRoute(route);
    checkPage(route.mid(1) + QLatin1Char('-') + language, scroller);
    popRoute();
  }
};

BRELM_QTEST_MAIN(BarsClearContentTest)

#include "bars_clear_content_test.moc"

}  // namespace BRELM_TEST_FILE
