/*
 * Runs a small community forum and a tutorial catalogue from memory. A route handler resolves the
 * user and the body, then calls a CommunityState method, which locks the one mutex, fills in the
 * seed data on the first call and works on JSON records. What leaves the state is a copy without
 * the bookkeeping keys, so no handler touches shared records after the lock is released. data()
 * then wraps the result and turns avatar paths into full addresses. The media routes at the end
 * serve generated avatars, thumbnails and the video clip without a sign-in.
 */
#include <algorithm>
#include <charconv>
#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>

#include "api/routes.h"
#include "api/tutorial_media.h"
#include "core/png_image.h"
#include "core/text_case.h"

namespace brelmvpn::devserver {

namespace {

constexpr std::int64_t kMaxLimit = 50;

// Keys starting with "_" are this server's own bookkeeping and never leave it.
Json visible(const Json& record) {
  Json out = Json::object();
  for (const auto& [key, value] : record.items()) {
    // Only the top level is filtered, so a private key must not be placed inside a nested object
    // such as the author.
    if (key.empty() || key[0] != '_') out[key] = value;
  }
  return out;
}

// An absent parameter gives the fallback, and a number outside the range is moved to its nearest
// end: with a range of 1 to 50, "500" becomes 50 and "-3" becomes 1.
std::int64_t clampedQueryInteger(const RouteRequest& req, const char* name, std::int64_t fallback, std::int64_t low,
                                 std::int64_t high) {
  const std::string text = req.queryParam(name);
  if (text.empty()) return fallback;
  std::int64_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Parsing must use up the whole text, so "20x" is refused. A number too large for 64 bits is an
  // error as well and is not clamped.
  if (ec != std::errc{} || end != text.data() + text.size()) throw validationError(std::string(name) + " must be a whole number");
  return std::clamp(value, low, high);
}

// There is no default direction: a missing field, or a text such as "true", is refused.
bool requireUpvote(const Json& body) {
  const auto it = body.find("upvote");
  if (it == body.end() || !it->is_boolean()) throw validationError("field 'upvote' must be a boolean");
  return it->get<bool>();
}

// New questions must use one of these. The list filter does not check against them, so an unknown
// category there just finds nothing.
const std::set<std::string> kCategories{"connectionIssues", "protocolHelp",    "regionalTips", "streamingGaming",
                                        "billingAccount",   "featureRequests", "general"};

// Links three places that must agree: the path member() writes, the prefix resolveAvatars() looks
// for, and the avatar route registered below.
constexpr std::string_view kAvatarPath = "/community-media/avatars/";
// The members seed() adds: the ones with an avatar.
const std::set<std::string> kSeededMemberIds{"member-sara", "member-ali", "member-mina", "member-team"};

// A seeded member, whose avatar is served here (the path is made absolute per answer).
Json member(const char* id, const char* username, const char* name, const char* badge, std::int64_t reputation,
            bool staff = false) {
  // Staff are verified regardless of reputation, others only above 500: with the seeded values
  // 1240 is verified and 310 is not.
  return Json{{"id", id},         {"username", username},          {"display_name", name},
              {"avatar_url", std::string(kAvatarPath) + id + ".png"}, {"badge", Json{{"type", badge}}},
              {"is_verified", staff || reputation > 500}, {"is_staff", staff}, {"reputation", reputation}};
}

// Every avatar path of `value` as an address on the HTTPS listener, the only one the client
// loads pictures from.
void resolveAvatars(Json& value, const std::string& origin) {
  if (value.is_object()) {
    for (auto& [key, field] : value.items()) {
      // Only a value that starts with the local path is rewritten. An address that is already
      // absolute no longer matches, so a second pass would not add the origin twice, and a null
      // avatar is left alone.
      if (key == "avatar_url" && field.is_string() && field.get<std::string>().rfind(kAvatarPath, 0) == 0) {
        field = origin + field.get<std::string>();
      } else {
        resolveAvatars(field, origin);
      }
    }
  } else if (value.is_array()) {
    for (Json& item : value) resolveAvatars(item, origin);
  }
}

// A seeded member's avatar: a disc in a colour of its own on a pale ground, 96 × 96.
std::string avatarPng(const std::string& memberId) {
  constexpr int kSide = 96;
  // The colour follows from the id, so a member keeps it for as long as the process runs.
  // std::hash values may differ between library implementations, so the exact colours are not
  // fixed.
  const std::size_t hash = std::hash<std::string>{}(memberId);
  // Each channel takes its own bits of the hash and falls between 60 and 219, below the ground's
  // 0xF2 (242), so the disc stands out whatever the hash.
  const int red = 60 + static_cast<int>(hash % 160), green = 60 + static_cast<int>((hash >> 8) % 160),
            blue = 60 + static_cast<int>((hash >> 16) % 160);
  std::string rows;
  // A row is one filter byte plus 96 pixels of three bytes, 289 bytes, which makes 27744 for the
  // picture.
  rows.reserve(static_cast<std::size_t>(kSide) * (kSide * 3 + 1));
  for (int y = 0; y < kSide; ++y) {
    rows.push_back(0);  // no filter
    for (int x = 0; x < kSide; ++x) {
      const int dx = x - kSide / 2, dy = y - kSide / 2;
      // The disc has a radius of 46 around (48, 48). In the middle column row 2 is still inside,
      // since 46 * 46 equals the limit, and row 1 is outside.
      const bool disc = dx * dx + dy * dy <= (kSide / 2 - 2) * (kSide / 2 - 2);
      rows.push_back(static_cast<char>(disc ? red : 0xF2));
      rows.push_back(static_cast<char>(disc ? green : 0xF2));
      rows.push_back(static_cast<char>(disc ? blue : 0xF2));
    }
  }
  return rgbPng(kSide, kSide, rows);
}

// The community of this server: shared questions and answers, each account's votes, bookmarks
// and rewards, and the tutorials with their view counts, kept for the life of the process.
class CommunityState {
 public:
  // Nothing is seeded here. The first public call does it, so the ages of the seeded records count
  // from that moment. The context must outlive this object.
  explicit CommunityState(ApiContext& ctx) : m_ctx(ctx) {}

