/*
 * Calls the controllers behind the community screens directly, over the real provider and a
 * devserver of its own for each rig. An action goes from a controller through the provider to the
 * devserver; the test then reads the controller's rows back as field maps and compares the
 * requests sent since a mark. ScreenRig adds a clock moved by hand, a navigator and the main
 * screen's controller, and the controllers built inside the tests share that rig's provider with
 * its posts, filter and opened question. Actions that return a task are finished; the others are
 * waited for with settled().
 */
#include <QtTest>

#include "community_devserver_rig.h"
#include "features/community/screens/community_filter_sheet.h"
#include "features/community/screens/community_screen_values.h"
#include "features/community/screens/community_post_controller.h"
#include "features/community/screens/community_screen_controller.h"
#include "features/community/screens/community_search.h"
#include "features/community/screens/new_post_controller.h"
#include "features/community/screens/tutorial_list_controller.h"
#include "features/community/screens/tutorial_player_controller.h"
#include "gadget_fields.h"
#include "manual_clock.h"
#include "presentation/navigation/app_navigator.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using brelmx::testing::CommunityRig;
using brelmx::testing::finish;
using namespace brelmx::community;
using Json = nlohmann::json;

namespace {

// The community screen's controller over the real provider and a devserver of its own.
struct ScreenRig : CommunityRig {
  // The clock stands at noon UTC and moves only through advance(), so the tests do not depend on
  // the real time. It and the navigator are declared before the controller because the controller
  // is constructed from them.
  brelmx::testing::ManualClock clock{QDateTime(QDate(2026, 3, 12), QTime(12, 0), Qt::UTC)};
  brelmx::AppNavigator navigator;
  CommunityScreenController controller{provider, navigator, clock};

  // Waits for every load the last action started.
  bool settled() {
    // Events already queued run first; without this a load that has not yet raised its flag could
    // be taken for one that has ended.
    QTest::qWait(0);
    // After five seconds the wait gives up and returns false, so the caller's QVERIFY fails
    // instead of hanging.
    return QTest::qWaitFor([this] { return !provider.isLoading(); }, 5000);
  }
  // Opens the screen and waits for its posts and its statistics, which the loading flag does not
  // cover (they may come after the posts).
  bool opened() {
    controller.start();
    // The statistics are waited for separately, and only if the loads settled in time.
    return settled() && QTest::qWaitFor([this] { return provider.stats().has_value(); }, 5000);
  }
};

// `count` leaderboard rows, rank 10 + place, so a row's rank differs from its place.
std::string leaderboardOf(int count) {
  // The explicit array matters for a count of zero, which the podium test uses: the reply then
  // holds [] and not null.
  Json entries = Json::array();
  for (int i = 0; i < count; ++i) {
    // Place 1 has rank 11 and 40 tokens; the entry at index 3, the first one below the podium, has
    // rank 14 and 37 tokens.
    entries.push_back(Json{{"rank", 11 + i},
                           {"author", Json{{"id", "u" + std::to_string(i)}, {"username", "user" + std::to_string(i)}}},
                           {"helpful_answers", 1},
                           {"tokens_earned", 40 - i}});
  }
  return Json{{"data", Json{{"entries", entries}, {"period", "monthly"}}}}.dump();
}

// The lists hold gadgets inside QVariants; this gives one of them as a map from field name to
// value. The index must lie within the list, as QList::at() requires.
QVariantMap at(const QVariantList& list, int index) { return brelmx::testing::gadgetFields(list.at(index)); }

}  // namespace

// Slots ending in _data fill the rows for the test of the same name, which QtTest then runs once
// for each row, with a new rig every time.
class CommunityScreenLogicTest : public QObject {
  Q_OBJECT

 private slots:
  // Opening loads the first page, the statistics and the monthly leaderboard; My Activity has no
  // user card until its refresh, which loads the statistics and then the rewards.
  void openingAndTheActivityRefresh() {
    ScreenRig rig;
    const auto seq = rig.lastSeq();
    QVERIFY(rig.opened());
    QCOMPARE(rig.sentSince(seq),
             (std::vector<std::string>{"GET /api/v1/community/posts?page=1&limit=20&sort=recent",
                                       "GET /api/v1/community/stats",
                                       "GET /api/v1/community/leaderboard?period=monthly&limit=10"}));
    QCOMPARE(rig.controller.posts().size(), static_cast<qsizetype>(rig.provider.posts().size()));
    QCOMPARE(rig.controller.statItems().size(), 3);
    // The second figure is shown as a percentage.
    QVERIFY(at(rig.controller.statItems(), 1).value("value").toString().endsWith(QLatin1Char('%')));
    const QVariantList chips = rig.controller.categoryChips();
    // Chip 0 is "All" and the seven categories follow, so category index n, as selectCategory()
    // takes it, is chip n + 1.
    QCOMPARE(chips.size(), 8);
    QCOMPARE(at(chips, 0).value("label").toString(), QStringLiteral("All"));
    QVERIFY(at(chips, 0).value("selected").toBool());
    QCOMPARE(at(chips, 1).value("label").toString(), QStringLiteral("🔌 Connection Issues"));
    // The selected period chip agrees with the period=monthly just requested.
    QCOMPARE(at(rig.controller.periodChips(), 1).value("selected").toBool(), true);
    QVERIFY(rig.controller.userStatItems().isEmpty());
    QVERIFY(rig.controller.userTokens().isEmpty());

    const auto before = rig.lastSeq();
    // The mark taken before this call separates the refresh from the opening. The expected order
    // shows the rewards being asked for after the statistics.
    finish(rig.controller.reloadActivity());
    QCOMPARE(rig.sentSince(before), (std::vector<std::string>{"GET /api/v1/community/me/stats",
                                                              "GET /api/v1/community/me/rewards?page=1&limit=20"}));
    QCOMPARE(rig.controller.userStatItems().size(), 3);
    QVERIFY(!rig.controller.userTokens().isEmpty());
    QVERIFY(!rig.controller.rewards().isEmpty());
    // The refresh flag must be down again once the task has ended.
    QVERIFY(!rig.controller.activityRefreshing());
  }

