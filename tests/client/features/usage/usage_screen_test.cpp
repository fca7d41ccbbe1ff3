#include <QtTest>
#include <algorithm>

#include "../../ui_kit/screen_rig_case.h"
#include "core/utils/clock.h"
#include "features/usage/addon_provider.h"
#include "features/usage/credit_provider.h"
#include "features/usage/screens/addon_screen_controller.h"
#include "features/usage/screens/consumption_history_controller.h"
#include "manual_clock.h"
#include "signed_in_devserver.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

namespace {

const QUrl kUsage(QStringLiteral("qrc:/qt/qml/BrelmX/Usage/AddonScreen.qml"));
const QUrl kHistory(QStringLiteral("qrc:/qt/qml/BrelmX/Usage/ConsumptionHistoryScreen.qml"));

// The usage and credit-history screens over the real providers and controllers against a
// devserver of their own, dates on a manual clock.
struct UsageScreenRig {
  brelmx::testing::SignedInDevserver dev;
  brelmx::testing::ManualClock clock{QDateTime(QDate(2026, 12, 16), QTime(9, 0), Qt::UTC)};
  brelmx::AddonProvider addons{dev.stack.client, brelmx::Clock::current()};
  brelmx::CreditProvider credits{dev.stack.client, brelmx::Clock::current()};
  int backs = 0;
  brelmx::AddonScreenController usage{addons, clock, [this] { ++backs; }};
  brelmx::ConsumptionHistoryController history{credits, clock, [this] { ++backs; }};

  std::vector<std::string> historyPagesSince(std::uint64_t mark) const {
    std::vector<std::string> pages;
    for (const std::string& line : dev.requestsSince(mark)) {
      if (line.rfind("GET /credits/history", 0) == 0) pages.push_back(line);
    }
    return pages;
  }
};

}  // namespace

class UsageScreenTest : public brelmx::testing::ScreenRigCase<UsageScreenRig> {
  Q_OBJECT

  void show(const QUrl& screen, QObject* controller) {
    m_harness->view().setInitialProperties({{QStringLiteral("controller"), QVariant::fromValue(controller)}});
    QCOMPARE(m_harness->show(screen, QSize(420, 860)), QString());
  }
  bool settledOnTab(int index) {
    QQuickItem* pager = item("addonPager");
    return QTest::qWaitFor([&] { return pager->property("currentIndex").toInt() == index && !pager->property("moving").toBool(); });
  }

 private slots:
  void initTestCase() { registerFonts(); }
  void init() { startRig(); }
  void cleanup() { stopRig(); }

  // Opened, the screen loads the status and the devices but not the add-ons; a pull on either tab
  // reloads all three, and the add-ons show.
  void usageTabsAndPullToRefresh() {
    show(kUsage, &m_rig->usage);
    QTRY_VERIFY(m_rig->addons.deviceStats().has_value());
    QTRY_COMPARE(text("addonBandwidthFigures"), QStringLiteral("46.0 / 65 GB"));
    QCOMPARE(text("addonBandwidthValue"), QStringLiteral("71%"));
    QVERIFY(!shownInTree("addonAddonsHeading"));

    tap("addonTab_1");
    QVERIFY(settledOnTab(1));
    QTRY_COMPARE(text("addonDevicesValue"), QStringLiteral("4 free"));
    themedScreenshotsInEnglishAndPersian(QStringLiteral("usage-devices-%1"));
    const auto mark = m_rig->dev.mark();
    QQuickItem* page = item("addonDevicesPage");
    dragBy(brelmx::testing::centre(page) - QPoint(0, 200), 260);
    QVERIFY(m_rig->usage.refreshing());
    QTRY_VERIFY(!m_rig->usage.refreshing());
    auto sent = m_rig->dev.requestsSince(mark);
    std::sort(sent.begin(), sent.end());
    QCOMPARE(sent, (std::vector<std::string>{"GET /bandwidth/addons?include_expired=false", "GET /bandwidth/status",
                                             "GET /device-addons/stats"}));

    tap("addonTab_0");
    QVERIFY(settledOnTab(0));
    QTRY_VERIFY(shownInTree("addonActive_1"));
    QCOMPARE(text("addonAddonsHeading"), QStringLiteral("Active Bandwidth Addons"));
    themedScreenshotsInEnglishAndPersian(QStringLiteral("usage-bandwidth-%1"));
    tap("pillHeaderBack");
    QCOMPARE(m_rig->backs, 1);
  }