  // Applies all given filters together, then sorts, then cuts out the page. The total counts the
  // matches before paging.
  Json posts(std::int64_t userId, const RouteRequest& req) {
    std::lock_guard lock(m_mutex);
    seed();
    const std::string category = req.queryParam("category");
    const std::string status = req.queryParam("status");
    const std::string q = req.queryParam("q");
    const std::string sort = req.queryParam("sort").empty() ? "recent" : req.queryParam("sort");
    const bool mine = req.queryParam("my_posts") == "true";
    const bool bookmarked = req.queryParam("bookmarked") == "true";
    const std::int64_t page = clampedQueryInteger(req, "page", 1, 1, 100000);
    const std::int64_t limit = clampedQueryInteger(req, "limit", 20, 1, kMaxLimit);

    // Collects pointers so that sorting leaves the stored order alone. They stay valid because the
    // lock is held and nothing is added to m_posts before the return.
    std::vector<const Json*> found;
    for (const Json& post : m_posts) {
      if (!category.empty() && post["category"] != category) continue;
      if (!status.empty() && post["status"] != status) continue;
      if (!q.empty() && !containsIgnoringCase(post["title"].get<std::string>(), q) &&
          !containsIgnoringCase(post["content"].get<std::string>(), q)) {
        continue;
      }
      // Seeded questions have a null owner, which equals no user id, so they do not appear among
      // anyone's own posts.
      if (mine && post["_owner"] != userId) continue;
      if (bookmarked && !m_bookmarks[userId].contains(post["id"].get<std::string>())) continue;
      if (sort == "unanswered" && post["answer_count"] != 0) continue;
      found.push_back(&post);
    }
    // Builds a descending comparison on one integer field of the records.
    const auto by = [](const char* key) {
      return [key](const Json* a, const Json* b) { return (*a)[key].get<std::int64_t>() > (*b)[key].get<std::int64_t>(); };
    };
    if (sort == "popular") std::stable_sort(found.begin(), found.end(), by("view_count"));
    else if (sort == "mostVotes") std::stable_sort(found.begin(), found.end(), by("vote_count"));
    else std::stable_sort(found.begin(), found.end(), by("_at"));
    if (sort == "recent") {
      // Lifts pinned questions to the front and keeps both groups in date order. The other sort
      // orders leave pinned questions where their numbers put them.
      std::stable_partition(found.begin(), found.end(), [](const Json* p) { return (*p)["is_pinned"].get<bool>(); });
    }
    Json list = Json::array();
    // Pages count from 1: page 2 with a limit of 20 starts at index 20. A page past the end gives
    // an empty list.
    for (std::size_t i = static_cast<std::size_t>((page - 1) * limit); i < found.size() && list.size() < static_cast<std::size_t>(limit); ++i) {
      list.push_back(postView(*found[i], userId));
    }
    return Json{{"posts", std::move(list)}, {"page", page}, {"total", found.size()}};
  }

  Json post(std::int64_t userId, const std::string& id, bool counted) {
    std::lock_guard lock(m_mutex);
    seed();
    Json& post = findPost(id);
    // Counted before the copy is made, so the answer already includes this view.
    if (counted) post["view_count"] = post["view_count"].get<std::int64_t>() + 1;
    return postView(post, userId);
  }

  Json createPost(std::int64_t userId, const Json& body) {
    // The whole body is checked before the lock is taken, so a bad request leaves no trace and
    // uses up no id.
    const std::string title = requireText(body, "title");
    const std::string content = requireText(body, "content");
    const std::string category = requireText(body, "category");
    if (!kCategories.contains(category)) throw validationError("category is not a community category");
    Json tags = Json::array();
    if (const auto it = body.find("tags"); it != body.end() && !it->is_null()) {
      if (!it->is_array()) throw validationError("tags must be a list of texts");
      for (const Json& tag : *it) {
        if (!tag.is_string()) throw validationError("tags must be a list of texts");
        tags.push_back(tag);
      }
    }
    std::lock_guard lock(m_mutex);
    seed();
    const std::int64_t now = m_ctx.now();
    // The two private keys drive the logic: "_owner" decides whose question it is and who may
    // accept an answer, and "_at" is the number that sorting uses next to the readable created_at.
    Json post{{"id", "post-" + std::to_string(m_nextId++)}, {"title", title}, {"content", content},
              {"category", category}, {"status", "open"}, {"author", authorOf(userId)}, {"tags", tags},
              {"view_count", 0}, {"answer_count", 0}, {"vote_count", 0}, {"has_accepted_answer", false},
              {"accepted_answer_id", nullptr}, {"is_pinned", false}, {"is_trending", false},
              {"created_at", isoTime(now)}, {"updated_at", isoTime(now)}, {"_owner", userId}, {"_at", now}};
    m_posts.push_back(post);
    return postView(m_posts.back(), userId);
  }