  // A list announces itself only when its entries change, so a tab, a refresh flag or the load
  // of another part does not make the other lists' delegates again.
  void listsAnnounceOnlyTheirOwnChanges() {
    ScreenRig rig;
    QVERIFY(rig.opened());
    // The spies are made after the opening, so its own announcements are not counted.
    QSignalSpy posts(&rig.controller, &CommunityScreenController::postsChanged);
    QSignalSpy chips(&rig.controller, &CommunityScreenController::categoryChipsChanged);
    QSignalSpy stats(&rig.controller, &CommunityScreenController::statItemsChanged);
    QSignalSpy podium(&rig.controller, &CommunityScreenController::podiumChanged);
    QSignalSpy rewards(&rig.controller, &CommunityScreenController::rewardsChanged);
    QSignalSpy changed(&rig.controller, &CommunityScreenController::changed);
    rig.controller.selectTab(2);
    finish(rig.controller.reloadLeaderboard());
    finish(rig.controller.reloadActivity());
    // The general signal covers the tab, the flags and the loads. A lower bound is enough here,
    // since what matters is that the list signals stay quiet while it fires.
    QVERIFY(changed.count() >= 5);
    // Counts cannot be negative, so a sum of zero means that none of the four lists announced
    // itself, although the leaderboard was loaded again with the same entries.
    QCOMPARE(posts.count() + chips.count() + stats.count() + podium.count(), 0);
    // The rewards go from empty to filled in the activity refresh, which is one change.
    QCOMPARE(rewards.count(), 1);
    // Choosing a category moves the selection from chip 0 to chip 1. The load that follows must
    // not announce the chips a second time.
    rig.controller.selectCategory(0);
    QVERIFY(rig.settled());
    QCOMPARE(chips.count(), 1);
    QVERIFY(at(rig.controller.categoryChips(), 1).value("selected").toBool());
  }

  // A category chip keeps the rest of the filter; "All" drops all of it; Persian digits only
  // where the screen localises them.
  void categoryChipsAndDigits() {
    ScreenRig rig;
    QVERIFY(rig.opened());
    // A sort other than the default is set through the provider, so that keeping or dropping the
    // rest of the filter shows in the query.
    PostFilter sorted;
    sorted.sortBy = PostSortBy::popular;
    finish(rig.provider.setFilter(sorted));
    auto seq = rig.lastSeq();
    // Index 0 is the first category, Connection Issues. The expected query has it beside
    // sort=popular, which came from the earlier filter.
    rig.controller.selectCategory(0);
    QVERIFY(rig.settled());
    QCOMPARE(
        rig.sentSince(seq),
        std::vector<std::string>{"GET /api/v1/community/posts?page=1&limit=20&category=connectionIssues&sort=popular"});
    QVERIFY(at(rig.controller.categoryChips(), 1).value("selected").toBool());
    QVERIFY(!at(rig.controller.categoryChips(), 0).value("selected").toBool());
    seq = rig.lastSeq();
    // -1 stands for "All". The query falls back to sort=recent, so the sort went along with the
    // category.
    rig.controller.selectCategory(-1);
    QVERIFY(rig.settled());
    QCOMPARE(rig.sentSince(seq), std::vector<std::string>{"GET /api/v1/community/posts?page=1&limit=20&sort=recent"});

    rig.controller.setLanguage(QStringLiteral("fa"));
    const QString total = at(rig.controller.statItems(), 0).value("value").toString();
    QVERIFY(!total.isEmpty());
    // U+06F0 to U+06F9 are the Persian digits. The check takes each character in turn, so an ASCII
    // digit or a separator would fail it, and the check above keeps an empty text from passing.
    for (const QChar digit : total) QVERIFY2(digit.unicode() >= 0x06F0 && digit.unicode() <= 0x06F9, qPrintable(total));
    const QVariantMap card = at(rig.controller.posts(), 0);
    // The view count on a card stays in ASCII digits, just as QString::number() writes it,
    // although the language is now Persian.
    QCOMPARE(card.value("views").toString(), QString::number(rig.provider.posts().at(0).viewCount));
    QCOMPARE(card.value("statusLabel").toString().isEmpty(), false);
  }

  // The podium stands places 2, 1, 3 from the left by list position; rows start at the fourth
  // entry and show the entry's own rank; no entries leave the trophy.
  void podiumAndRows_data() {
    // The places and pedestals columns run from left to right, as the podium list does.
    QTest::addColumn<int>("entries");
    QTest::addColumn<QList<int>>("places");
    QTest::addColumn<QList<int>>("pedestals");
    QTest::addColumn<int>("rows");
    QTest::newRow("none") << 0 << QList<int>{} << QList<int>{} << 0;
    QTest::newRow("one") << 1 << QList<int>{1} << QList<int>{130} << 0;
    // With two entries the second still stands left of the first, so the winner is at index 1 of
    // the list.
    QTest::newRow("two") << 2 << QList<int>{2, 1} << QList<int>{100, 130} << 0;
    QTest::newRow("three") << 3 << QList<int>{2, 1, 3} << QList<int>{100, 130, 80} << 0;
    // Three of the five entries stand on the podium and the other two become rows.
    QTest::newRow("five") << 5 << QList<int>{2, 1, 3} << QList<int>{100, 130, 80} << 2;
  }
  void podiumAndRows() {
    QFETCH(int, entries);
    QFETCH(QList<int>, places);
    QFETCH(QList<int>, pedestals);
    QFETCH(int, rows);
    ScreenRig rig;
    // The reply is queued before the load so that the load receives it in place of the devserver's
    // own leaderboard.
    rig.stack.script("GET", "/community/leaderboard", 200, leaderboardOf(entries));
    finish(rig.provider.loadLeaderboard());
    const QVariantList podium = rig.controller.podium();
    // The sizes are compared first because the loop indexes the expected lists by the podium's
    // length.
    QCOMPARE(podium.size(), places.size());
    for (int i = 0; i < podium.size(); ++i) {
      QCOMPARE(at(podium, i).value("place").toInt(), places[i]);
      QCOMPARE(at(podium, i).value("pedestal").toInt(), pedestals[i]);
    }
    QCOMPARE(rig.controller.leaderboardRows().size(), rows);
    QCOMPARE(rig.controller.leaderboardEmpty(), entries == 0);
    // Only the row with five entries has leaderboard rows to look into.
    if (rows > 0) {
      // The first row is the entry at index 3, whose rank is 11 + 3 = 14. A rank worked out from
      // its position would read 4.
      QCOMPARE(at(rig.controller.leaderboardRows(), 0).value("rank").toString(), QStringLiteral("14"));
      QCOMPARE(at(rig.controller.leaderboardRows(), 0).value("helpful").toString(),
               QStringLiteral("1 helpful answers"));
      // Index 1 is the middle of the podium, place 1, which has 40 tokens.
      QCOMPARE(at(podium, 1).value("tokens").toString(), QStringLiteral("+40 tokens"));
    }
  }

