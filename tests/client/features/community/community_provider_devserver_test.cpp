/*
 * Runs the community provider against a devserver process of its own and checks both what the
 * provider stores and which requests the devserver logged. Each test builds a CommunityRig, which
 * signs in while it is constructed, so the tests that compare requests take a mark with lastSeq()
 * afterwards and read sentSince(mark). Replies are the devserver's own data unless a test queues
 * one with script() or posts a delayed rule to /__dev/fail. The race tests leave one task
 * unfinished, start a second action, and finish both before they look at the result.
 */
#include <QtTest>

#include "community_devserver_rig.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using brelmx::testing::finish;
using namespace brelmx::community;
using Json = nlohmann::json;

namespace {

using brelmx::testing::CommunityRig;

// The next question page answers late, with one general question of an unfiltered page.
std::string stalePageRule() {
  // Parsing the literal first makes a typing mistake in it fail here, and dump() then turns it
  // into the plain string that the rule's body field carries.
  const Json page = Json::parse(R"({"data": {"posts": [{"id": "stale", "title": "Old page", "content": "c",
      "category": "general", "author": {"id": "u", "username": "n"},
      "created_at": "2026-12-01T10:00:00Z", "updated_at": "2026-12-01T10:00:00Z"}]}})");
  // The 800 ms delay lets a request sent after this one be answered before it.
  return Json{{"method", "GET"}, {"path", "/api/v1/community/posts"}, {"status", 200}, {"body", page.dump()},
              {"delay_ms", 800}}.dump();
}

// A scripted page of `count` questions.
std::string pageOf(int count) {
  // An explicit array keeps a count of zero as [] in the page; a default Json would be written as
  // null.
  Json posts = Json::array();
  for (int i = 0; i < count; ++i) {
    // The ids restart at p0 on each call, so two pages built here share ids.
    posts.push_back(Json{{"id", "p" + std::to_string(i)}, {"title", "t"}, {"content", "c"}, {"category", "general"},
                         {"author", Json{{"id", "u"}, {"username", "n"}}}, {"created_at", "2026-12-01T10:00:00Z"},
                         {"updated_at", "2026-12-01T10:00:00Z"}});
  }
  return Json{{"data", Json{{"posts", posts}}}}.dump();
}

}  // namespace

// QtTest runs each private slot as a test of its own. No state passes between them, since each
// starts a new rig.
class CommunityProviderDevserverTest : public QObject {
  Q_OBJECT

 private slots:
  // Opening the community: the first page, the statistics and the monthly leaderboard; a short
  // page ends the paging, so a further load sends nothing.
  void openingLoadsThePageStatsAndMonthlyLeaderboard() {
    CommunityRig rig;
    CommunityProvider& provider = rig.provider;
    const std::uint64_t seq = rig.lastSeq();
    finish(provider.loadPosts());
    finish(provider.loadStats());
    finish(provider.loadLeaderboard());
    // Comparing the whole list fixes the order of the requests as well as their text, and shows
    // that nothing else was sent.
    QCOMPARE(rig.sentSince(seq), (std::vector<std::string>{"GET /api/v1/community/posts?page=1&limit=20&sort=recent",
                                                           "GET /api/v1/community/stats",
                                                           "GET /api/v1/community/leaderboard?period=monthly&limit=10"}));
    // The devserver's own list has six posts, fewer than the limit of 20, which is why hasMore()
    // is false below.
    QCOMPARE(provider.posts().size(), 6u);
    QVERIFY(provider.posts().at(0).isPinned);
    QVERIFY(!provider.hasMore());
    // The page counter names the page a further load would ask for, so it reads 2 once page 1 is
    // stored, even though paging has ended.
    QCOMPARE(provider.currentPage(), 2);
    QVERIFY(provider.stats());
    QVERIFY(!provider.leaderboard().empty());
    const std::uint64_t after = rig.lastSeq();
    finish(provider.loadPosts());
    QVERIFY(rig.sentSince(after).empty());
  }