  Json answers(std::int64_t userId, const std::string& postId, const RouteRequest& req) {
    std::lock_guard lock(m_mutex);
    seed();
    // Called only for its 404. Without it the indexing of m_answers below would create an entry
    // for an unknown question.
    findPost(postId);
    const std::int64_t page = clampedQueryInteger(req, "page", 1, 1, 100000);
    const std::int64_t limit = clampedQueryInteger(req, "limit", 20, 1, kMaxLimit);
    Json list = Json::array();
    // A question without answers gets a null value here, whose size is 0, so the loop does not run
    // and the list is empty.
    const Json& all = m_answers[postId];
    for (std::size_t i = static_cast<std::size_t>((page - 1) * limit); i < all.size() && list.size() < static_cast<std::size_t>(limit); ++i) {
      list.push_back(answerView(all[i], userId));
    }
    return Json{{"answers", std::move(list)}};
  }

  Json createAnswer(std::int64_t userId, const std::string& postId, const std::string& content) {
    std::lock_guard lock(m_mutex);
    seed();
    // Looked up first, so an unknown question stores no answer.
    Json& post = findPost(postId);
    const std::int64_t now = m_ctx.now();
    Json answer{{"id", "answer-" + std::to_string(m_nextId++)}, {"post_id", postId}, {"content", content},
                {"author", authorOf(userId)}, {"vote_count", 0}, {"is_accepted", false},
                {"created_at", isoTime(now)}, {"updated_at", isoTime(now)}, {"_owner", userId}, {"_at", now}};
    // Appending to a null value turns it into a list, so the first answer needs no special case.
    m_answers[postId].push_back(answer);
    // Taken from the list itself instead of being incremented, so the count cannot drift from the
    // answers stored.
    post["answer_count"] = m_answers[postId].size();
    return answerView(m_answers[postId].back(), userId);
  }

  Json votePost(std::int64_t userId, const std::string& postId, bool upvote) {
    std::lock_guard lock(m_mutex);
    seed();
    Json& post = findPost(postId);
    // Posts and answers keep separate vote maps, but the counting rule in vote() is the same for
    // both.
    vote(m_postVotes, userId, postId, upvote, post);
    return postView(post, userId);
  }

  Json voteAnswer(std::int64_t userId, const std::string& answerId, bool upvote) {
    std::lock_guard lock(m_mutex);
    seed();
    Json& answer = findAnswer(answerId);
    vote(m_answerVotes, userId, answerId, upvote, answer);
    return answerView(answer, userId);
  }

  // One accepted answer per question: accepting another moves the mark.
  Json accept(std::int64_t userId, const std::string& answerId) {
    std::lock_guard lock(m_mutex);
    seed();
    Json& answer = findAnswer(answerId);
    // The request names only the answer, so the question comes from the answer's own post_id.
    const std::string postId = answer["post_id"];
    Json& post = findPost(postId);
    // A seeded question has a null owner, so nobody can accept an answer to it.
    if (post["_owner"] != userId) throw HttpError(403, "Only the question's author can accept an answer", "forbidden");
    // Clears every mark first and sets the new one afterwards. The answer is a reference into this
    // same list, so the reverse order would wipe the mark just set.
    for (Json& other : m_answers[postId]) other["is_accepted"] = false;
    answer["is_accepted"] = true;
    post["has_accepted_answer"] = true;
    post["accepted_answer_id"] = answerId;
    post["status"] = "answered";
    // Seeded answers have no account to pay, and accepting one's own answer earns nothing.
    if (answer["_owner"].is_number_integer() && answer["_owner"] != userId) {
      reward(answer["_owner"].get<std::int64_t>(), "Answer accepted", 15, postId, answerId);
    }
    return answerView(answer, userId);
  }

  void bookmark(std::int64_t userId, const std::string& postId, bool on) {
    std::lock_guard lock(m_mutex);
    seed();
    // An unknown question is a 404 for removal too. Setting a bookmark twice or removing one that
    // is not there succeeds without a change.
    findPost(postId);
    if (on) m_bookmarks[userId].insert(postId);
    else m_bookmarks[userId].erase(postId);
  }

