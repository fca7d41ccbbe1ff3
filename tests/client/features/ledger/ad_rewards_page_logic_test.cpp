#include <QtTest>

#include "../ads/ads_devserver_rig.h"
#include "core/utils/json_reader.h"
#include "features/ads/ad_provider_manager.h"
#include "features/ledger/screens/ad_rewards_page_controller.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using brelmx::AdProviderManager;
using brelmx::ledger::AdRewardsPageController;
using brelmx::testing::AdsDevserverRig;
using brelmx::testing::finish;
using Json = nlohmann::json;

namespace {

// The root view's manager as this desktop makes it (no network can show an ad) over a
// devserver of its own; the page reads whatever the manager loaded.
struct PageRig {
  AdsDevserverRig ads;
  std::unique_ptr<AdProviderManager> manager;
  std::unique_ptr<AdRewardsPageController> page;

  PageRig() {
    manager = std::make_unique<AdProviderManager>(ads.desktopParts());
    finish(manager->initialize());
    // The start-up's unawaited preload of the statistics ends before a test scripts answers.
    QTRY_VERIFY(ads.prefs.getString(QStringLiteral("ad_preload_cache")).has_value());
    page = std::make_unique<AdRewardsPageController>(manager.get(), ads.clock);
  }
  void load() {
    finish(manager->loadStats());
    finish(manager->loadGamificationData());
  }
  void scriptStats(const Json& stats) const { ads.script("GET", "/ad/stats", 200, stats.dump()); }
  void scriptStreak(const Json& streak) const { ads.script("GET", "/ad/streak", 200, streak.dump()); }
  // Each entry gets the texts every achievement carries.
  void scriptAchievements(Json list) const {
    for (Json& a : list) {
      a["id"] = a.at("name");
      a["description"] = "Watch 10 ads";
      a["requirement_type"] = "ads_watched";
    }
    ads.script("GET", "/ad/achievements", 200, Json{{"achievements", list}}.dump());
  }
  std::string iso(qint64 msFromNow) const {
    return brelmx::isoDateText(ads.clock.now().addMSecs(msFromNow).toUTC()).toStdString();
  }
  QStringList shownNames() const {
    QStringList names;
    for (const auto& a : page->shownAchievements()) names << a.name;
    return names;
  }
};

QStringList statValues(const QVariantList& stats) {
  QStringList values;
  for (const QVariant& s : stats) values << s.toMap().value("value").toString();
  return values;
}

}  // namespace

class AdRewardsPageLogicTest : public QObject {
  Q_OBJECT

 private slots:
  // Before any statistics (no manager at all, or loads that fail): 0 of 10 ads, 0%, plus 0
  // minutes with an each-ad hint of 0 minutes, no streak, and every statistic 0.
  void zeroFiguresWithoutStatistics() {
    AdsDevserverRig ads;
    AdRewardsPageController none(nullptr, ads.clock);
    PageRig failing;
    failing.ads.script("GET", "/ad/providers/available", 500, "{}");
    failing.ads.script("GET", "/ad/streak", 500, "{}");
    failing.load();
    QVERIFY(!failing.manager->stats() && !failing.manager->streak());
    for (AdRewardsPageController* page : {&none, failing.page.get()}) {
      const QVariantMap today = page->today();
      QCOMPARE(today.value("watchedLine").toString(), QStringLiteral("0 of 10 ads"));
      QCOMPARE(today.value("percent").toString(), QStringLiteral("0%"));
      QCOMPARE(today.value("earned").toString(), QStringLiteral("+0"));
      QCOMPARE(today.value("minLabel").toString(), QStringLiteral("min"));
      QVERIFY(today.value("showHint").toBool());
      QCOMPARE(today.value("hint").toString(), QStringLiteral("Each ad rewards 0 min of VPN time"));
      QVERIFY(!page->streak().value("show").toBool());
      QCOMPARE(statValues(page->stats()), (QStringList{"0", "0m", "0", "0m"}));
      QVERIFY(page->achievements().isEmpty());
      QCOMPARE(page->summary().value("text").toString(), QStringLiteral("0/0"));
    }
    none.refresh();
    QVERIFY(!none.refreshing());
  }

