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
#include <initializer_list>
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
#include "presentation/providers/navigation_provider.h"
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

// How long a page takes to slide in or out.
constexpr int kSlide = 600;

// How much of an item's leading or trailing edge must lie clear: its title or its buttons.
constexpr qreal kEdge = 24;

// The window's first size, and a small one.
const QSize kSizes[] = {QSize(420, 760), QSize(360, 640)};

}  // namespace

class BarsClearContentTest : public QObject {
  Q_OBJECT

  QTemporaryDir m_dir;
  std::unique_ptr<DevserverProcess> m_server;
  std::unique_ptr<App> m_app;

  AppShell& shell() { return *m_app->shell(); }
  QQuickItem* root() { return m_app->window()->contentItem(); }
  QQuickItem* find(const QString& name) { return testing::findItemInTree(root(), name); }
  // The shown one of the items named `name` painted last: pagers keep copies on their other
  // pages, and the main shell's pages stay shown under a pushed route.
  QQuickItem* findShown(const QString& name) { return lastShownIn(root(), name); }
  static QQuickItem* lastShownIn(QQuickItem* at, const QString& name) {
    const QList<QQuickItem*> children = at->childItems();
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
      if (QQuickItem* found = lastShownIn(*child, name)) return found;
    }
    return at->objectName() == name && shown(at) ? at : nullptr;
  }
  // The main page holding `screen`.
  bool showTabWith(const QString& screen) {
    for (int tab = 0; tab < NavigationProvider::kPageCount; ++tab) {
      shell().navigation()->switchToTab(tab);
      QTest::qWait(700);
      QQuickItem* page = findShown(screen);
      if (page) return true;
    }
    return false;
  }

  // The leading edge of the first item of `scroller` at its top, or the trailing edge of its
  // last at its end, lies clear of every bar and inside the window: an item taller than the page
  // passes under the other bar. The page's pictures kept.
  void checkClear(const QString& page, QQuickItem* scroller, bool atEnd) {
    const QList<QQuickItem*> items = contentItems(scroller);
    QVERIFY2(!items.isEmpty(), qPrintable(page + QStringLiteral(": no content")));
    QQuickItem* item = atEnd ? items.last() : items.first();
    const QRectF whole = sceneRect(item);
    const qreal edge = std::min<qreal>(whole.height(), kEdge);
    const QRectF rect = atEnd ? QRectF(whole.left(), whole.bottom() - edge, whole.width(), edge)
                              : QRectF(whole.left(), whole.top(), whole.width(), edge);
    const QRectF window(QPointF(0, 0), QSizeF(m_app->window()->width(), m_app->window()->height()));
    const QString where = QStringLiteral("%1 %2 (%3, %4 to %5)")
                              .arg(page, atEnd ? QStringLiteral("last item at the end") : QStringLiteral("first item at the top"),
                                   QString::fromLatin1(item->metaObject()->className()))
                              .arg(whole.top())
                              .arg(whole.bottom());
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
          scroller = findShown(scrollerName);
          return scroller && shown(scroller);
        },
        8000));
    // Its loads answered and laid out, and at rest at its top: a main page keeps its place.
    QTest::qWait(1500);
    scroller->setProperty("contentY", scroller->property("originY").toReal() - scroller->property("topMargin").toReal());
    QTest::qWait(300);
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

  // Shows page `page` of the screen `holder`: through its controller's `method`, or, for a
  // pager without one, its current index.
  void selectPage(const QString& holder, const QString& method, int page) {
    if (page < 0) return;
    QQuickItem* item = nullptr;
    QVERIFY2(QTest::qWaitFor([&] { return (item = findShown(holder)) != nullptr; }, 8000), qPrintable(holder));
    if (method == QLatin1String("currentIndex")) {
      item->setProperty("currentIndex", page);
    } else {
      QObject* controller = nullptr;
      QVERIFY2(QTest::qWaitFor([&] { return (controller = item->property("controller").value<QObject*>()) != nullptr; }, 8000),
               qPrintable(holder + QStringLiteral(" has no controller")));
      QVERIFY2(QMetaObject::invokeMethod(controller, method.toLatin1().constData(), Q_ARG(int, page)),
               qPrintable(holder + QLatin1Char('.') + method));
    }
    // The slide to it ends.
    QTest::qWait(500);
  }
  void setWindowSize(QSize size) {
    if (m_app->window()->size() == size) return;
    m_app->window()->resize(size);
    QTRY_COMPARE(m_app->window()->size(), size);
    QTest::qWait(300);
  }

  void setLanguage(const QString& language) {
    if (shell().language()->code() == language) return;
    shell().language()->setAppLanguage(language);
    QTest::qWait(500);
  }
  // The route pushed and its page's slide in over.
  void pushRoute(const QString& route) {
    shell().navigator()->pushNamed(route, {});
    QTest::qWait(kSlide);
  }
  void popRoute() {
    const qsizetype before = shell().navigator()->routes().size();
    shell().navigator()->pop();
    QTRY_VERIFY(shell().navigator()->routes().size() < before);
    QTest::qWait(kSlide);
  }

  // A page to check: where it is reached, and the page of it its holder shows (-1: no choice).
  struct Page {
    const char* name;
    const char* where;
    const char* holder;
    const char* method;
    int page;
    const char* scroller;
  };
  // Each page in English and Persian at the window's first size and a small one.
  static void addPageRows(std::initializer_list<Page> pages) {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("where");
    QTest::addColumn<QString>("holder");
    QTest::addColumn<QString>("method");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("scroller");
    for (const QSize size : kSizes) {
      for (const char* language : {"en", "fa"}) {
        for (const Page& p : pages) {
          QTest::addRow("%s %s %dx%d", p.name, language, size.width(), size.height())
              << language << size << p.where << p.holder << p.method << p.page << p.scroller;
        }
      }
    }
  }
  void prepareCase() {
    QFETCH(QString, language);
    QFETCH(QSize, size);
    setWindowSize(size);
    setLanguage(language);
  }
  // The case's page chosen and checked at rest and at its end.
  void checkFetchedPage() {
    QFETCH(QString, holder);
    QFETCH(QString, method);
    QFETCH(int, page);
    QFETCH(QString, scroller);
    selectPage(holder, method, page);
    if (QTest::currentTestFailed()) return;
    checkPage(QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-')), scroller);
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

  // A failed case leaves no page of its own behind for the next.
  void cleanup() {
    while (shell().navigator()->routes().size() > 1) popRoute();
    shell().navigation()->goToHome();
  }

  void cleanupTestCase() {
    m_app.reset();
    serviceLocator.releaseAll();
    ChannelRegistry::instance().clearHandlers();
    PreferencesStore::setInstance(nullptr);
  }

  // The main pages under the shell's bar; `where` is the main page's screen.
  void mainPagesKeepClearOfTheBars_data() {
    addPageRows({{"home", "homeScreen", "", "", -1, "homeColumn"},
                 {"wallet", "walletScreen", "", "", -1, "walletList"},
                 {"mesh-overview", "brelmMeshShellScreen", "brelmMeshShellScreen", "switchToTab", 1, "meshOverviewList"},
                 {"mesh-nodes", "brelmMeshShellScreen", "brelmMeshShellScreen", "switchToTab", 2, "meshNodesList"},
                 {"mesh-networks", "brelmMeshShellScreen", "brelmMeshShellScreen", "switchToTab", 3, "meshNetworksList"}});
  }
  void mainPagesKeepClearOfTheBars() {
    QFETCH(QString, where);
    prepareCase();
    QVERIFY2(showTabWith(where), qPrintable(where));
    checkFetchedPage();
  }

  // The screens of a route, under their own header and bar; `where` is the route.
  void routesKeepClearOfTheBars_data() {
    addPageRows({{"statistics", "/statistics", "", "", -1, "statisticsScroller"},
                 {"profile", "/profile", "", "", -1, "profileScroller"},
                 {"security", "/security", "", "", -1, "securityScroll"},
                 {"referrals", "/referrals", "", "", -1, "referralOverviewPage"},
                 {"referrals-network", "/referrals", "referralPager", "currentIndex", 1, "referralNetworkTab"},
                 {"referrals-leaders", "/referrals", "referralPager", "currentIndex", 2, "referralLeaderboardPage"},
                 {"legal", "/legal", "", "", -1, "legalHubBody"},
                 {"support", "/support", "", "", -1, "hubScroller"},
                 {"mesh-overview", "/brelmmesh", "brelmMeshScreen", "navTap", 0, "meshOverviewList"},
                 {"mesh-nodes", "/brelmmesh", "brelmMeshScreen", "navTap", 1, "meshNodesList"},
                 {"mesh-networks", "/brelmmesh", "brelmMeshScreen", "navTap", 2, "meshNetworksList"},
                 {"mesh-scan", "/brelmmesh", "brelmMeshScreen", "navTap", 3, "meshScanList"},
                 {"scanner-devices", "/scanner", "scannerScreen", "selectTab", 0, "scannerDevicesTab"},
                 {"scanner-network", "/scanner", "scannerScreen", "selectTab", 1, "scannerNetworkTab"},
                 {"scanner-internet", "/scanner", "scannerScreen", "selectTab", 2, "scannerInternetTab"},
                 {"scanner-security", "/scanner", "scannerScreen", "selectTab", 3, "scannerSecurityTab"}});
  }
  void routesKeepClearOfTheBars() {
    QFETCH(QString, where);
    prepareCase();
    pushRoute(where);
    checkFetchedPage();
  }
};

BRELM_QTEST_MAIN(BarsClearContentTest)

#include "bars_clear_content_test.moc"

}  // namespace BRELM_TEST_FILE