  // Groups the answers of the period by author, scores each group and returns the best ones.
  // Authors who only asked questions do not appear.
  Json leaderboard(const std::string& period, std::int64_t limit) {
    std::lock_guard lock(m_mutex);
    seed();
    const std::int64_t now = m_ctx.now();
    // Stays at 0 for "allTime", which lets every answer through. Any other period text is refused.
    std::int64_t since = 0;
    if (period == "weekly") since = now - 7 * kDay;
    else if (period == "monthly") since = now - 30 * kDay;
    else if (period != "allTime") throw validationError("period must be weekly, monthly or allTime");
    struct Row { Json author; std::int64_t helpful = 0, accepted = 0, votes = 0; };
    std::map<std::string, Row> rows;
    for (const auto& [postId, list] : m_answers) {
      for (const Json& answer : list) {
        // The age of the answer decides, not the time of its votes: an old answer upvoted today
        // stays out of the weekly board.
        if (answer["_at"].get<std::int64_t>() < since) continue;
        Row& row = rows[answer["author"]["id"].get<std::string>()];
        row.author = answer["author"];
        const std::int64_t votes = answer["vote_count"];
        row.votes += votes;
        // Helpful means a count above zero, so votes that cancel out do not count. The total below
        // can be lowered by answers with more down than up votes.
        if (votes > 0) ++row.helpful;
        if (answer["is_accepted"].get<bool>()) ++row.accepted;
      }
    }
    std::vector<Row> ordered;
    for (auto& [id, row] : rows) ordered.push_back(std::move(row));
    // An accepted answer is worth 15 and a vote 2. Just after seeding, Sara's weekly row has one
    // accepted answer and 12 + 19 votes, so 15 + 62 = 77, ahead of the team with 12 and Ali with
    // 6.
    const auto tokens = [](const Row& r) { return r.accepted * 15 + r.votes * 2; };
    // The rows arrive in order of author id, and the stable sort keeps that order for equal
    // scores.
    std::stable_sort(ordered.begin(), ordered.end(), [&](const Row& a, const Row& b) { return tokens(a) > tokens(b); });
    Json entries = Json::array();
    for (const Row& row : ordered) {
      if (static_cast<std::int64_t>(entries.size()) >= limit) break;
      // The rank is the number of entries so far plus one, so authors with equal scores still get
      // different ranks.
      entries.push_back(Json{{"rank", entries.size() + 1}, {"author", row.author}, {"helpful_answers", row.helpful},
                             {"accepted_answers", row.accepted}, {"total_votes", row.votes},
                             {"tokens_earned", tokens(row)}, {"reputation", row.author["reputation"]}});
    }
    return Json{{"entries", std::move(entries)}, {"period", period}};
  }

  Json stats(std::int64_t userId) {
    std::lock_guard lock(m_mutex);
    seed();
    std::int64_t answers = 0, answered = 0;
    // A set, so someone who both asks and answers counts once. The total covers people who wrote
    // something, not all accounts.
    std::set<std::string> users;
    Json trending = Json::array();
    for (const Json& post : m_posts) {
      users.insert(post["author"]["id"].get<std::string>());
      if (post["answer_count"] != 0) ++answered;
      if (post["is_trending"].get<bool>()) trending.push_back(postView(post, userId));
    }
    for (const auto& [postId, list] : m_answers) {
      answers += static_cast<std::int64_t>(list.size());
      for (const Json& answer : list) users.insert(answer["author"]["id"].get<std::string>());
    }
    const auto total = static_cast<std::int64_t>(m_posts.size());
    return Json{{"total_posts", total}, {"total_answers", answers}, {"total_users", users.size()},
                {"answered_rate", total == 0 ? 0 : answered * 100 / total}, {"trending_posts", trending},
                {"top_contributors", Json::array()}};
  }

  Json userStats(std::int64_t userId) {
    std::lock_guard lock(m_mutex);
    seed();
    std::int64_t posts = 0, answers = 0, accepted = 0, votes = 0, tokens = 0;
    for (const Json& post : m_posts) posts += post["_owner"] == userId ? 1 : 0;
    for (const auto& [postId, list] : m_answers) {
      for (const Json& answer : list) {
        if (answer["_owner"] != userId) continue;
        ++answers;
        votes += answer["vote_count"].get<std::int64_t>();
        accepted += answer["is_accepted"].get<bool>() ? 1 : 0;
      }
    }
    // Sums the reward entries, not the leaderboard's points. A first look creates the starting
    // rewards, so an ordinary new account shows 5.
    for (const Json& reward : rewardsOf(userId)) tokens += reward["amount"].get<std::int64_t>();
    return Json{{"posts_count", posts}, {"answers_count", answers}, {"accepted_answers", accepted},
                {"votes_received", votes}, {"tokens_earned", tokens}, {"bookmarks_count", m_bookmarks[userId].size()}};
  }

  Json rewards(std::int64_t userId) {
    std::lock_guard lock(m_mutex);
    seed();
    // Works on a copy, so the stored list keeps its order and the entry added last is shown first.
    Json list = rewardsOf(userId);
    std::reverse(list.begin(), list.end());
    return Json{{"rewards", std::move(list)}};
  }

  Json tutorials(const RouteRequest& req, const std::string& origin) {
    std::lock_guard lock(m_mutex);
    seed();
    const std::string category = req.queryParam("category");
    const std::string q = req.queryParam("q");
    Json list = Json::array();
    for (const Json& tutorial : m_tutorials) {
      if (!category.empty() && tutorial["category"] != category) continue;
      if (!q.empty() && !containsIgnoringCase(tutorial["title"].get<std::string>(), q) &&
          !containsIgnoringCase(tutorial["description"].get<std::string>(), q)) {
        continue;
      }
      list.push_back(tutorialView(tutorial, origin));
    }
    return Json{{"tutorials", std::move(list)}};
  }

