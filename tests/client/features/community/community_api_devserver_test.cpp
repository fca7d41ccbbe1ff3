/*
 * Drives the community API client over a devserver and checks both the parsed results and the
 * requests the server logged. Each test builds its own signed-in server, so posts, votes and view
 * counts from one test don't reach the next. Calls are coroutine tasks that finish() runs to their
 * end, so they happen strictly in the order written. Request checks take a sequence marker first,
 * make the calls, then read the log entries after that marker.
 */
#include <QtTest>

#include "core/utils/console.h"
#include "devserver_sign_in_stack.h"
#include "features/community/community_api.h"
#include "task_runner.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using brelmx::testing::finish;
using namespace brelmx::community;
using Json = nlohmann::json;

namespace {

// The community calls over a devserver of their own, signed in as the demo account.
struct CommunityDevserver {
  // Declared before the API, which is built from this stack's client; members are destroyed in
  // reverse, so the API goes first.
  brelmx::testing::DevserverSignInStack stack;
  CommunityApi api{stack.client};

  // Sign-in comes before any community call, so a marker taken later leaves the login's own
  // requests out.
  CommunityDevserver() {
    finish(stack.repository.login(QStringLiteral("demo@brelm.test"), QStringLiteral("demo-password")));
  }
  // The marker is the newest log entry's number, or 0 while the log is empty.
  std::uint64_t lastSeq() const {
    const Json all = stack.server.requests();
    return all.empty() ? 0 : all.back().at("seq").get<std::uint64_t>();
  }
  // Method, path and query of the requests after `since`.
  std::vector<std::tuple<std::string, std::string, std::string>> since(std::uint64_t seq) const {
    std::vector<std::tuple<std::string, std::string, std::string>> found;
    for (const Json& entry : stack.server.requests()) {
      // Strictly greater, so the marked request itself is left out: with marker 7, entries 8 and 9
      // are returned.
      if (entry.at("seq").get<std::uint64_t>() > seq) {
        found.emplace_back(entry.at("method"), entry.at("path"), entry.at("query"));
      }
    }
    return found;
  }
};

// True when running the task throws a std::exception. It can't tell a local refusal from a server
// error, so tests that care also look at the request log.
template <typename T>
bool fails(QCoro::Task<T> task) {
  try {
    finish(std::move(task));
    return false;
  } catch (const std::exception&) {
    return true;
  }
}

}  // namespace