  // The period chips, the token counts and the helpful-answer count stay English with ASCII digits
  // in every language, also after a switch at run time; only a row's rank takes the language's digits.
  void leaderboardFixedTexts_data() {
    // The language is switched after the leaderboard is loaded, so the rows have to be built again
    // from the stored entries.
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("rank");
    QTest::newRow("en") << "en" << "14";
    QTest::newRow("fa") << "fa" << "۱۴";
    QTest::newRow("ar") << "ar" << "١٤";
    QTest::newRow("de") << "de" << "14";
  }
  void leaderboardFixedTexts() {
    QFETCH(QString, language);
    QFETCH(QString, rank);
    ScreenRig rig;
    rig.stack.script("GET", "/community/leaderboard", 200, leaderboardOf(5));
    finish(rig.provider.loadLeaderboard());
    QSignalSpy changed(&rig.controller, &CommunityScreenController::changed);
    rig.controller.setLanguage(language);
    // "en" is already in force, so setting it announces nothing; each of the other languages must
    // announce a change, even German, whose rank looks the same.
    QCOMPARE(changed.isEmpty(), language == QLatin1String("en"));
    QCOMPARE(rig.controller.language(), language);
    QStringList chips;
    // The chips are read as CommunityChoice values here, not through the field map.
    for (const QVariant& chip : rig.controller.periodChips()) chips.append(chip.value<CommunityChoice>().label);
    QCOMPARE(chips, (QStringList{"This Week", "This Month", "All Time"}));
    QCOMPARE(at(rig.controller.podium(), 1).value("tokens").toString(), QStringLiteral("+40 tokens"));
    const QVariantMap row = at(rig.controller.leaderboardRows(), 0);
    // The same rank 14 is expected in Persian, Arabic or ASCII digits, depending on the row of
    // test data.
    QCOMPARE(row.value("rank").toString(), rank);
    QCOMPARE(row.value("helpful").toString(), QStringLiteral("1 helpful answers"));
    // 40 - 3 = 37: the tokens of the entry at index 3, with ASCII digits whatever the language.
    QCOMPARE(row.value("tokens").toString(), QStringLiteral("+37"));
  }

  // A period chip loads that period and a refresh reloads the same one.
  void periodChipsAndRefresh() {
    ScreenRig rig;
    auto seq = rig.lastSeq();
    // Index 0 is the weekly period. The screen was not opened first, so the two requests below are
    // the only ones after the mark.
    rig.controller.selectPeriod(0);
    QVERIFY(rig.settled());
    QVERIFY(at(rig.controller.periodChips(), 0).value("selected").toBool());
    // The refresh has to ask for weekly again and not go back to the monthly period used on
    // opening.
    finish(rig.controller.reloadLeaderboard());
    QCOMPARE(rig.sentSince(seq),
             (std::vector<std::string>{"GET /api/v1/community/leaderboard?period=weekly&limit=10",
                                       "GET /api/v1/community/leaderboard?period=weekly&limit=10"}));
  }

  // My Questions and Bookmarks replace the whole filter and bring back the Questions tab.
  void ownListsReplaceTheFilter() {
    ScreenRig rig;
    // Starting on another tab makes the return to tab 0 visible.
    rig.controller.selectTab(2);
    // A category is set first; its absence from the next query shows that the filter was replaced
    // and not added to.
    finish(rig.provider.setFilter(PostFilter{}.withCategory(CommunityCategory::general)));
    auto seq = rig.lastSeq();
    finish(rig.controller.showOwnList(false));
    QCOMPARE(rig.sentSince(seq),
             std::vector<std::string>{"GET /api/v1/community/posts?page=1&limit=20&sort=recent&my_posts=true"});
    QCOMPARE(rig.controller.tab(), 0);
    rig.controller.selectTab(2);
    seq = rig.lastSeq();
    // True asks for the bookmarks. my_posts from the call before is gone, since the two lists
    // exclude each other.
    finish(rig.controller.showOwnList(true));
    QCOMPARE(rig.sentSince(seq),
             std::vector<std::string>{"GET /api/v1/community/posts?page=1&limit=20&sort=recent&bookmarked=true"});
    QCOMPARE(rig.controller.tab(), 0);
    // With no category left in the filter the "All" chip is the selected one.
    QVERIFY(at(rig.controller.categoryChips(), 0).value("selected").toBool());
  }

  // Paging starts 200 pixels before the end of the feed; a card opens its question.
  void pagingDistanceAndOpening() {
    ScreenRig rig;
    // An empty page is queued for the one load this test expects.
    rig.stack.script("GET", "/community/posts", 200, Json{{"data", Json{{"posts", Json::array()}}}}.dump());
    const auto seq = rig.lastSeq();
    // 1000 - 700 leaves 300 pixels, too far from the end to load anything.
    rig.controller.feedScrolled(700, 1000);
    QVERIFY(rig.settled());
    QVERIFY(rig.sentSince(seq).empty());
    // 1000 - 800 leaves exactly 200 pixels, so the limit itself already starts a load.
    rig.controller.feedScrolled(800, 1000);
    QVERIFY(rig.settled());
    QCOMPARE(rig.sentSince(seq).size(), 1u);
    rig.navigator.pushNamed(QStringLiteral("/"));
    rig.controller.openPost(QStringLiteral("post-1"));
    QCOMPARE(rig.navigator.currentRoute(), QStringLiteral("/support/community/post"));
    rig.controller.askQuestion();
    QCOMPARE(rig.navigator.currentRoute(), QStringLiteral("/support/community/new"));
  }

  // A reward's date: today, yesterday, days ago up to six, then day/month/year.
  void rewardDates() {
    ScreenRig rig;
    // The current time is passed in, so these cases do not depend on the rig's clock. The other
    // date lies exactly seven days earlier.
    const QDateTime now(QDate(2026, 3, 12), QTime(12, 0), Qt::UTC);
    const QDateTime fifth(QDate(2026, 3, 5), QTime(12, 0), Qt::UTC);
    QCOMPARE(rig.controller.rewardDate(now.addSecs(-3600), now), QStringLiteral("Today"));
    // One day and one minute back is 11:59 on 11 March.
    QCOMPARE(rig.controller.rewardDate(now.addSecs(-86400 - 60), now), QStringLiteral("Yesterday"));
    // Six days is the last distance given in days; seven, the next case, turns into a date.
    QCOMPARE(rig.controller.rewardDate(now.addDays(-6), now), QStringLiteral("6d ago"));
    // The day comes before the month, and neither has a leading zero.
    QCOMPARE(rig.controller.rewardDate(fifth, now), QStringLiteral("5/3/2026"));
    rig.controller.setLanguage(QStringLiteral("fa"));
    // The digits change with the language while the slashes and the order stay.
    QCOMPARE(rig.controller.rewardDate(fifth, now), QStringLiteral("۵/۳/۲۰۲۶"));
  }