  // A full page of twenty keeps paging; nineteen end it until a refresh starts over.
  void twentyPostsPageOnNineteenStop() {
    CommunityRig rig;
    CommunityProvider& provider = rig.provider;
    // Scripted replies are used up in order: the first load gets twenty posts, the second
    // nineteen, and the refresh at the end gets the devserver's own six.
    rig.stack.script("GET", "/community/posts", 200, pageOf(20));
    rig.stack.script("GET", "/community/posts", 200, pageOf(19));
    finish(provider.loadPosts());
    QVERIFY(provider.hasMore());
    const std::uint64_t seq = rig.lastSeq();
    finish(provider.loadPosts());
    QCOMPARE(rig.sentSince(seq), std::vector<std::string>{"GET /api/v1/community/posts?page=2&limit=20&sort=recent"});
    // 20 + 19 = 39 although the second page repeats the ids p0 to p18: pages are appended without
    // merging equal ids.
    QCOMPARE(provider.posts().size(), 39u);
    QVERIFY(!provider.hasMore());
    const std::uint64_t ended = rig.lastSeq();
    finish(provider.loadPosts());
    QVERIFY(rig.sentSince(ended).empty());
    // Passing true asks for page 1 even after paging has ended, and the answer replaces the 39
    // stored posts instead of joining them.
    finish(provider.loadPosts(true));
    QCOMPARE(rig.sentSince(ended), std::vector<std::string>{"GET /api/v1/community/posts?page=1&limit=20&sort=recent"});
    QCOMPARE(provider.posts().size(), 6u);
  }

  // A filter chosen while the unfiltered page is still loading ends with the filtered list.
  void filterChangeDuringALoadEndsWithTheFilteredList() {
    CommunityRig rig;
    CommunityProvider& provider = rig.provider;
    // The unfiltered page answers last, after the filtered one.
    const std::string rule = stalePageRule();
    // The status is checked because a rule that was not accepted would leave no late answer, and
    // the test would pass without any race.
    QCOMPARE(rig.stack.server.request("POST", "/__dev/fail", rule).status, 200u);
    auto unfiltered = provider.loadPosts();
    // The flag is already up when loadPosts() returns, before any reply can have been handled.
    QVERIFY(provider.isLoading());
    PostFilter protocols;
    protocols.category = CommunityCategory::protocolHelp;
    auto filtered = provider.setFilter(protocols);
    // The filtered load is finished first and the late one after it, so the checks below run once
    // the stale page has arrived and had its chance to overwrite the list.
    finish(std::move(filtered));
    finish(std::move(unfiltered));
    // The overtaken load must not leave the flag up, nor may it stay up because two loads
    // overlapped.
    QVERIFY(!provider.isLoading());
    QCOMPARE(provider.posts().size(), 1u);
    QCOMPARE(provider.posts().at(0).category, CommunityCategory::protocolHelp);
    QCOMPARE(provider.filter(), protocols);
  }

  // Two quick category taps: the first category's list, answering last, does not replace the
  // second's.
  void theLastCategoryTappedKeepsItsTutorials() {
    CommunityRig rig;
    CommunityProvider& provider = rig.provider;
    const Json stale{{"tutorials", Json::array({Json{{"id", "stale"}, {"title", "Old list"}, {"description", "d"},
                                                      {"thumbnail_url", "https://cdn.example/t.jpg"},
                                                      {"video_url", "https://cdn.example/v.mp4"},
                                                      {"duration_seconds", 60}, {"category", "getting-started"},
                                                      {"view_count", 1}, {"created_at", "2026-12-01T10:00:00Z"},
                                                      {"updated_at", "2026-12-01T10:00:00Z"}}})}};
    const std::string rule = Json{{"method", "GET"}, {"path", "/api/v1/community/tutorials"}, {"status", 200},
                                  {"body", stale.dump()}, {"delay_ms", 800}}.dump();
    QCOMPARE(rig.stack.server.request("POST", "/__dev/fail", rule).status, 200u);
    auto first = provider.loadTutorials(QStringLiteral("getting-started"));
    // The pause lets the first request reach the devserver and take the delayed rule before the
    // second is sent. It must stay well under the 800 ms delay, or the two would no longer
    // overlap.
    QTest::qWait(100);
    auto second = provider.loadTutorials(QStringLiteral("protocols"));
    finish(std::move(second));
    finish(std::move(first));
    QVERIFY(!provider.isLoading());
    // The list must have entries, since the loop below would pass on an empty one without checking
    // anything.
    QVERIFY(!provider.tutorials().empty());
    for (const auto& tutorial : provider.tutorials()) QCOMPARE(tutorial.category, std::optional<QString>(QStringLiteral("protocols")));
  }

