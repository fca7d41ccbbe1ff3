/*
 * Checks, without a server, how the community records are read from JSON, copied with changes and
 * turned into query parameters. post() and tutorial() build a new valid object on each call; a
 * test alters a part of it and looks at the record read or at the JsonTypeError thrown. Between
 * them the tests fix the reading rules: a value of the wrong kind or a missing required key fails,
 * unknown enum text falls back to a default, a missing optional key takes its default, and one bad
 * element fails the record that holds the list.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/utils/json_reader.h"
#include "features/community/records/community_answer.h"
#include "features/community/records/community_post.h"
#include "features/community/records/community_stats.h"
#include "features/community/records/post_filter.h"
#include "features/community/records/video_tutorial.h"

namespace brelmx::community {
namespace BRELM_TEST_FILE {

using Json = nlohmann::ordered_json;

// Category, status, badge and view count all differ from the defaults expected further down, so a
// field that was skipped in reading would show.
Json post() {
  return Json::parse(R"({"id": "p1", "title": "WireGuard drops", "content": "It **drops**.",
    "category": "protocolHelp", "status": "answered",
    "author": {"id": "u1", "username": "sara", "badge": {"type": "expert"}, "reputation": 40},
    "tags": ["wireguard"], "view_count": 12, "created_at": "2026-12-01T10:00:00Z",
    "updated_at": "2026-12-01T10:05:00Z"})");
}

// The object has no category and no view count, yet it must be readable: both keys are optional in
// a tutorial.
Json tutorial() {
  return Json::parse(R"({"id": "t1", "title": "Getting started", "description": "First steps",
    "thumbnail_url": "https://127.0.0.1/t.png", "video_url": "https://127.0.0.1/t.mp4", "duration_seconds": 4503,
    "chapters": [{"title": "Intro", "start_seconds": 0, "end_seconds": 60}],
    "created_at": "2026-12-01T10:00:00Z", "updated_at": "2026-12-01T10:00:00Z"})");
}

// One change to a valid post and what the reading makes of it: the strict rules in one table.
TEST(CommunityRecords, PostReadingIsStrictWhereValuesAreWrongAndDefaultsWhereTheyAreMissing) {
  // When readable is false the reading has to throw, and check is left null.
  struct Case {
    const char* name;
    std::function<void(Json&)> change;
    bool readable;
    std::function<void(const CommunityPost&)> check;
  };
  const std::vector<Case> cases{
      {"as sent", [](Json&) {}, true,
       [](const CommunityPost& p) {
         EXPECT_EQ(p.category, CommunityCategory::protocolHelp);
         EXPECT_EQ(p.status, PostStatus::answered);
         EXPECT_EQ(p.viewCount, 12);
         // The badge has no icon of its own here, so the icon comes from its type.
         EXPECT_EQ(p.author.badge->icon(), QStringLiteral("\u2B50"));
         EXPECT_EQ(p.createdAt, QDateTime::fromString(QStringLiteral("2026-12-01T10:00:00Z"), Qt::ISODate));
       }},
      {"snake-case category", [](Json& j) { j["category"] = "connection_issues"; }, true,
       [](const CommunityPost& p) { EXPECT_EQ(p.category, CommunityCategory::general); }},
      {"category in another case", [](Json& j) { j["category"] = "ConnectionIssues"; }, true,
       [](const CommunityPost& p) { EXPECT_EQ(p.category, CommunityCategory::general); }},
      {"missing category", [](Json& j) { j.erase("category"); }, false, nullptr},
      {"unknown status", [](Json& j) { j["status"] = "pending"; }, true,
       [](const CommunityPost& p) { EXPECT_EQ(p.status, PostStatus::open); }},
      {"missing status and counts", [](Json& j) { j.erase("status"); j.erase("view_count"); }, true,
       [](const CommunityPost& p) {
         // A missing status gives the same value as an unknown one in the case above.
         EXPECT_EQ(p.status, PostStatus::open);
         EXPECT_EQ(p.viewCount, 0);
         EXPECT_FALSE(p.isBookmarked);
       }},
      {"view count as text", [](Json& j) { j["view_count"] = "12"; }, false, nullptr},
      {"view count with a fraction", [](Json& j) { j["view_count"] = 12.5; }, false, nullptr},
      {"flag as text", [](Json& j) { j["is_bookmarked"] = "true"; }, false, nullptr},
      {"date that does not parse", [](Json& j) { j["created_at"] = "yesterday"; }, false, nullptr},
      {"missing author", [](Json& j) { j.erase("author"); }, false, nullptr},
      {"author without username", [](Json& j) { j["author"].erase("username"); }, false, nullptr},
      {"badge without type", [](Json& j) { j["author"]["badge"] = Json::object(); }, true,
       [](const CommunityPost& p) {
         // An empty badge object still counts as a badge and gets the default type; it is not
         // treated as no badge.
         EXPECT_EQ(p.author.badge->type, BadgeType::newMember);
         EXPECT_EQ(p.author.badge->icon(), QStringLiteral("\U0001F331"));
       }},
      {"badge with a custom icon", [](Json& j) { j["author"]["badge"] = Json{{"type", "staff"}, {"custom_icon", "X"}}; },
       true, [](const CommunityPost& p) { EXPECT_EQ(p.author.badge->icon(), QStringLiteral("X")); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from a new object, so no change carries over to the next.
    Json json = post();
    c.change(json);
    if (!c.readable) {
      EXPECT_THROW(CommunityPost::fromJson(json), JsonTypeError);
      // check must not be reached here, since calling a null std::function throws.
      continue;
    }
    c.check(CommunityPost::fromJson(json));
  }
}

// The changes build on one object: a null end reads as no end, text fails, and a chapter that is a
// bare string fails too.
TEST(CommunityRecords, ChapterEndMayBeNullButNotText) {
  Json json = tutorial();
  json["chapters"][0]["end_seconds"] = nullptr;
  EXPECT_FALSE(VideoTutorial::fromJson(json).chapters.at(0).endSeconds);
  json["chapters"][0]["end_seconds"] = "60";
  EXPECT_THROW(VideoTutorial::fromJson(json), JsonTypeError);
  // The whole array is replaced, so the text end set before cannot be what makes this reading
  // throw.
  json["chapters"] = Json::array({Json("Intro")});
  EXPECT_THROW(VideoTutorial::fromJson(json), JsonTypeError);
}

TEST(CommunityRecords, DurationsReadAsMinutesAndTwoDigitSeconds) {
  // 4503 s is 75 x 60 + 3, and minutes run on past sixty with no hours part.
  EXPECT_EQ(VideoTutorial::fromJson(tutorial()).formattedDuration(), "75:03");
  // 59 and 60 lie on either side of the first full minute; minutes have no leading zero, seconds
  // always have two digits.
  EXPECT_EQ(minutesAndSeconds(59), "0:59");
  EXPECT_EQ(minutesAndSeconds(0), "0:00");
  EXPECT_EQ(minutesAndSeconds(60), "1:00");
}

TEST(CommunityRecords, AnswerWithoutPostIdFailsAndAnElementFailsItsList) {
  Json answer = Json::parse(R"({"id": "a1", "post_id": "p1", "content": "Try VLESS.",
    "author": {"id": "u2", "username": "ali"}, "is_accepted": true,
    "created_at": "2026-12-01T10:00:00Z", "updated_at": "2026-12-01T10:00:00Z"})");
  const CommunityAnswer read = CommunityAnswer::fromJson(answer);
  EXPECT_TRUE(read.isAccepted);
  // Passing false changes the mark, while nullopt means keep, so the two must not be confused.
  EXPECT_FALSE(read.copyWith(false).isAccepted);
  EXPECT_EQ(read.copyWith(std::nullopt).content, "Try VLESS.");
  answer.erase("post_id");
  EXPECT_THROW(CommunityAnswer::fromJson(answer), JsonTypeError);

  // Just two keys are given, so the other statistics are optional.
  Json stats{{"total_posts", 3}, {"trending_posts", Json::array({post(), post()})}};
  EXPECT_EQ(CommunityStats::fromJson(stats).trendingPosts.size(), 2u);
  // One of two good posts loses its required title, and the statistics as a whole fail instead of
  // coming back with one post.
  stats["trending_posts"][1].erase("title");
  EXPECT_THROW(CommunityStats::fromJson(stats), JsonTypeError);
}

TEST(CommunityRecords, CopyWithChangesOnlyTheFieldsGiven) {
  const CommunityPost original = CommunityPost::fromJson(post());
  // Fields not named in the braces stay unset, which copyWith() takes as keep the original's
  // value.
  const CommunityPost answered = original.copyWith(
      {.acceptedAnswerId = std::optional<QString>(QStringLiteral("a9")), .hasAcceptedAnswer = true, .status = PostStatus::answered});
  EXPECT_EQ(answered.acceptedAnswerId, QStringLiteral("a9"));
  EXPECT_TRUE(answered.hasAcceptedAnswer);
  EXPECT_EQ(answered.title, original.title);
  EXPECT_EQ(answered.viewCount, original.viewCount);
  EXPECT_EQ(original.copyWith({.isBookmarked = true}).isBookmarked, true);
  EXPECT_EQ(original.copyWith({.isBookmarked = true}).acceptedAnswerId, original.acceptedAnswerId);
}

// The parameters are compared as a list of pairs, so their order counts and not just their
// content.
TEST(CommunityRecords, FilterQueryKeepsItsOrderAndLeavesOutWhatSaysNothing) {
  using Params = std::vector<std::pair<QString, QString>>;
  EXPECT_EQ(PostFilter{}.toQueryParams(), (Params{{"sort", "recent"}}));
  PostFilter everything;
  everything.bookmarked = true;
  everything.myPosts = true;
  everything.sortBy = PostSortBy::mostVotes;
  everything.searchQuery = QStringLiteral("dns leak");
  everything.status = PostStatus::closed;
  // withCategory() returns a changed copy, so its result has to be assigned back; the other fields
  // survive it.
  everything = everything.withCategory(CommunityCategory::streamingGaming);
  // The fields were set in another order than this one, so the order comes from toQueryParams()
  // and not from the assignments.
  EXPECT_EQ(everything.toQueryParams(), (Params{{"category", "streamingGaming"},
                                                {"status", "closed"},
                                                {"q", "dns leak"},
                                                {"sort", "mostVotes"},
                                                {"my_posts", "true"},
                                                {"bookmarked", "true"}}));
  PostFilter emptySearch;
  // The search is set but empty, and is left out just like one never set.
  emptySearch.searchQuery = QString();
  EXPECT_EQ(emptySearch.toQueryParams(), (Params{{"sort", "recent"}}));
}

}  // namespace BRELM_TEST_FILE
}  // namespace brelmx::community