  Json tutorial(const std::string& id, const std::string& origin) {
    std::lock_guard lock(m_mutex);
    seed();
    return tutorialView(findTutorial(id), origin);
  }

  // The tutorial's place in the catalogue; none for an unknown id.
  std::optional<std::size_t> tutorialIndex(const std::string& id) {
    // Returns an empty result instead of throwing, so the media route can join this case with a
    // wrong extension in one 404. The position also selects the thumbnail pattern; it stays fixed
    // because only seed() adds tutorials.
    std::lock_guard lock(m_mutex);
    seed();
    for (std::size_t i = 0; i < m_tutorials.size(); ++i) {
      if (m_tutorials[i]["id"] == id) return i;
    }
    return std::nullopt;
  }

  void recordView(const std::string& id) {
    std::lock_guard lock(m_mutex);
    seed();
    Json& tutorial = findTutorial(id);
    tutorial["view_count"] = tutorial["view_count"].get<std::int64_t>() + 1;
  }

 private:
  // Describes an account as the author of a new record. The result is stored with the post or
  // answer, so it is a snapshot of that moment.
  Json authorOf(std::int64_t userId) {
    const auto account = m_ctx.accounts.findById(userId);
    // Uses the part of the address before the "@", or all of it when there is none. Without an
    // account, id 7 becomes "user7".
    std::string name = account ? account->email.substr(0, account->email.find('@')) : "user" + std::to_string(userId);
    return Json{{"id", "user-" + std::to_string(userId)}, {"username", name}, {"display_name", nullptr},
                {"avatar_url", nullptr}, {"badge", Json{{"type", "newMember"}}}, {"is_verified", false},
                {"is_staff", false}, {"reputation", 0}};
  }

  // Adds what depends on the reader to the shared record. Like the other private helpers it
  // expects the caller to hold the lock.
  Json postView(const Json& post, std::int64_t userId) {
    Json out = visible(post);
    out["is_bookmarked"] = m_bookmarks[userId].contains(post["id"].get<std::string>());
    return out;
  }

  Json answerView(const Json& answer, std::int64_t userId) {
    Json out = visible(answer);
    // Uses find() so that merely reading an answer does not add a vote of 0 to the map.
    const auto it = m_answerVotes.find({userId, answer["id"].get<std::string>()});
    out["is_upvoted_by_user"] = it != m_answerVotes.end() && it->second > 0;
    out["is_downvoted_by_user"] = it != m_answerVotes.end() && it->second < 0;
    return out;
  }

  Json tutorialView(const Json& tutorial, const std::string& origin) {
    Json out = visible(tutorial);
    const std::string id = tutorial["id"];
    out["video_url"] = origin + "/community-media/" + id + ".mp4";
    out["thumbnail_url"] = origin + "/community-media/" + id + ".png";
    return out;
  }

  // A second vote the same way changes nothing; the other way moves the count by two.
  static void vote(std::map<std::pair<std::int64_t, std::string>, int>& votes, std::int64_t userId,
                   const std::string& id, bool upvote, Json& record) {
    // A first vote starts from the 0 that the map inserts, so the count moves by one. From 9, an
    // upvote gives 10, the same again adds 1 - 1 = 0, and a downvote then adds -1 - 1 = -2 and
    // gives 8.
    int& mine = votes[{userId, id}];
    const int wanted = upvote ? 1 : -1;
    record["vote_count"] = record["vote_count"].get<std::int64_t>() + (wanted - mine);
    mine = wanted;
  }

  // The reference points into the vector and holds until the next question is added, so it must
  // not be kept beyond the locked call.
  Json& findPost(const std::string& id) {
    for (Json& post : m_posts) {
      if (post["id"] == id) return post;
    }
    throw HttpError(404, "Question not found", "not_found");
  }

  // Searches the answers of all questions, because the routes pass an answer id alone. The
  // reference holds until that question's list grows.
  Json& findAnswer(const std::string& id) {
    for (auto& [postId, list] : m_answers) {
      for (Json& answer : list) {
        if (answer["id"] == id) return answer;
      }
    }
    throw HttpError(404, "Answer not found", "not_found");
  }

  Json& findTutorial(const std::string& id) {
    for (Json& tutorial : m_tutorials) {
      if (tutorial["id"] == id) return tutorial;
    }
    throw HttpError(404, "Tutorial not found", "not_found");
  }

  Json& rewardsOf(std::int64_t userId) {
    // Creates the list on first use and reports whether it is new, so the starting rewards are
    // added once. A reward paid to an account that was never looked at lands behind them.
    auto [it, fresh] = m_rewards.try_emplace(userId, Json::array());
    if (fresh && m_ctx.isSecondDemoAccount(userId)) {
      seedSecondDemoAccountRewards(it->second);
    } else if (fresh) {
      it->second.push_back(seededReward("Welcome to the community", 5, 20 * kDay));
    }
    return it->second;
  }