  // The sheet carries the screen's category through; "All" sends no status; Apply ends the
  // bookmarked restriction; Clear is the default filter.
  void filterSheet() {
    ScreenRig rig;
    // The filter has both a category and the bookmarked restriction, so the request sent by Apply
    // can show that one is kept and the other dropped.
    PostFilter bookmarked = PostFilter{}.withCategory(CommunityCategory::protocolHelp);
    bookmarked.bookmarked = true;
    finish(rig.provider.setFilter(bookmarked));
    // The sheet takes its starting choices from the provider's filter: no status, and the default
    // sort at index 0.
    CommunityFilterSheet sheet(rig.provider);
    QVERIFY(sheet.anyStatus());
    QVERIFY(at(sheet.sortChips(), 0).value("selected").toBool());
    // The choices are positions in the chip lists: sort 2 goes out as unanswered, and status 1 as
    // answered.
    sheet.selectSort(2);
    sheet.selectStatus(1);
    QVERIFY(at(sheet.statusChips(), 1).value("selected").toBool());
    auto seq = rig.lastSeq();
    sheet.apply();
    QVERIFY(rig.settled());
    QCOMPARE(rig.sentSince(seq),
             std::vector<std::string>{
                 "GET /api/v1/community/posts?page=1&limit=20&category=protocolHelp&status=answered&sort=unanswered"});
    // A second sheet over the same provider starts from what the first applied, so the choices
    // live in the provider's filter between openings.
    CommunityFilterSheet again(rig.provider);
    QVERIFY(at(again.sortChips(), 2).value("selected").toBool());
    // -1 takes the status away again; the query after Apply has no status but keeps the category
    // and the sort.
    again.selectStatus(-1);
    QVERIFY(again.anyStatus());
    seq = rig.lastSeq();
    again.apply();
    QVERIFY(rig.settled());
    QCOMPARE(
        rig.sentSince(seq),
        std::vector<std::string>{"GET /api/v1/community/posts?page=1&limit=20&category=protocolHelp&sort=unanswered"});
    seq = rig.lastSeq();
    // clear() sends its request by itself, without apply(). Even the category that the sheet
    // otherwise carries through is gone.
    again.clear();
    QVERIFY(rig.settled());
    QCOMPARE(rig.sentSince(seq), std::vector<std::string>{"GET /api/v1/community/posts?page=1&limit=20&sort=recent"});
  }

  // An empty search sends nothing; a search drops the status and sorts by recent; nothing found
  // names the query.
  void search() {
    ScreenRig rig;
    PostFilter answered;
    // A status is in force before the search so that its absence from the search request means
    // something.
    answered.status = PostStatus::answered;
    finish(rig.provider.setFilter(answered));
    CommunitySearch search(rig.provider, rig.navigator, QStringLiteral("en"));
    QCOMPARE(search.view(), QStringLiteral("suggestions"));
    auto seq = rig.lastSeq();
    // An empty term changes the view but starts no load.
    search.submit(QString());
    QCOMPARE(search.view(), QStringLiteral("enterTerm"));
    QVERIFY(rig.sentSince(seq).empty());
    search.submit(QStringLiteral("vless"));
    // The view is read straight after submit(), before the reply can have been handled.
    QCOMPARE(search.view(), QStringLiteral("loading"));
    QVERIFY(rig.settled());
    // The mark still dates from before the empty submit, so this one request is all that both
    // submits sent.
    QCOMPARE(rig.sentSince(seq),
             std::vector<std::string>{"GET /api/v1/community/posts?page=1&limit=20&q=vless&sort=recent"});
    QCOMPARE(search.view(), QStringLiteral("results"));
    QCOMPARE(search.results().size(), static_cast<qsizetype>(rig.provider.posts().size()));
    // Clearing the field asks for a term, whereas editing it, at the end of this test, brings back
    // the suggestions.
    search.clearQuery();
    QCOMPARE(search.view(), QStringLiteral("enterTerm"));
    // A term that matches nothing separates an empty result from a search not yet made.
    search.submit(QStringLiteral("zzzz-nothing"));
    QVERIFY(rig.settled());
    QCOMPARE(search.view(), QStringLiteral("noResults"));
    QCOMPARE(search.noResultsText(), QStringLiteral("No results for \"zzzz-nothing\""));
    search.queryEdited();
    QCOMPARE(search.view(), QStringLiteral("suggestions"));
  }

  // The question's author may accept every answer not yet accepted, and accepting another moves
  // the mark; anyone else gets no Accept; the author's own answers carry the OP pill.
  void questionScreenAcceptAndOriginalPoster() {
    ScreenRig rig;
    // The signed-in account asks the question and writes both answers, so its id is the question's
    // author and both answers count as the author's own.
    const auto asked = finish(rig.provider.createPost(CommunityCategory::general, QStringLiteral("Details here."), {},
                                                      QStringLiteral("Where are the logs?")));
    QVERIFY(asked);
    QVERIFY(finish(rig.provider.createAnswer(QStringLiteral("In the debug sheet."), asked->id)));
    QVERIFY(finish(rig.provider.createAnswer(QStringLiteral("Under **state**."), asked->id)));
    // The controller gets the user's id through a callback that reads this variable, so the test
    // can change who is looking without building a new screen. The variable is declared first and
    // so outlives the controller that refers to it.
    QString user = asked->author.id;
    CommunityPostController screen(
        rig.provider, rig.navigator, rig.clock, [&user] { return user; }, asked->id);
    screen.start();
    QVERIFY(rig.settled());
    // The answers have a loading flag of their own, which settled() does not wait for.
    QTRY_VERIFY(!rig.provider.isLoadingAnswers());
    QCOMPARE(screen.view(), QStringLiteral("post"));
    QCOMPARE(screen.answersHeader(), QStringLiteral("2 Answers"));
    QVERIFY(at(screen.answers(), 0).value("canAccept").toBool());
    QVERIFY(at(screen.answers(), 1).value("original").toBool());
    // accept() gives back no task to finish, so the result is polled for until the mark appears.
    screen.accept(at(screen.answers(), 0).value("id").toString());
    QTRY_VERIFY(at(screen.answers(), 0).value("accepted").toBool());
    QVERIFY(!at(screen.answers(), 0).value("canAccept").toBool());
    QVERIFY(screen.answered());
    screen.accept(at(screen.answers(), 1).value("id").toString());
    QTRY_VERIFY(at(screen.answers(), 1).value("accepted").toBool());
    QVERIFY(!at(screen.answers(), 0).value("accepted").toBool());
    // The first answer lost its mark to the second and can be accepted again.
    QVERIFY(at(screen.answers(), 0).value("canAccept").toBool());
    // The button follows the callback at the next reading, with no reload in between.
    user = QStringLiteral("someone-else");
    QVERIFY(!at(screen.answers(), 0).value("canAccept").toBool());
    // An empty user id is no author's, so Accept is not offered.
    user.clear();
    QVERIFY(!at(screen.answers(), 0).value("canAccept").toBool());
    // Markdown goes into plain-text blocks: the marks become a bold span, never markup.
    const QVariantList spans = at(screen.answers(), 1).value("blocks").toList().at(0).toMap().value("spans").toList();
    // "Under **state**." splits into three spans, and the one at index 1 is the text between the
    // marks.
    QCOMPARE(spans.at(1).toMap().value("style").toString(), QStringLiteral("bold"));
  }