class CommunityApiDevserverTest : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test runs this after each test function, even one that a failed check left early. A sink
  // set by a test holds a reference to that test's local list, so it must not stay for the next
  // test's calls.
  void cleanup() { brelmx::setConsoleSink({}); }

  // The query keys in their order, an empty search left out, as the backend received them.
  void queriesGoInTheirOrder() {
    CommunityDevserver community;
    const std::uint64_t seq = community.lastSeq();
    QVERIFY(!finish(community.api.getPosts(PostFilter{}, 1)).empty());
    // A page past the end is still requested and gives an empty list, not an error.
    QVERIFY(finish(community.api.getPosts(PostFilter{}, 3)).empty());
    PostFilter full;
    full.category = CommunityCategory::protocolHelp;
    full.status = PostStatus::answered;
    full.searchQuery = QStringLiteral("tls & 443");
    full.sortBy = PostSortBy::mostVotes;
    // Set in the opposite order to the query, where my_posts comes before bookmarked: the order is
    // the client's own, not the caller's.
    full.bookmarked = true;
    full.myPosts = true;
    finish(community.api.getPosts(full, 2));
    PostFilter emptySearch;
    emptySearch.searchQuery = QString();
    finish(community.api.getPosts(emptySearch, 1));
    QCOMPARE(finish(community.api.getLeaderboard(LeaderboardPeriod::allTime)).size(), 3u);
    // An empty search and an absent one give the same request: neither puts q in the query.
    QCOMPARE(finish(community.api.getVideoTutorials(std::nullopt, QString())).size(), 3u);
    const auto found = finish(community.api.getVideoTutorials(QStringLiteral("protocols"), QStringLiteral("vless")));
    QCOMPARE(found.size(), 1u);
    const auto protocols = finish(community.api.getVideoTutorials(QStringLiteral("protocols"), std::nullopt));
    QCOMPARE(protocols.size(), 1u);
    QCOMPARE(protocols.at(0).chapters.at(1).startSeconds, 60);
    QVERIFY(!protocols.at(0).chapters.at(2).endSeconds);

    // The whole log is compared, so an extra, missing or reordered request fails too. The "&"
    // inside the search must arrive as %26, or it would end the q value early. Posts put page and
    // limit before the filters, tutorials after them.
    const std::vector<std::tuple<std::string, std::string, std::string>> expected{
        {"GET", "/api/v1/community/posts", "page=1&limit=20&sort=recent"},
        {"GET", "/api/v1/community/posts", "page=3&limit=20&sort=recent"},
        {"GET", "/api/v1/community/posts",
         "page=2&limit=20&category=protocolHelp&status=answered&q=tls%20%26%20443&sort=mostVotes&my_posts=true&bookmarked=true"},
        {"GET", "/api/v1/community/posts", "page=1&limit=20&sort=recent"},
        {"GET", "/api/v1/community/leaderboard", "period=allTime&limit=10"},
        {"GET", "/api/v1/community/tutorials", "page=1&limit=20"},
        {"GET", "/api/v1/community/tutorials", "category=protocols&q=vless&page=1&limit=20"},
        {"GET", "/api/v1/community/tutorials", "category=protocols&page=1&limit=20"},
    };
    QCOMPARE(community.since(seq), expected);
  }

  // Asking, answering, accepting twice, voting and bookmarking, read back from the backend.
  void theQuestionRoadIsStored() {
    CommunityDevserver community;
    CommunityApi& api = community.api;
    const CommunityPost asked = finish(api.createPost(CommunityCategory::connectionIssues,
                                                      QStringLiteral("Tunnel drops at night"),
                                                      {QStringLiteral("wireguard")}, QStringLiteral("Why does it drop?")));
    QCOMPARE(asked.author.username, QStringLiteral("demo"));
    QCOMPARE(asked.tags, QStringList{QStringLiteral("wireguard")});
    const CommunityAnswer first = finish(api.createAnswer(QStringLiteral("Keep-alive."), asked.id));
    const CommunityAnswer second = finish(api.createAnswer(QStringLiteral("Try VLESS."), asked.id));
    QVERIFY(finish(api.acceptAnswer(first.id)).isAccepted);
    // Accepting the second answer takes the mark from the first, as the list read back below
    // shows.
    QVERIFY(finish(api.acceptAnswer(second.id)).isAccepted);
    const std::vector<CommunityAnswer> answers = finish(api.getAnswers(asked.id));
    QCOMPARE(answers.size(), 2u);
    QVERIFY(!answers.at(0).isAccepted);
    QVERIFY(answers.at(1).isAccepted);
    const CommunityPost read = finish(api.getPost(asked.id));
    QCOMPARE(read.acceptedAnswerId, second.id);
    QCOMPARE(read.status, PostStatus::answered);
    QCOMPARE(read.answerCount, 2);

    // A vote sets the user's position and does not add up: up gives 1, up again stays 1, down then
    // replaces it and gives -1.
    QCOMPARE(finish(api.votePost(asked.id, true)).voteCount, 1);
    QCOMPARE(finish(api.votePost(asked.id, true)).voteCount, 1);
    QCOMPARE(finish(api.votePost(asked.id, false)).voteCount, -1);
    const CommunityAnswer voted = finish(api.voteAnswer(first.id, true));
    QVERIFY(voted.isUpvotedByUser && !voted.isDownvotedByUser);

    PostFilter mine;
    mine.myPosts = true;
    QCOMPARE(finish(api.getPosts(mine, 1)).size(), 1u);
    PostFilter saved;
    saved.bookmarked = true;
    QVERIFY(finish(api.getPosts(saved, 1)).empty());
    finish(api.bookmarkPost(asked.id));
    const auto bookmarked = finish(api.getPosts(saved, 1));
    QCOMPARE(bookmarked.size(), 1u);
    QVERIFY(bookmarked.at(0).isBookmarked);
    finish(api.unbookmarkPost(asked.id));
    QVERIFY(finish(api.getPosts(saved, 1)).empty());

    const CommunityStats stats = finish(api.getStats());
    QCOMPARE(stats.totalPosts, 7);
    QVERIFY(!stats.trendingPosts.empty());
    // A missing key reads as 0, so it fails the comparison with 1.
    QCOMPARE(finish(api.getUserStats()).value("posts_count", 0), 1);
    QCOMPARE(finish(api.getTokenRewards()).size(), 1u);
    QVERIFY(!finish(api.getLeaderboard(LeaderboardPeriod::monthly)).empty());
  }

  // An empty id is refused before anything is sent; an id with other characters stays one segment.
  void idsStayOneSegment() {
    CommunityDevserver community;
    QStringList lines;
    brelmx::setConsoleSink([&lines](const QString& line) { lines << line; });
    const std::uint64_t seq = community.lastSeq();
    QVERIFY(fails(community.api.getPost(QString())));
    QVERIFY(fails(community.api.acceptAnswer(QString())));
    // The unchanged log proves that both empty ids were refused locally; fails() alone would not.
    QVERIFY(community.since(seq).empty());
    QCOMPARE(lines.size(), 2);
    QVERIFY(lines.at(0).startsWith(QStringLiteral("CommunityApi: Failed to get post: ")));
    QVERIFY(lines.at(1).startsWith(QStringLiteral("CommunityApi: Failed to accept answer: ")));

    // A "?" in the id is refused before sending as well, so the same marker still serves for the
    // next call.
    QVERIFY(fails(community.api.getPost(QStringLiteral("post-1?x"))));
    QVERIFY(community.since(seq).empty());
    // This id is sent, and the call fails afterwards. Unencoded, "#" would start a fragment and
    // cut the path after "post-1 "; here the space and "#" arrive as %20%23 with an empty query.
    QVERIFY(fails(community.api.getPost(QStringLiteral("post-1 #x"))));
    const auto sent = community.since(seq);
    QCOMPARE(sent.size(), 1u);
    QVERIFY(std::get<2>(sent.at(0)).empty());
    QCOMPARE(std::get<1>(sent.at(0)), std::string("/api/v1/community/posts/post-1%20%23x"));
  }

  // A view is counted once per report; an unknown tutorial's view completes quietly.
  void viewsAreCountedAndNeverFail() {
    CommunityDevserver community;
    // Compared with a value read first, not a fixed number. The rise of exactly one also shows
    // that fetching a tutorial does not count as a view.
    const qint64 before = finish(community.api.getVideoTutorial(QStringLiteral("getting-started"))).viewCount;
    finish(community.api.recordVideoView(QStringLiteral("getting-started")));
    QCOMPARE(finish(community.api.getVideoTutorial(QStringLiteral("getting-started"))).viewCount, before + 1);
    // No value to compare: an exception out of finish() would fail the test.
    finish(community.api.recordVideoView(QStringLiteral("no-such-tutorial")));
  }

  // A page with one unreadable post fails whole.
  void oneBadPostFailsThePage() {
    CommunityDevserver community;
    // The unreadable part is view_count, sent as the string "12" instead of a number.
    community.stack.script("GET", "/community/posts", 200,
                           R"({"data": {"posts": [{"id": "p", "title": "t", "content": "c", "category": "general",
                               "author": {"id": "u", "username": "n"}, "view_count": "12",
                               "created_at": "2026-12-01T10:00:00Z", "updated_at": "2026-12-01T10:00:00Z"}]}})");
    QVERIFY(fails(community.api.getPosts(PostFilter{}, 1)));
    // Here data is a list instead of an object holding posts; that reads as an empty page and does
    // not throw, unlike a bad post inside a proper page.
    community.stack.script("GET", "/community/posts", 200, R"({"data": [1, 2]})");
    QVERIFY(finish(community.api.getPosts(PostFilter{}, 1)).empty());
  }
};

BRELM_QTEST_GUILESS_MAIN(CommunityApiDevserverTest)

#include "community_api_devserver_test.moc"

}  // namespace BRELM_TEST_FILE