  // Accepting a second answer moves the one mark; the question reads answered with the new id.
  void acceptingMovesTheSingleAcceptedAnswer() {
    CommunityRig rig;
    CommunityProvider& provider = rig.provider;
    finish(provider.loadPosts());
    const auto asked = finish(provider.createPost(CommunityCategory::general, QStringLiteral("Details here."), {},
                                                  QStringLiteral("Where are the logs?")));
    QVERIFY(asked);
    // The new question goes to the front of the list loaded before it, without a reload.
    QCOMPARE(provider.posts().at(0).id, asked->id);
    QVERIFY(finish(provider.loadPost(asked->id)));
    const auto first = finish(provider.createAnswer(QStringLiteral("In the debug sheet."), asked->id));
    const auto second = finish(provider.createAnswer(QStringLiteral("Under ~/.local/state."), asked->id));
    QVERIFY(first && second);
    // The opened question's count follows each createAnswer(): none at first, two after both.
    QCOMPARE(provider.currentPost()->answerCount, 2);
    QVERIFY(finish(provider.acceptAnswer(first->id)));
    QVERIFY(finish(provider.acceptAnswer(second->id)));
    // Counting over all answers catches a first mark left standing when the second answer is
    // accepted.
    int accepted = 0;
    for (const CommunityAnswer& answer : provider.answers()) accepted += answer.isAccepted ? 1 : 0;
    QCOMPARE(accepted, 1);
    QVERIFY(provider.answers().at(1).isAccepted);
    QCOMPARE(provider.currentPost()->acceptedAnswerId, second->id);
    // The entry in the list changes too, not just the opened question.
    QCOMPARE(provider.posts().at(0).status, PostStatus::answered);

    // Reading the answers again from the devserver shows that its state agrees with what the
    // provider had worked out locally.
    finish(provider.loadAnswers(asked->id));
    QVERIFY(!provider.answers().at(0).isAccepted);
    QVERIFY(provider.answers().at(1).isAccepted);
    QVERIFY(finish(provider.toggleBookmark(asked->id)));
    QVERIFY(provider.posts().at(0).isBookmarked);
    // For an unknown id the toggle gives a false result and leaves an error to read.
    QVERIFY(!finish(provider.toggleBookmark(QStringLiteral("post-unknown"))));
    QVERIFY(provider.error());
  }

  // Signing out empties the user's state, and a page still on its way is not stored after.
  void signOutResetsAndDropsAnswersOnTheirWay() {
    CommunityRig rig;
    CommunityProvider& provider = rig.provider;
    finish(provider.loadRewards());
    finish(provider.loadUserStats());
    QVERIFY(!provider.rewards().empty());
    // The load is started but not finished before the reset, so its reply is handled after the
    // state was emptied.
    auto late = provider.loadPosts();
    provider.resetForSignOut();
    finish(std::move(late));
    QVERIFY(provider.posts().empty());
    QVERIFY(provider.rewards().empty());
    QVERIFY(!provider.userStats());
    QVERIFY(!provider.isLoading());
    // Paging is back at its starting values, so the next load asks for page 1 again.
    QCOMPARE(provider.currentPage(), 1);
    QVERIFY(provider.hasMore());
  }
};

// The class has Q_OBJECT in a .cpp file, so the moc output included below has to be compiled here
// to supply its meta-object code.
BRELM_QTEST_GUILESS_MAIN(CommunityProviderDevserverTest)

#include "community_provider_devserver_test.moc"

}  // namespace BRELM_TEST_FILE