  // A blank answer is refused unsent; one with spaces goes trimmed and empties the field; the
  // header counts one more.
  void questionScreenAnswers() {
    ScreenRig rig;
    const auto asked = finish(rig.provider.createPost(CommunityCategory::general, QStringLiteral("Details here."), {},
                                                      QStringLiteral("Where are the logs?")));
    // No user callback is given; sending an answer does not need one.
    CommunityPostController screen(rig.provider, rig.navigator, rig.clock, {}, asked->id);
    // The question and its answers are loaded before the spies and the mark, so the header has a
    // count to add to and the checks see just what sending does.
    finish(rig.provider.loadPost(asked->id));
    finish(rig.provider.loadAnswers(asked->id));
    QSignalSpy messages(&screen, &CommunityPostController::message);
    QSignalSpy sent(&screen, &CommunityPostController::answerSent);
    auto seq = rig.lastSeq();
    // Spaces and a line break trim to nothing. The controller refuses before the provider is
    // asked.
    QVERIFY(!finish(screen.sendAnswer(QStringLiteral("  \n "))));
    QVERIFY(rig.sentSince(seq).empty());
    // takeFirst() removes the message it checks, so the next check gets the next message and not
    // this one again.
    QCOMPARE(messages.takeFirst(), (QVariantList{QStringLiteral("Please write an answer"), QStringLiteral("warning")}));
    QVERIFY(finish(screen.sendAnswer(QStringLiteral("  Try port 443.  "))));
    QCOMPARE(sent.size(), 1);
    QCOMPARE(messages.takeFirst(), (QVariantList{QStringLiteral("Answer posted!"), QStringLiteral("success")}));
    // The answer has to be the last request logged, so nothing may be fetched after it. The log
    // holds the body as text, which is why it is parsed a second time.
    const Json body = Json::parse(rig.stack.server.requests().back().at("body").get<std::string>());
    QCOMPARE(body.at("content").get<std::string>(), std::string("Try port 443."));
    // One answer takes the singular; the test above expects "2 Answers" for two.
    QCOMPARE(screen.answersHeader(), QStringLiteral("1 Answer"));
    QVERIFY(!screen.submitting());
    // Share sends nothing.
    seq = rig.lastSeq();
    screen.share();
    QCOMPARE(messages.takeFirst().at(0).toString(), QStringLiteral("Share feature coming soon"));
    QVERIFY(rig.sentSince(seq).empty());
  }

  // The opened question of another screen never stands in for this one.
  void questionScreenShowsOnlyItsOwnQuestion() {
    // Another question is opened first, so that the provider holds one whose id is not the id this
    // screen asks for.
    ScreenRig rig;
    finish(rig.provider.loadPosts());
    const QString other = rig.provider.posts().at(0).id;
    QVERIFY(finish(rig.provider.loadPost(other)));
    CommunityPostController screen(rig.provider, rig.navigator, rig.clock, {}, QStringLiteral("no-such-post"));
    // Before start() the view is already notFound, because the provider's question has another id
    // and nothing is loading.
    QCOMPARE(screen.view(), QStringLiteral("notFound"));
    // The page equals a default one, so no field of the other question shows through.
    QVERIFY(screen.post() == CommunityPostPage{});
    QVERIFY(screen.answers().isEmpty());
    screen.start();
    // While its own question is being loaded the screen says so, and returns to notFound only when
    // the load has failed.
    QCOMPARE(screen.view(), QStringLiteral("loading"));
    QVERIFY(rig.settled());
    QCOMPARE(screen.view(), QStringLiteral("notFound"));
  }

  // The question's age switches to a date at seven days, the answer's never does.
  void questionAndAnswerTimes() {
    ScreenRig rig;
    // The question is never loaded; the controller is needed just for its two time texts.
    CommunityPostController screen(rig.provider, rig.navigator, rig.clock, {}, QStringLiteral("p"));
    const QDateTime now(QDate(2026, 3, 12), QTime(12, 0), Qt::UTC);
    // A time 30 seconds ahead, as when two clocks differ, reads as now and not as a negative age.
    QCOMPARE(screen.postTime(now.addSecs(30), now), QStringLiteral("Just now"));
    // One minute short of an hour is still given in minutes.
    QCOMPARE(screen.postTime(now.addSecs(-59 * 60), now), QStringLiteral("59m ago"));
    QCOMPARE(screen.postTime(now.addSecs(-5 * 3600), now), QStringLiteral("5h ago"));
    QCOMPARE(screen.postTime(now.addDays(-6), now), QStringLiteral("6d ago"));
    // At exactly seven days the text is no longer an age. The form of the date is left open and
    // just "ago" is ruled out.
    QVERIFY(!screen.postTime(now.addDays(-7), now).contains(QStringLiteral("ago")));
    // The same kind of distance stays in days for an answer, here thirty.
    QCOMPARE(screen.answerTime(now.addDays(-30), now), QStringLiteral("30d ago"));
    QCOMPARE(screen.answerTime(now.addSecs(-3 * 3600), now), QStringLiteral("3h ago"));
  }
  // The two validators on the trimmed texts, at their limits.
  void newQuestionValidators_data() {
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("titleError");
    QTest::addColumn<QString>("details");
    QTest::addColumn<QString>("detailsError");
    // Exactly the minimum length for the details; the case below it takes 29 of these letters.
    const QString thirty(30, QLatin1Char('d'));
    QTest::newRow("empty") << QStringLiteral("   ") << QStringLiteral("Please enter a title") << QString()
                           << QStringLiteral("Please describe your question");
    // The spaces would hide the shortage: the title has nine characters as typed but five trimmed,
    // the details 31 as typed but 29 trimmed.
    QTest::newRow("five letters") << QStringLiteral("  Hello  ")
                                  << QStringLiteral("Title should be at least 10 characters")
                                  << QStringLiteral(" ") + thirty.left(29) + QStringLiteral(" ")
                                  << QStringLiteral("Please provide more details (at least 30 characters)");
    // Ten and thirty characters after trimming are enough, so both limits are inclusive. An empty
    // error text means the field is valid.
    QTest::newRow("at the limits") << QStringLiteral(" HelloWorld ") << QString() << thirty << QString();
  }
  void newQuestionValidators() {
    QFETCH(QString, title);
    QFETCH(QString, titleError);
    QFETCH(QString, details);
    QFETCH(QString, detailsError);
    ScreenRig rig;
    NewPostController form(rig.provider, rig.navigator);
    QCOMPARE(form.validateTitle(title), titleError);
    QCOMPARE(form.validateDetails(details), detailsError);
  }