  // Today's card: the percentage is not capped, the bar is, the hint shows only below the
  // limit, and the minutes are whole (119 s is one minute).
  void todaysCard_data() {
    QTest::addColumn<int>("watched");
    QTest::addColumn<int>("limit");
    QTest::addColumn<int>("earnedSeconds");
    QTest::addColumn<int>("perAdSeconds");
    QTest::addColumn<QString>("percent");
    QTest::addColumn<double>("bar");
    QTest::addColumn<bool>("hint");
    QTest::addColumn<QString>("earned");
    QTest::newRow("over the limit") << 12 << 10 << 2160 << 180 << "120%" << 1.0 << false << "+36";
    QTest::newRow("no limit") << 0 << 0 << 0 << 180 << "0%" << 0.0 << false << "+0";
    QTest::newRow("119 s") << 1 << 3 << 119 << 150 << "33%" << 1.0 / 3 << true << "+1";
    QTest::newRow("half way") << 5 << 10 << 900 << 180 << "50%" << 0.5 << true << "+15";
  }
  void todaysCard() {
    QFETCH(int, watched);
    QFETCH(int, limit);
    QFETCH(int, earnedSeconds);
    QFETCH(int, perAdSeconds);
    PageRig rig;
    rig.scriptStats({{"today_watched", watched},
                     {"daily_limit", limit},
                     {"today_rewards", earnedSeconds},
                     {"reward_amount", perAdSeconds}});
    finish(rig.manager->loadStats());
    QVERIFY(rig.manager->stats());
    const QVariantMap today = rig.page->today();
    QTEST(today.value("percent").toString(), "percent");
    QFETCH(double, bar);
    QVERIFY(qAbs(today.value("progress").toDouble() - bar) < 1e-9);
    QTEST(today.value("showHint").toBool(), "hint");
    QTEST(today.value("earned").toString(), "earned");
    QCOMPARE(today.value("watchedLine").toString(), QStringLiteral("%1 of %2 ads").arg(watched).arg(limit));
    QCOMPARE(today.value("hint").toString(),
             QStringLiteral("Each ad rewards %1 min of VPN time").arg(perAdSeconds / 60));
  }

  // The banner: none without a streak; a multiplier of 1 has no badge and asks to keep
  // watching; 1.25 shows plus 25 percent with the bonus text. Persian writes the badge and
  // the best streak in its digits, the title keeps plain digits.
  void streakBanner_data() {
    QTest::addColumn<int>("current");
    QTest::addColumn<double>("multiplier");
    QTest::addColumn<bool>("show");
    QTest::addColumn<bool>("bonus");
    QTest::addColumn<QString>("subtitle");
    QTest::newRow("none") << 0 << 1.0 << false << false << "Keep watching daily to earn bonuses";
    QTest::newRow("no bonus") << 2 << 1.0 << true << false << "Keep watching daily to earn bonuses";
    QTest::newRow("quarter") << 5 << 1.25 << true << true << "Bonus active! Keep it going";
  }
  void streakBanner() {
    QFETCH(int, current);
    QFETCH(double, multiplier);
    PageRig rig;
    rig.scriptStreak({{"current_streak", current},
                      {"longest_streak", 12},
                      {"streak_bonus", multiplier},
                      {"total_bonus_earned", 45}});
    rig.load();
    const QVariantMap streak = rig.page->streak();
    QTEST(streak.value("show").toBool(), "show");
    QTEST(streak.value("hasBonus").toBool(), "bonus");
    QTEST(streak.value("subtitle").toString(), "subtitle");
    QCOMPARE(streak.value("title").toString(), QStringLiteral("%1 Day Streak").arg(current));
    QCOMPARE(streak.value("best").toString(), QStringLiteral("12"));
    if (QTest::currentDataTag() == QByteArray("quarter")) {
      QCOMPARE(streak.value("badge").toString(), QStringLiteral("+25%"));
      rig.page->setLanguage(QStringLiteral("fa"));
      QCOMPARE(rig.page->streak().value("badge").toString(), QStringLiteral("+۲۵%"));
      QCOMPARE(rig.page->streak().value("best").toString(), QStringLiteral("۱۲"));
      QCOMPARE(rig.page->streak().value("title").toString(), QStringLiteral("5 Day Streak"));
      // The statistics keep plain digits in every language.
      const QStringList values = statValues(rig.page->stats());
      QCOMPARE(values[2], QStringLiteral("12"));
      QVERIFY(values[3].startsWith(QStringLiteral("45")));
    }
  }

