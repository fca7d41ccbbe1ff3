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
#include "floating_bars.h"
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

using testing::shownWithSize;

// How long a page takes to slide in or out.
constexpr int kSlide = 600;

// The window's first size, its smallest, and a wide but low desktop window.
const QSize kSizes[] = {QSize(420, 760), QSize(360, 600), QSize(900, 600)};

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
    return at->objectName() == name && shownWithSize(at) ? at : nullptr;
  }
  // The main page holding `screen`.
  bool showTabWith(const QString& screen) {
    // Each tab's slide ends before its page is looked for (a page passed on the way is no answer);
    // a loaded machine then gets a moment more, or the next tab (a sub-page of the same page)
    // would be taken for it.
    for (int tab = 0; tab < NavigationProvider::kPageCount; ++tab) {
      shell().navigation()->switchToTab(tab);
      QTest::qWait(700);
      if (QTest::qWaitFor([&] { return findShown(screen) != nullptr; }, 1500)) return true;
    }
    return false;
  }

  void checkPage(const QString& page, const QString& scrollerName) {
    QQuickItem* scroller = nullptr;
    QVERIFY(QTest::qWaitFor(
        [&] {
          scroller = findShown(scrollerName);
          return scroller && shownWithSize(scroller);
        },
        8000));
    // Its loads answered and laid out, and at rest at its top: a main page keeps its place.
    QTest::qWait(1500);
    scroller->setProperty("contentY", testing::topOf(scroller));
    QTest::qWait(300);
    const QString file = QString(page).replace(QLatin1Char('/'), QLatin1Char('-'));
    testing::QmlViewHarness::screenshot(m_app->window(), QStringLiteral("bars-%1-top").arg(file));
    const QString atTop = testing::edgeOutOfSight(page, scroller, false);
    QVERIFY2(atTop.isEmpty(), qPrintable(atTop));
    // Scrolled to its end and let go.
    scroller->setProperty("contentY", testing::endOf(scroller));
    QTest::qWait(400);
    testing::QmlViewHarness::screenshot(m_app->window(), QStringLiteral("bars-%1-end").arg(file));
    const QString atEnd = testing::edgeOutOfSight(page, scroller, true);
    QVERIFY2(atEnd.isEmpty(), qPrintable(atEnd));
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
                 // The wallet page keeps the sub-page it last showed: its own is chosen.
                 {"wallet", "walletScreen", "walletScreen", "switchToTab", 0, "walletList"},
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

  // A snackbar on a main page floats above the shell's bar, where it can be read, at every size.
  void snackBarsFloatAboveTheShellsBar_data() {
    QTest::addColumn<QSize>("size");
    for (const QSize size : kSizes) QTest::addRow("%dx%d", size.width(), size.height()) << size;
  }
  void snackBarsFloatAboveTheShellsBar() {
    QFETCH(QSize, size);
    setWindowSize(size);
    shell().navigation()->goToHome();
    QTest::qWait(kSlide);
    shell().showNotice(QStringLiteral("Copied to clipboard"), QStringLiteral("success"));
    QQuickItem* snack = nullptr;
    QTRY_VERIFY((snack = findShown(QStringLiteral("glassSnackBar"))) != nullptr);
    QTest::qWait(300);
    QQuickItem* bar = findShown(QStringLiteral("mainShellBar"));
    QVERIFY(bar);
    testing::QmlViewHarness::screenshot(m_app->window(), QStringLiteral("bars-snackbar-%1x%2").arg(size.width()).arg(size.height()));
    QVERIFY2(!testing::sceneRectOf(snack).intersects(testing::sceneRectOf(bar)),
             qPrintable(QStringLiteral("the snackbar (%1 to %2) lies over the bar (%3 to %4)")
                            .arg(testing::sceneRectOf(snack).top())
                            .arg(testing::sceneRectOf(snack).bottom())
                            .arg(testing::sceneRectOf(bar).top())
                            .arg(testing::sceneRectOf(bar).bottom())));
    QMetaObject::invokeMethod(snack, "hide");
    QTRY_VERIFY(!findShown(QStringLiteral("glassSnackBar")));
  }

  // A window wider than a phone column centres the pages in a bounded column, its bar in it,
  // rather than stretching every row across the window; a narrower one is the column.
  void aWideWindowCentresTheColumn_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("language");
    for (const QSize size : kSizes) {
      for (const char* language : {"en", "fa"}) {
        QTest::addRow("%dx%d %s", size.width(), size.height(), language) << size << QString::fromLatin1(language);
      }
    }
  }
  void aWideWindowCentresTheColumn() {
    QFETCH(QSize, size);
    QFETCH(QString, language);
    setWindowSize(size);
    setLanguage(language);
    shell().navigation()->goToHome();
    QTest::qWait(kSlide);
    const QRectF column = testing::sceneRectOf(find(QStringLiteral("appRoot")));
    const qreal width = std::min(size.width(), 640);
    QCOMPARE(column.width(), width);
    QCOMPARE(column.left(), (size.width() - width) / 2);
    QQuickItem* bar = findShown(QStringLiteral("mainShellBar"));
    QVERIFY(bar);
    QVERIFY2(column.contains(testing::sceneRectOf(bar)), "the bar lies outside the column");
    testing::QmlViewHarness::screenshot(
        m_app->window(), QStringLiteral("bars-column-%1x%2-%3").arg(size.width()).arg(size.height()).arg(language));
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