  // Tags are trimmed and lower-cased, a repeat adds nothing, five hide the field and removing
  // one brings it back; the preview cuts long details and shows nothing for blank texts.
  void newQuestionTagsAndPreview() {
    ScreenRig rig;
    NewPostController form(rig.provider, rig.navigator);
    // An untouched form has no preview at all, not one with empty fields.
    QVERIFY(form.preview().isEmpty());
    // The tag is stored as "vless", so the lower-case one tried next is a repeat and is refused.
    QVERIFY(form.addTag(QStringLiteral("  VLESS ")));
    QVERIFY(!form.addTag(QStringLiteral("vless")));
    QVERIFY(!form.addTag(QStringLiteral("   ")));
    QCOMPARE(form.tags(), QStringList{QStringLiteral("vless")});
    // Four more tags after "vless" make five, the most the form takes.
    for (const char* tag : {"iran", "wireguard", "streaming", "slow"}) QVERIFY(form.addTag(QString::fromLatin1(tag)));
    QVERIFY(!form.canAddTag());
    QVERIFY(!form.addTag(QStringLiteral("sixth")));
    // This removes "vless", which is why the preview below starts with "#iran".
    form.removeTag(0);
    QVERIFY(form.canAddTag());
    // A title of spaces alone counts as blank and does not bring up the preview.
    form.setTitle(QStringLiteral("   "));
    QVERIFY(form.preview().isEmpty());
    form.setDetails(QString(250, QLatin1Char('x')));
    // 250 characters are cut to the first 200 and three dots are added, so the text shown is 203
    // long.
    QCOMPARE(form.preview().value("details").toString(), QString(200, QLatin1Char('x')) + QStringLiteral("..."));
    QCOMPARE(form.preview().value("tags").toStringList().at(0), QStringLiteral("#iran"));
    // A title of 160 characters comes out 150 long.
    form.setTitle(QString(160, QLatin1Char('t')));
    QCOMPARE(form.preview().value("title").toString().size(), 150);
  }

  // Invalid fields send nothing; a valid form posts the trimmed texts without tags, puts the
  // question first in the list and closes; a failure names the server's reason and stays.
  void newQuestionPosting() {
    ScreenRig rig;
    // Two routes are pushed so that closing the form has one to return to, and the route tells
    // whether the form closed.
    rig.navigator.pushNamed(QStringLiteral("/"));
    rig.navigator.pushNamed(QStringLiteral("/support/community/new"));
    NewPostController form(rig.provider, rig.navigator);
    QSignalSpy messages(&form, &NewPostController::message);
    auto seq = rig.lastSeq();
    // The title is too short and the details were never set; one attempt to post must report both,
    // not stop at the first.
    form.setTitle(QStringLiteral("Short"));
    QVERIFY(!finish(form.post()));
    QVERIFY(rig.sentSince(seq).empty());
    QCOMPARE(form.titleError(), QStringLiteral("Title should be at least 10 characters"));
    QCOMPARE(form.detailsError(), QStringLiteral("Please describe your question"));

    // Index 1 is protocolHelp, as the request body confirms below.
    form.selectCategory(1);
    form.setTitle(QStringLiteral("  Why does VLESS drop at night?  "));
    form.setDetails(QStringLiteral("  It connects, then drops every few minutes after ten.  "));
    // The failure is scripted for one request, so the second attempt reaches the devserver's own
    // handling.
    rig.stack.script("POST", "/community/posts", 422, R"({"detail": "Title already asked"})");
    QVERIFY(!finish(form.post()));
    QCOMPARE(messages.takeFirst(),
             (QVariantList{QStringLiteral("Error: Title already asked"), QStringLiteral("error")}));
    // The form is still the current route after the failure, so the text is not lost.
    QCOMPARE(rig.navigator.currentRoute(), QStringLiteral("/support/community/new"));
    QVERIFY(!form.submitting());

    seq = rig.lastSeq();
    // The same form is posted again without setting anything, so its fields have to survive the
    // failed attempt.
    QVERIFY(finish(form.post()));
    QCOMPARE(rig.sentSince(seq), std::vector<std::string>{"POST /api/v1/community/posts"});
    const Json body = Json::parse(rig.stack.server.requests().back().at("body").get<std::string>());
    QCOMPARE(body.at("title").get<std::string>(), std::string("Why does VLESS drop at night?"));
    QCOMPARE(body.at("category").get<std::string>(), std::string("protocolHelp"));
    // No tag was added in this test, and the key is then absent, not an empty list.
    QVERIFY(!body.contains("tags"));
    QCOMPARE(rig.provider.posts().at(0).title, QStringLiteral("Why does VLESS drop at night?"));
    QCOMPARE(messages.takeFirst().at(0).toString(), QStringLiteral("Question posted successfully!"));
    // Closing took the form's route away and left the one below it.
    QCOMPARE(rig.navigator.currentRoute(), QStringLiteral("/"));
  }
  // Chips send their category alone, a submit sends the category and the text, the clear button
  // the category alone, a refresh both; "All" sends neither.
  void tutorialListRequests() {
    ScreenRig rig;
    TutorialListController list(rig.provider, rig.navigator);
    auto seq = rig.lastSeq();
    // start() makes the first, unfiltered request.
    list.start();
    QVERIFY(rig.settled());
    // Index 2 is the protocols category. Here the index counts the "All" chip at 0, unlike the
    // question screen, where "All" is -1.
    list.selectCategory(2);
    QVERIFY(rig.settled());
    QVERIFY(at(list.categoryChips(), 2).value("selected").toBool());
    list.submitSearch(QStringLiteral("port"));
    QVERIFY(rig.settled());
    // Clearing drops the text but stays in the protocols category.
    list.clearSearch();
    QVERIFY(rig.settled());
    // The category comes from the controller's own state, while the search text is handed in by
    // the caller.
    finish(list.reload(QStringLiteral("port")));
    list.selectCategory(0);
    QVERIFY(rig.settled());
    // Six actions, six requests: no action loads twice, and the order of the parameters is fixed
    // as well.
    QCOMPARE(rig.sentSince(seq),
             (std::vector<std::string>{"GET /api/v1/community/tutorials?page=1&limit=20",
                                       "GET /api/v1/community/tutorials?category=protocols&page=1&limit=20",
                                       "GET /api/v1/community/tutorials?category=protocols&q=port&page=1&limit=20",
                                       "GET /api/v1/community/tutorials?category=protocols&page=1&limit=20",
                                       "GET /api/v1/community/tutorials?category=protocols&q=port&page=1&limit=20",
                                       "GET /api/v1/community/tutorials?page=1&limit=20"}));
    QVERIFY(at(list.categoryChips(), 0).value("selected").toBool());
  }