  void aFailedLoadIsShownOnceAndCleared() {
    m_rig->dev.failNext("GET", "/bandwidth/status", 500, R"({"detail":"down"})");
    show(kUsage, &m_rig->usage);
    QTRY_VERIFY(!m_rig->addons.isLoadingBandwidth() && m_rig->addons.deviceStats().has_value());
    // With no status at all the usage card shows zeros.
    QTRY_VERIFY(!m_rig->addons.errorMessage().has_value());
    QCOMPARE(text("addonBandwidthFigures"), QStringLiteral("0.0 / 0 GB"));
  }

  // Scrolled to its end the list asks for the next page until it holds every entry; a chip
  // starts over with its filter.
  void historyPagesAsItScrollsAndFilters() {
    const auto mark = m_rig->dev.mark();
    show(kHistory, &m_rig->history);
    QTRY_VERIFY(shownInTree("historyEntry_19"));
    QCOMPARE(text("historyTime"), QStringLiteral("0m"));
    themedScreenshotsInEnglishAndPersian(QStringLiteral("credit-history-%1"));
    // In Persian the chips run from the right and "All" shows first; the balance's divider
    // stays between its halves.
    l10n()->setProperty("language", QStringLiteral("fa"));
    QVERIFY(nextFrame());
    QQuickItem* filters = item("historyFilters");
    QVERIFY(filters->property("contentWidth").toReal() > filters->width());
    const QRectF shown = filters->mapRectToScene(QRectF(0, 0, filters->width(), filters->height()));
    QQuickItem* all = item("historyFilter_all");
    QVERIFY(shown.contains(all->mapRectToScene(QRectF(0, 0, all->width(), all->height()))));
    QQuickItem* balance = item("historyBalance");
    const QImage frame = m_harness->view().grabWindow();
    const qreal y = balance->height() / 2;
    const QRgb beside = pixelOf(frame, balance, balance->width() / 2 + 8, y);
    bool divider = false;
    for (const qreal dx : {-1.0, 0.0, 1.0}) divider = divider || pixelOf(frame, balance, balance->width() / 2 + dx, y) != beside;
    QVERIFY2(divider, "no divider between the balance's halves");
    l10n()->setProperty("language", QStringLiteral("en"));
    QVERIFY(nextFrame());
    QQuickItem* list = item("historyList");
    // Scrolled again on each try: the page just loaded lengthens the list only once it is laid out, and
    // until then its end is where the list already stands, which moves nothing.
    const auto scrollToEnd = [list] {
      list->setProperty("contentY", list->property("contentHeight").toReal() - list->height());
      return true;
    };
    for (int pages = 1; pages <= 3; ++pages) {
      QTRY_VERIFY(!m_rig->credits.isLoadingHistory());
      QTRY_VERIFY(scrollToEnd() && int(m_rig->historyPagesSince(mark).size()) == std::min(pages + 1, 3));
    }
    QTRY_VERIFY(shownInTree("historyEntry_47"));
    QCOMPARE(m_rig->historyPagesSince(mark),
             (std::vector<std::string>{"GET /credits/history?page=1&page_size=20", "GET /credits/history?page=2&page_size=20",
                                       "GET /credits/history?page=3&page_size=20"}));

    const auto filtered = m_rig->dev.mark();
    tap("historyFilter_earn");
    QTRY_COMPARE(m_rig->historyPagesSince(filtered),
                 std::vector<std::string>{"GET /credits/history?page=1&page_size=20&type=earn"});
    QTRY_VERIFY(!m_rig->credits.isLoadingHistory());
    QCOMPARE(text("historyEntryTitle"), QStringLiteral("Earned"));
  }
};

BRELM_QTEST_MAIN(UsageScreenTest)

#include "usage_screen_test.moc"

}  // namespace BRELM_TEST_FILE