  Json seededReward(const char* reason, std::int64_t amount, std::int64_t age) {
    // The age is subtracted from the current time, so the dates count from the first time the
    // account's rewards are needed.
    return Json{{"id", "reward-" + std::to_string(m_nextId++)}, {"reason", reason},   {"amount", amount},
                {"post_id", nullptr}, {"answer_id", nullptr}, {"created_at", isoTime(m_ctx.now() - age)}};
  }

  // The second demo account came through an invite and has had one answer upvoted.
  void seedSecondDemoAccountRewards(Json& rewards) {
    rewards.push_back(seededReward("First answer upvoted", 2, 3 * kDay));
    rewards.push_back(seededReward("Joined through a friend's invite", 8, 9 * kDay));
  }

  void reward(std::int64_t userId, const char* reason, std::int64_t amount, const std::string& postId,
              const std::string& answerId) {
    // Goes through rewardsOf() so that a new account gets its starting entries before this one.
    rewardsOf(userId).push_back(Json{{"id", "reward-" + std::to_string(m_nextId++)}, {"reason", reason},
                                     {"amount", amount}, {"post_id", postId}, {"answer_id", answerId},
                                     {"created_at", isoTime(m_ctx.now())}});
  }

  // Must run under the lock, and public methods call it right after taking it. It uses only
  // private helpers, since a public method would try to lock the same mutex again.
  void seed() {
    if (m_seeded) return;
    m_seeded = true;
    const std::int64_t now = m_ctx.now();
    const Json sara = member("member-sara", "sara_net", "Sara", "expert", 1240);
    const Json ali = member("member-ali", "ali.k", "Ali", "helper", 310);
    const Json mina = member("member-mina", "mina", "Mina", "newMember", 12);
    const Json team = member("member-team", "brelm_team", "BrelmVPN Team", "staff", 5000, true);
    // Adds a question with a null owner and returns its id, so that answers can be attached to it.
    const auto addPost = [&](const char* title, const char* content, const char* category, const Json& author,
                             Json tags, std::int64_t views, std::int64_t votes, std::int64_t ageDays, bool pinned,
                             bool trending) {
      const std::int64_t at = now - ageDays * kDay;
      m_posts.push_back(Json{{"id", "post-" + std::to_string(m_nextId++)}, {"title", title}, {"content", content},
                             {"category", category}, {"status", "open"}, {"author", author}, {"tags", std::move(tags)},
                             {"view_count", views}, {"answer_count", 0}, {"vote_count", votes},
                             {"has_accepted_answer", false}, {"accepted_answer_id", nullptr}, {"is_pinned", pinned},
                             {"is_trending", trending}, {"created_at", isoTime(at)}, {"updated_at", isoTime(at)},
                             {"_owner", nullptr}, {"_at", at}});
      return m_posts.back()["id"].get<std::string>();
    };
    const auto addAnswer = [&](const std::string& postId, const char* content, const Json& author, std::int64_t votes,
                               std::int64_t ageDays, bool accepted) {
      const std::int64_t at = now - ageDays * kDay;
      const std::string id = "answer-" + std::to_string(m_nextId++);
      m_answers[postId].push_back(Json{{"id", id}, {"post_id", postId}, {"content", content}, {"author", author},
                                       {"vote_count", votes}, {"is_accepted", accepted}, {"created_at", isoTime(at)},
                                       {"updated_at", isoTime(at)}, {"_owner", nullptr}, {"_at", at}});
      // Keeps the question in step with its answers, setting the same fields as createAnswer() and
      // accept() do.
      Json& post = findPost(postId);
      post["answer_count"] = m_answers[postId].size();
      if (accepted) {
        post["has_accepted_answer"] = true;
        post["accepted_answer_id"] = id;
        post["status"] = "answered";
      }
    };
    addPost("Welcome to the BrelmVPN community", "Ask, answer and **help each other**. Please search before you post.",
            "general", team, Json::array({"welcome"}), 980, 54, 40, true, false);
    const std::string wg = addPost("WireGuard disconnects every few minutes on hotel Wi-Fi",
                                   "The tunnel drops and comes back. Other networks are fine. Any idea?",
                                   "connectionIssues", mina, Json::array({"wireguard", "wifi"}), 214, 9, 3, false, true);
    const std::string vless = addPost("Which protocol works best where VPNs are filtered?",
                                      "WireGuard is blocked here. Is VLESS over TLS the better choice?", "protocolHelp",
                                      ali, Json::array({"vless", "censorship"}), 431, 22, 6, false, true);
    addPost("Streaming sports while travelling", "Which region gives the lowest latency for live sports in Europe?",
            "streamingGaming", mina, Json::array({"streaming"}), 88, 3, 1, false, false);
    addPost("Invoice for a yearly plan", "Where can I download the invoice of my renewal?", "billingAccount", ali,
            Json::array({"billing"}), 45, 1, 12, false, false);
    addPost("Dark mode for the tray menu", "It would be nice if the tray menu followed the system theme.",
            "featureRequests", sara, Json::array({"ui"}), 120, 17, 50, false, false);
    // Answers to one question are added from oldest to newest, because answers() returns them in
    // stored order.
    addAnswer(wg, "Hotel networks often cut idle UDP flows. Set a keep-alive of 25 seconds.", sara, 12, 2, false);
    addAnswer(wg, "Try the TCP-based protocols if the network blocks UDP.", ali, 3, 1, false);
    addAnswer(vless, "Yes: VLESS over TLS on port 443 looks like ordinary HTTPS traffic.", sara, 19, 5, true);
    addAnswer(vless, "The SSH tunnel is another option when TLS inspection is in place.", team, 6, 4, false);

    // All tutorials share these chapters. The last one has no end and starts at 120 of the 150
    // seconds given as the duration.
    const auto chapters = Json::array({Json{{"title", "Introduction"}, {"start_seconds", 0}, {"end_seconds", 60}},
                                       Json{{"title", "Settings"}, {"start_seconds", 60}, {"end_seconds", 120}},
                                       Json{{"title", "Troubleshooting"}, {"start_seconds", 120}, {"end_seconds", nullptr}}});
    // The ids are fixed texts, as they also form the media file names that tutorialView() builds.
    const auto addTutorial = [&](const char* id, const char* title, const char* description, const char* category,
                                 Json tags, std::int64_t views, std::int64_t ageDays) {
      const std::int64_t at = now - ageDays * kDay;
      m_tutorials.push_back(Json{{"id", id}, {"title", title}, {"description", description},
                                 {"duration_seconds", 150}, {"chapters", chapters}, {"tags", std::move(tags)},
                                 {"category", category}, {"view_count", views}, {"is_downloaded", false},
                                 {"local_path", nullptr}, {"created_at", isoTime(at)}, {"updated_at", isoTime(at)}});
    };
    addTutorial("getting-started", "Getting started with BrelmVPN", "Install, sign in and connect for the first time.",
                "getting-started", Json::array({"basics"}), 1520, 60);
    addTutorial("choosing-protocol", "Choosing a protocol", "When to use WireGuard, VLESS, OpenConnect or SSH.",
                "protocols", Json::array({"vless", "wireguard"}), 842, 30);
    addTutorial("fixing-connections", "Fixing connection problems", "The troubleshooter, logs and the usual fixes.",
                "troubleshooting", Json::array({"troubleshooting"}), 377, 9);
  }