  // Unlocked before locked, the latest unlock first, locked ones by progress; the filter keeps
  // one category while the header chip still counts them all.
  void achievementsOrderAndFilter() {
    PageRig rig;
    const qint64 day = 24 * 3600 * 1000LL;
    rig.scriptAchievements(Json::array({
        {{"name", "Locked 20"},
         {"category", "milestone"},
         {"requirement_value", 10},
         {"progress", 2},
         {"reward_seconds", 90}},
        {{"name", "Yesterday"},
         {"category", "streak"},
         {"is_unlocked", true},
         {"unlocked_at", rig.iso(-day)},
         {"requirement_value", 3},
         {"progress", 3},
         {"reward_seconds", 600}},
        {{"name", "Locked 80"},
         {"category", "streak"},
         {"requirement_value", 10},
         {"progress", 8},
         {"reward_seconds", 300}},
        {{"name", "Today"},
         {"category", "milestone"},
         {"is_unlocked", true},
         {"unlocked_at", rig.iso(-60000)},
         {"requirement_value", 1},
         {"progress", 1},
         {"reward_seconds", 300}},
        {{"name", "No category"}, {"requirement_value", 0}, {"progress", 0}, {"reward_seconds", 60}},
    }));
    rig.load();
    QCOMPARE(rig.shownNames(), (QStringList{"Today", "Yesterday", "Locked 80", "Locked 20", "No category"}));
    const QVariantList rows = rig.page->achievements();
    const QVariantMap locked20 = rows[3].toMap();
    QCOMPARE(locked20.value("reward").toString(), QStringLiteral("+1m"));
    QCOMPARE(locked20.value("progressText").toString(), QStringLiteral("2/10"));
    QCOMPARE(locked20.value("icon").toString(), QStringLiteral("assets/icons/target.svg"));
    const QVariantMap general = rows[4].toMap();
    QCOMPARE(general.value("icon").toString(), QStringLiteral("assets/icons/lock.svg"));
    QCOMPARE(general.value("progress").toDouble(), 0.0);
    QCOMPARE(rows[0].toMap().value("icon").toString(), QStringLiteral("assets/icons/trophy.svg"));
    QCOMPARE(rows[0].toMap().value("iconColor").value<QColor>(), QColor::fromRgba(0xFFFF3DA6));
    QCOMPARE(rig.page->summary().value("text").toString(), QStringLiteral("2/5"));

    QSignalSpy haptics(rig.page.get(), &AdRewardsPageController::hapticRequested);
    rig.page->selectCategory(QStringLiteral("streak"));
    QCOMPARE(rig.shownNames(), (QStringList{"Yesterday", "Locked 80"}));
    QCOMPARE(haptics.count(), 1);
    rig.page->selectCategory(QStringLiteral("daily"));
    QVERIFY(rig.page->achievements().isEmpty());
    QCOMPARE(rig.page->summary().value("text").toString(), QStringLiteral("2/5"));
    rig.page->selectCategory(QStringLiteral("general"));
    QCOMPARE(rig.page->selectedCategory(), QStringLiteral("daily"));
    rig.page->selectCategory(QStringLiteral("milestone"));
    QCOMPARE(rig.shownNames(), (QStringList{"Today", "Locked 20"}));
    rig.page->setLanguage(QStringLiteral("fa"));
    QCOMPARE(rig.page->achievements()[1].toMap().value("progressText").toString(), QStringLiteral("۲/۱۰"));
  }

  // The demo account's own figures: three days of ads make a three-day streak with its bonus,
  // the achievements filter by the backend's categories, the totals are in minutes; a pull
  // loads the statistics and then the streak, achievements and bonuses again.
  void demoAccountAndPullToRefresh() {
    PageRig rig;
    rig.load();
    QVERIFY(rig.manager->stats() && rig.manager->streak());
    // The streak's length depends on where today falls against the seeded days.
    const brelmx::UserAdStreak& days = *rig.manager->streak();
    QVERIFY(days.currentStreak >= 1);
    const QVariantMap streak = rig.page->streak();
    QVERIFY(streak.value("show").toBool() && streak.value("hasBonus").toBool());
    QCOMPARE(streak.value("badge").toString(), QStringLiteral("+%1%").arg(days.currentStreak * 5));
    const QStringList values = statValues(rig.page->stats());
    QCOMPARE(values.mid(0, 2), (QStringList{"9", "27m"}));
    QCOMPARE(values[3], QStringLiteral("%1m").arg(days.totalBonusEarned));
    for (const char* category : {"milestone", "streak", "daily"}) {
      rig.page->selectCategory(QString::fromLatin1(category));
      QVERIFY2(!rig.page->shownAchievements().empty(), category);
      for (const auto& a : rig.page->shownAchievements()) QCOMPARE(a.category, QString::fromLatin1(category));
    }
    rig.page->selectCategory(QStringLiteral("all"));
    QCOMPARE(rig.page->achievements()[0].toMap().value("name").toString(), QStringLiteral("First Steps"));

    const int stats = rig.ads.requestsTo("GET", "/ad/stats");
    const int streaks = rig.ads.requestsTo("GET", "/ad/streak");
    rig.page->refresh();
    QVERIFY(rig.page->refreshing());
    QTRY_VERIFY(!rig.page->refreshing());
    QCOMPARE(rig.ads.requestsTo("GET", "/ad/stats"), stats + 1);
    QCOMPARE(rig.ads.requestsTo("GET", "/ad/streak"), streaks + 1);
  }
};

BRELM_QTEST_GUILESS_MAIN(AdRewardsPageLogicTest)

#include "ad_rewards_page_logic_test.moc"

}  // namespace BRELM_TEST_FILE