  // A card's thumbnail only over https; chapters counted, none shows no pill; Persian digits.
  void tutorialCards() {
    ScreenRig rig;
    // The chapter has no end, which a tutorial may leave out.
    const Json chapter{{"title", "Start"}, {"start_seconds", 0}};
    // The two tutorials differ in what the cards depend on: the first has https addresses and
    // three chapters, the second http addresses and no chapters key.
    Json page{{"data", Json{{"tutorials", Json::array({Json{{"id", "a"},
                                                            {"title", "Secure"},
                                                            {"description", "d"},
                                                            {"video_url", "https://media.test/a.mp4"},
                                                            {"thumbnail_url", "https://media.test/a.png"},
                                                            {"duration_seconds", 4503},
                                                            {"view_count", 1200},
                                                            {"chapters", Json::array({chapter, chapter, chapter})},
                                                            {"created_at", "2026-12-01T10:00:00Z"},
                                                            {"updated_at", "2026-12-01T10:00:00Z"}},
                                                       Json{{"id", "b"},
                                                            {"title", "Plain"},
                                                            {"description", "d"},
                                                            {"video_url", "http://media.test/b.mp4"},
                                                            {"thumbnail_url", "http://media.test/b.png"},
                                                            {"duration_seconds", 5},
                                                            {"view_count", 3},
                                                            {"created_at", "2026-12-01T10:00:00Z"},
                                                            {"updated_at", "2026-12-01T10:00:00Z"}}})}}}};
    rig.stack.script("GET", "/community/tutorials", 200, page.dump());
    TutorialListController list(rig.provider, rig.navigator);
    // The load goes through the provider, and the list controller shows what is stored there.
    finish(rig.provider.loadTutorials());
    QCOMPARE(list.view(), QStringLiteral("grid"));
    const QVariantMap secure = at(list.tutorials(), 0);
    const QVariantMap plain = at(list.tutorials(), 1);
    QCOMPARE(secure.value("thumbnail").toString(), QStringLiteral("https://media.test/a.png"));
    // The http thumbnail is withheld, but the card itself stays in the list.
    QCOMPARE(plain.value("thumbnail").toString(), QString());
    // 4503 s is 75 x 60 + 3, with no hours part; the five seconds of the other card are padded to
    // two digits.
    QCOMPARE(secure.value("duration").toString(), QStringLiteral("75:03"));
    QCOMPARE(plain.value("duration").toString(), QStringLiteral("0:05"));
    QCOMPARE(secure.value("chapters").toString(), QStringLiteral("3"));
    // No chapters gives an empty text and not "0".
    QCOMPARE(plain.value("chapters").toString(), QString());
    list.setLanguage(QStringLiteral("fa"));
    // The language applies to tutorials already loaded, and 1200 is written without a separator.
    QCOMPARE(at(list.tutorials(), 0).value("views").toString(), QStringLiteral("۱۲۰۰"));
    rig.navigator.pushNamed(QStringLiteral("/"));
    list.openTutorial(QStringLiteral("a"));
    QCOMPARE(rig.navigator.currentRoute(), QStringLiteral("/support/tutorial"));
  }
  // The player: the https clip as its source, the view posted once on set-up, chapter 2 from
  // 60 s, the controls gone 3 s after play and kept while paused; an http clip is refused.
  void tutorialPlayer() {
    ScreenRig rig;
    const Json chapters =
        Json::array({Json{{"title", "Intro"}, {"start_seconds", 0}}, Json{{"title", "Set up"}, {"start_seconds", 60}},
                     Json{{"title", "Test"}, {"start_seconds", 120}}});
    // Builds the reply for one tutorial. Only the address of the clip varies, so the difference
    // between the cases below comes from its scheme.
    const auto tutorial = [&](const char* url) {
      return Json{{"data", Json{{"id", "t1"},
                                {"title", "Secure"},
                                {"description", "d"},
                                {"video_url", url},
                                {"thumbnail_url", ""},
                                {"duration_seconds", 150},
                                {"view_count", 12},
                                {"chapters", chapters},
                                {"created_at", "2026-12-01T10:00:00Z"},
                                {"updated_at", "2026-12-01T10:00:00Z"}}}}
          .dump();
    };
    rig.stack.script("GET", "/community/tutorials/t1", 200, tutorial("https://media.test/t1.mp4"));
    TutorialPlayerController player(rig.provider, rig.navigator, rig.clock, QStringLiteral("t1"));
    QSignalSpy plays(&player, &TutorialPlayerController::playRequested);
    finish(player.load());
    QCOMPARE(player.source(), QUrl(QStringLiteral("https://media.test/t1.mp4")));
    // -1 means that no chapter is active, as nothing has been played yet.
    QCOMPARE(player.activeChapter(), -1);
    auto seq = rig.lastSeq();
    // Reporting ready twice must still give one play request and one recorded view.
    player.playerReady();
    player.playerReady();
    QVERIFY(player.viewRecorded());
    QCOMPARE(plays.size(), 1);
    QVERIFY(rig.settled());
    // Recording the view gives the test no task to finish, so the log is polled until the request
    // shows up.
    QTRY_COMPARE(rig.sentSince(seq), std::vector<std::string>{"POST /api/v1/community/tutorials/t1/view"});
    // Positions are in milliseconds and chapter starts in seconds: 59,900 is still short of the 60
    // s start, while 60,000 reaches it, so a start belongs to its own chapter.
    player.playerProgress(59'900, 150'000, true);
    QCOMPARE(player.activeChapter(), 0);
    player.playerProgress(60'000, 150'000, true);
    QCOMPARE(player.activeChapter(), 1);
    // The row's active flag has to follow the index.
    QVERIFY(player.tutorial().chapters.at(1).value<TutorialChapterRow>().active);
    player.playerProgress(149'000, 150'000, true);
    QCOMPARE(player.activeChapter(), 2);
    // 149 s is 2 min 29 s, and the full 150 s is 2 min 30 s.
    QCOMPARE(player.timeText(), QStringLiteral("2m 29s / 2m 30s"));
    // 2999 ms leave the controls up and one more makes 3000, so the limit is tested to the
    // millisecond without any waiting.
    rig.clock.advance(std::chrono::milliseconds(2999));
    QVERIFY(player.controlsShown());
    rig.clock.advance(std::chrono::milliseconds(1));
    QVERIFY(!player.controlsShown());
    player.tapped();
    QVERIFY(player.controlsShown());
    // The last argument is now false, for paused. Five seconds pass, more than the three that hid
    // the controls during play, and they stay.
    player.playerProgress(149'000, 150'000, false);
    rig.clock.advance(std::chrono::milliseconds(5000));
    QVERIFY(player.controlsShown());

    // The same tutorial with an http clip. Its details are still shown, but there is no source and
    // the player counts as failed.
    rig.stack.script("GET", "/community/tutorials/t1", 200, tutorial("http://media.test/t1.mp4"));
    TutorialPlayerController plain(rig.provider, rig.navigator, rig.clock, QStringLiteral("t1"));
    finish(plain.load());
    QVERIFY(plain.source().isEmpty());
    QVERIFY(plain.failed());
    // Ready is ignored for the refused clip: nothing is set up and no view is recorded.
    plain.playerReady();
    QVERIFY(!plain.initialised());
    QVERIFY(!plain.viewRecorded());
    QCOMPARE(plain.view(), QStringLiteral("tutorial"));

    // A player that failed to open the clip and then says it is loaded has set nothing up.
    rig.stack.script("GET", "/community/tutorials/t1", 200, tutorial("https://media.test/t1.mp4"));
    TutorialPlayerController broken(rig.provider, rig.navigator, rig.clock, QStringLiteral("t1"));
    finish(broken.load());
    // The mark is taken after loading, so any request that follows would have to come from the
    // failed player.
    seq = rig.lastSeq();
    // The failure comes first and the late ready must not undo it.
    broken.playerFailed(QStringLiteral("Could not open file"));
    broken.playerReady();
    QVERIFY(broken.failed());
    QVERIFY(!broken.initialised());
    QVERIFY(!broken.viewRecorded());
    // Seeking does nothing without a player set up; otherwise 60,000 ms would make chapter 1
    // active.
    broken.seekTo(60'000);
    QCOMPARE(broken.activeChapter(), -1);
    // Waiting before the comparison gives a wrongly sent view the time to show up in the log.
    QVERIFY(rig.settled());
    QCOMPARE(rig.sentSince(seq), std::vector<std::string>{});
  }

  // A screen shows only its own tutorial: while an earlier opening's stays in the provider it
  // loads, and when its own cannot be had it says not found. The download dialog is offered only
  // for a tutorial of its own that is not downloaded.
  void tutorialPlayerShowsOnlyItsOwn() {
    ScreenRig rig;
    // Builds the reply for one tutorial with the given id and downloaded flag, the two values the
    // screens are told apart by.
    const auto record = [](const char* id, bool downloaded) {
      return Json{{"data", Json{{"id", id},
                                {"title", "Secure"},
                                {"description", "d"},
                                {"video_url", "https://media.test/t.mp4"},
                                {"thumbnail_url", ""},
                                {"duration_seconds", 780},
                                {"is_downloaded", downloaded},
                                {"created_at", "2026-12-01T10:00:00Z"},
                                {"updated_at", "2026-12-01T10:00:00Z"}}}}
          .dump();
    };
    rig.stack.script("GET", "/community/tutorials/t1", 200, record("t1", false));
    TutorialPlayerController first(rig.provider, rig.navigator, rig.clock, QStringLiteral("t1"));
    finish(first.load());
    QSignalSpy firstDialogs(&first, &TutorialPlayerController::downloadDialogRequested);
    first.downloadPressed();
    QCOMPARE(firstDialogs.size(), 1);
    // The dialog gets the same text that downloadQuestion() returns.
    QCOMPARE(firstDialogs.at(0).at(0).toString(), first.downloadQuestion());
    QVERIFY(first.downloadQuestion().contains(QStringLiteral("Secure")));
    // 780 s is 13 minutes, at 10 MB each.
    QVERIFY(first.downloadQuestion().contains(QStringLiteral("130 MB")));

    TutorialPlayerController second(rig.provider, rig.navigator, rig.clock, QStringLiteral("t2"));
    // The task is held back so the screen can be read in the middle of loading, while the provider
    // still has t1 from the first screen.
    auto loading = second.load();
    QCOMPARE(second.view(), QStringLiteral("loading"));
    // The page is a default one, so nothing of t1 shows.
    QVERIFY(second.tutorial() == TutorialPage{});
    finish(std::move(loading));
    // The failed load left t1 in place. The controller therefore has to compare ids, since a
    // tutorial being present does not mean it is its own.
    QCOMPARE(rig.provider.currentTutorial()->id, QStringLiteral("t1"));
    QCOMPARE(second.view(), QStringLiteral("notFound"));
    QVERIFY(second.source().isEmpty());
    QSignalSpy secondDialogs(&second, &TutorialPlayerController::downloadDialogRequested);
    // Without a tutorial of its own there is nothing to download, so pressing the button opens no
    // dialog.
    second.downloadPressed();
    QCOMPARE(secondDialogs.size(), 0);

    rig.stack.script("GET", "/community/tutorials/t3", 200, record("t3", true));
    TutorialPlayerController downloaded(rig.provider, rig.navigator, rig.clock, QStringLiteral("t3"));
    finish(downloaded.load());
    QVERIFY(downloaded.tutorial().downloaded);
    QSignalSpy downloadedDialogs(&downloaded, &TutorialPlayerController::downloadDialogRequested);
    // The tutorial was found and is the screen's own; the downloaded flag alone keeps the dialog
    // away.
    downloaded.downloadPressed();
    QCOMPARE(downloadedDialogs.size(), 0);
  }

  // 10 MB a whole minute, gigabytes from 1000 MB.
  void tutorialSizeEstimate() {
    ScreenRig rig;
    TutorialPlayerController player(rig.provider, rig.navigator, rig.clock, QStringLiteral("t1"));
    // 779 s holds 12 whole minutes; the 59 seconds left over are dropped, not rounded up, which
    // gives 120 MB.
    QCOMPARE(player.sizeEstimate(12 * 60 + 59), QStringLiteral("120 MB"));
    // 99 minutes give 990 MB, the last step below the change of unit.
    QCOMPARE(player.sizeEstimate(99 * 60), QStringLiteral("990 MB"));
    // 100 minutes give 1000 MB, shown as 1.0 GB, so the unit changes at 1000 and not at 1024.
    QCOMPARE(player.sizeEstimate(100 * 60), QStringLiteral("1.0 GB"));
    // Less than a whole minute gives zero and not a minimum size.
    QCOMPARE(player.sizeEstimate(40), QStringLiteral("0 MB"));
  }
};

BRELM_QTEST_MAIN(CommunityScreenLogicTest)

#include "community_screen_logic_test.moc"

}  // namespace BRELM_TEST_FILE