  ApiContext& m_ctx;
  // Guards all members below. It is not recursive, so a method that holds it must not call another
  // public method.
  std::mutex m_mutex;
  bool m_seeded = false;
  // One counter for questions, answers and rewards, so a number is not reused across the three:
  // after the six seeded questions the first answer is "answer-7".
  std::int64_t m_nextId = 1;
  std::vector<Json> m_posts;
  std::map<std::string, Json> m_answers;  // by question id, oldest first
  std::vector<Json> m_tutorials;
  std::map<std::int64_t, std::set<std::string>> m_bookmarks;
  // Keyed by user and record id, holding 1 or -1. No entry means that the user has not voted.
  std::map<std::pair<std::int64_t, std::string>, int> m_postVotes;
  std::map<std::pair<std::int64_t, std::string>, int> m_answerVotes;
  std::map<std::int64_t, Json> m_rewards;
};

// Wraps a payload that is already a copy, so rewriting the avatar addresses for this request's
// origin does not reach the stored records.
Json data(const RouteRequest& req, Json payload) {
  resolveAvatars(payload, secureRequestOrigin(req));
  return Json{{"data", std::move(payload)}};
}

}  // namespace

// The community: questions, answers, votes, accepted answers, bookmarks, statistics, the
// leaderboard, the user's rewards, and the video tutorials with their view counts.
void registerCommunityRoutes(Router& router, ApiContext& ctx) {
  auto state = std::make_shared<CommunityState>(ctx);
  router.add("GET", "/api/v1/community/posts", [&ctx, state](const RouteRequest& req) {
    return jsonResponse(200, data(req, state->posts(ctx.requireUserId(req), req)));
  });
  router.add("POST", "/api/v1/community/posts", [&ctx, state](const RouteRequest& req) {
    // Resolved in a statement of its own, because the order in which function arguments are
    // evaluated is not fixed. A request without a sign-in thus fails on that before its body is
    // parsed.
    const std::int64_t userId = ctx.requireUserId(req);
    return jsonResponse(201, data(req, state->createPost(userId, parseJsonObject(req.raw))));
  });
  router.add("GET", "/api/v1/community/posts/{id}", [&ctx, state](const RouteRequest& req) {
    // Each fetch of a single question counts as a view. The user is an argument of the call, so a
    // failed sign-in leaves the counter alone.
    return jsonResponse(200, data(req, state->post(ctx.requireUserId(req), req.params.at("id"), true)));
  });
  router.add("GET", "/api/v1/community/posts/{id}/answers", [&ctx, state](const RouteRequest& req) {
    return jsonResponse(200, data(req, state->answers(ctx.requireUserId(req), req.params.at("id"), req)));
  });
  router.add("POST", "/api/v1/community/posts/{id}/answers", [&ctx, state](const RouteRequest& req) {
    const std::int64_t userId = ctx.requireUserId(req);
    const std::string content = requireText(parseJsonObject(req.raw), "content");
    return jsonResponse(201, data(req, state->createAnswer(userId, req.params.at("id"), content)));
  });
  router.add("POST", "/api/v1/community/posts/{id}/vote", [&ctx, state](const RouteRequest& req) {
    const std::int64_t userId = ctx.requireUserId(req);
    return jsonResponse(200, data(req, state->votePost(userId, req.params.at("id"), requireUpvote(parseJsonObject(req.raw)))));
  });
  // Registers both methods with one body. The flag is captured by value, so each handler keeps its
  // own.
  for (const bool on : {true, false}) {
    router.add(on ? "POST" : "DELETE", "/api/v1/community/posts/{id}/bookmark", [&ctx, state, on](const RouteRequest& req) {
      state->bookmark(ctx.requireUserId(req), req.params.at("id"), on);
      return jsonResponse(200, Json{{"bookmarked", on}});
    });
  }
  router.add("POST", "/api/v1/community/answers/{id}/vote", [&ctx, state](const RouteRequest& req) {
    const std::int64_t userId = ctx.requireUserId(req);
    return jsonResponse(200, data(req, state->voteAnswer(userId, req.params.at("id"), requireUpvote(parseJsonObject(req.raw)))));
  });
  router.add("POST", "/api/v1/community/answers/{id}/accept", [&ctx, state](const RouteRequest& req) {
    return jsonResponse(200, data(req, state->accept(ctx.requireUserId(req), req.params.at("id"))));
  });
  router.add("GET", "/api/v1/community/leaderboard", [&ctx, state](const RouteRequest& req) {
    ctx.requireUserId(req);
    // Without a period the board is weekly, and without a limit it has up to ten entries.
    const std::string period = req.queryParam("period").empty() ? "weekly" : req.queryParam("period");
    return jsonResponse(200, data(req, state->leaderboard(period, clampedQueryInteger(req, "limit", 10, 1, kMaxLimit))));
  });
  router.add("GET", "/api/v1/community/stats", [&ctx, state](const RouteRequest& req) {
    return jsonResponse(200, data(req, state->stats(ctx.requireUserId(req))));
  });
  router.add("GET", "/api/v1/community/me/stats", [&ctx, state](const RouteRequest& req) {
    return jsonResponse(200, data(req, state->userStats(ctx.requireUserId(req))));
  });
  router.add("GET", "/api/v1/community/me/rewards", [&ctx, state](const RouteRequest& req) {
    return jsonResponse(200, data(req, state->rewards(ctx.requireUserId(req))));
  });
  router.add("GET", "/api/v1/community/tutorials", [&ctx, state](const RouteRequest& req) {
    ctx.requireUserId(req);
    return jsonResponse(200, data(req, state->tutorials(req, secureRequestOrigin(req))));
  });
  router.add("GET", "/api/v1/community/tutorials/{id}", [&ctx, state](const RouteRequest& req) {
    ctx.requireUserId(req);
    return jsonResponse(200, data(req, state->tutorial(req.params.at("id"), secureRequestOrigin(req))));
  });
  router.add("POST", "/api/v1/community/tutorials/{id}/view", [&ctx, state](const RouteRequest& req) {
    ctx.requireUserId(req);
    state->recordView(req.params.at("id"));
    return jsonResponse(200, Json{{"recorded", true}});
  });
  // Players and image views fetch without the bearer token, so the media need no sign-in. Every
  // tutorial plays the one clip; each has a thumbnail of its own pattern.
  auto media = std::make_shared<TutorialMedia>(mediaDirectory(ctx.config.stateDir));
  router.add("GET", "/community-media/avatars/{file}", [](const RouteRequest& req) {
    const std::string& file = req.params.at("file");
    const auto dot = file.rfind(".png");
    const std::string id = dot == std::string::npos ? std::string() : file.substr(0, dot);
    // The extension has to end the name: "member-sara.png" has its dot at 11 and a length of 15,
    // which fits, while "member-sara.png.x" does not. Only ids of the seeded members get a
    // picture.
    if (dot != file.size() - 4 || !kSeededMemberIds.contains(id)) throw HttpError(404, "Not found", "not_found");
    Response res{boost::beast::http::status::ok, 11};
    res.set(boost::beast::http::field::content_type, "image/png");
    res.body() = avatarPng(id);
    // Sets the content length from the body, so it has to come after the body is filled.
    res.prepare_payload();
    return res;
  });
  router.add("GET", "/community-media/{file}", [state, media](const RouteRequest& req) {
    const std::string& file = req.params.at("file");
    const auto dot = file.rfind('.');
    const std::string extension = dot == std::string::npos ? std::string() : file.substr(dot);
    // Without a dot the whole name is looked up, but the empty extension still leads to the 404.
    // "getting-started.mp4" splits into index 0 and ".mp4".
    const auto index = state->tutorialIndex(file.substr(0, dot));
    if (!index || (extension != ".mp4" && extension != ".png")) throw HttpError(404, "Not found", "not_found");
    Response res{boost::beast::http::status::ok, 11};
    res.set(boost::beast::http::field::content_type, extension == ".mp4" ? "video/mp4" : "image/png");
    // The index is used for the picture only; the clip does not depend on which tutorial was asked
    // for.
    res.body() = extension == ".mp4" ? media->clip() : media->thumbnail(*index);
    res.prepare_payload();
    return res;
  });
}

}  // namespace brelmvpn::devserver
