/*
 * Makes the community calls of the REST API: each method builds a path and, where needed, a query
 * or body, sends it through m_client and returns records, raw JSON or nothing. Each call runs
 * inside reported(), which prints a failure and rethrows it, so callers still have to handle it;
 * recordVideoView alone swallows it. Typed answers are read by getRecords for lists and readRecord
 * for single records. The lambdas capture `this` as a plain pointer, so the object must outlive
 * its running calls.
 */
#include "features/community/community_api.h"

#include <functional>

#include "core/utils/console.h"
#include "core/utils/json_reader.h"
#include "data/api/rest/path_segment.h"
#include "features/community/records/record_reading.h"

namespace brelmx::community {

namespace {

// Runs one call, printing the call's phrase and the failure before letting it through.
template <typename T>
QCoro::Task<T> reported(const char* phrase, std::function<QCoro::Task<T>()> call) {
  // `call` is taken by value, so the lambda and its captures live in this coroutine's frame until
  // it ends; the lambdas that are coroutines themselves read their captures from there after
  // resuming. `phrase` is kept as a bare pointer, so it must outlive the call, as a string literal
  // does.
  try {
    // A void result cannot be held in a variable, hence the two branches.
    if constexpr (std::is_void_v<T>) {
      co_await call();
    } else {
      // Awaited here rather than handed on as a task, because a failure that comes later would
      // then miss the catch.
      T result = co_await call();
      co_return result;
    }
  } catch (const std::exception& error) {
    printConsoleLine(QLatin1String(phrase) + QString::fromUtf8(error.what()));
    // Rethrows the same exception, so its exact type still reaches the caller.
    throw;
  }
}

// The tail brings its own leading slash: an id segment of 7 with "/vote" gives
// "/community/posts/7/vote".
QString postPath(const QString& postId, const char* tail = "") {
  return QStringLiteral("/community/posts/") + idPathSegment(postId) + QLatin1String(tail);
}

QString answerPath(const QString& answerId, const char* tail) {
  return QStringLiteral("/community/answers/") + idPathSegment(answerId) + QLatin1String(tail);
}

QString tutorialPath(const QString& id, const char* tail = "") {
  return QStringLiteral("/community/tutorials/") + idPathSegment(id) + QLatin1String(tail);
}

// Serves the lists whose methods offer no choice of page: they ask for page 1 and nothing beyond
// it.
QUrlQuery firstPage() {
  QUrlQuery query;
  query.addQueryItem(QStringLiteral("page"), QStringLiteral("1"));
  query.addQueryItem(QStringLiteral("limit"), QString::number(CommunityApi::kPageSize));
  return query;
}

// A vote down sends false; the key is not left out.
CommunityApi::Json upvoteBody(bool upvote) { return CommunityApi::Json{{"upvote", upvote}}; }

}  // namespace

template <typename Record>
QCoro::Task<std::vector<Record>> CommunityApi::getRecords(QString path, QUrlQuery query, const char* key) {
  // The path and query are parameters by value because the lambda that built them has returned
  // before the answer arrives. The answer stays in a local for as long as it is being read.
  const Json answer = co_await m_client.get(std::move(path), std::move(query));
  const JsonReader payload(JsonReader::dataObjectElseWhole(answer));
  co_return readRecordList<Record>(payload, key);
}

template <typename Record>
QCoro::Task<Record> CommunityApi::readRecord(QCoro::Task<Json> call) {
  // The caller has already started the request, since a QCoro task begins running when it is
  // created; here it is only awaited. Its failure surfaces at this line and passes on to
  // reported().
  const Json answer = co_await std::move(call);
  co_return Record::fromJson(JsonReader::dataObjectElseWhole(answer));
}

QCoro::Task<std::vector<CommunityPost>> CommunityApi::getPosts(PostFilter filter, int page) {
  // The result type is spelled out because it cannot be deduced from a lambda. The captures are
  // copies, as this method is no coroutine and its arguments are gone once it returns the task.
  return reported<std::vector<CommunityPost>>("CommunityApi: Failed to get posts: ", [this, filter, page] {
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("page"), QString::number(page));
    query.addQueryItem(QStringLiteral("limit"), QString::number(kPageSize));
    // Filter values can hold free text, so they go through encodedQueryValue; the page and limit
    // are plain numbers and do not need it.
    for (const auto& [key, value] : filter.toQueryParams()) query.addQueryItem(key, encodedQueryValue(value));
    return getRecords<CommunityPost>(QStringLiteral("/community/posts"), query, "posts");
  });
}

QCoro::Task<CommunityPost> CommunityApi::getPost(QString postId) {
  return reported<CommunityPost>("CommunityApi: Failed to get post: ", [this, postId] {
    return readRecord<CommunityPost>(m_client.get(postPath(postId)));
  });
}

QCoro::Task<CommunityPost> CommunityApi::createPost(CommunityCategory category, QString content, QStringList tags,
                                                    QString title) {
  return reported<CommunityPost>("CommunityApi: Failed to create post: ", [this, category, content, tags, title] {
    // toStdString() yields UTF-8, the encoding the JSON library requires to write the body.
    Json body{{"title", title.toStdString()}, {"content", content.toStdString()},
              {"category", wireName(category).toStdString()}};
    // Without tags the key is left out, not sent as an empty list.
    if (!tags.isEmpty()) {
      Json list = Json::array();
      for (const QString& tag : tags) list.push_back(tag.toStdString());
      body["tags"] = std::move(list);
    }
    return readRecord<CommunityPost>(m_client.post(QStringLiteral("/community/posts"), std::move(body)));
  });
}

QCoro::Task<std::vector<CommunityAnswer>> CommunityApi::getAnswers(QString postId) {
  return reported<std::vector<CommunityAnswer>>("CommunityApi: Failed to get answers: ", [this, postId] {
    return getRecords<CommunityAnswer>(postPath(postId, "/answers"), firstPage(), "answers");
  });
}

// The content comes before the post id and both are QString, so swapped arguments would still
// compile.
QCoro::Task<CommunityAnswer> CommunityApi::createAnswer(QString content, QString postId) {
  return reported<CommunityAnswer>("CommunityApi: Failed to create answer: ", [this, content, postId] {
    return readRecord<CommunityAnswer>(
        m_client.post(postPath(postId, "/answers"), Json{{"content", content.toStdString()}}));
  });
}

// The returned post is read from the answer to the vote itself, so no second request follows.
QCoro::Task<CommunityPost> CommunityApi::votePost(QString postId, bool upvote) {
  return reported<CommunityPost>("CommunityApi: Failed to vote on post: ", [this, postId, upvote] {
    return readRecord<CommunityPost>(m_client.post(postPath(postId, "/vote"), upvoteBody(upvote)));
  });
}

QCoro::Task<CommunityAnswer> CommunityApi::voteAnswer(QString answerId, bool upvote) {
  return reported<CommunityAnswer>("CommunityApi: Failed to vote on answer: ", [this, answerId, upvote] {
    return readRecord<CommunityAnswer>(m_client.post(answerPath(answerId, "/vote"), upvoteBody(upvote)));
  });
}

QCoro::Task<CommunityAnswer> CommunityApi::acceptAnswer(QString answerId) {
  return reported<CommunityAnswer>("CommunityApi: Failed to accept answer: ", [this, answerId] {
    return readRecord<CommunityAnswer>(m_client.post(answerPath(answerId, "/accept")));
  });
}

QCoro::Task<void> CommunityApi::bookmarkPost(QString postId) {
  // The client's answer has a value but this method returns none, so the lambda is itself a
  // coroutine that awaits the answer and discards it.
  return reported<void>("CommunityApi: Failed to bookmark post: ", [this, postId]() -> QCoro::Task<void> {
    const QString path = postPath(postId, "/bookmark");
    co_await m_client.post(path);
  });
}

QCoro::Task<void> CommunityApi::unbookmarkPost(QString postId) {
  return reported<void>("CommunityApi: Failed to unbookmark post: ", [this, postId]() -> QCoro::Task<void> {
    const QString path = postPath(postId, "/bookmark");
    // The path is the same as for bookmarking; only the verb tells the two calls apart.
    co_await m_client.del(path);
  });
}

QCoro::Task<std::vector<LeaderboardEntry>> CommunityApi::getLeaderboard(LeaderboardPeriod period) {
  return reported<std::vector<LeaderboardEntry>>("CommunityApi: Failed to get leaderboard: ", [this, period] {
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("period"), wireName(period));
    query.addQueryItem(QStringLiteral("limit"), QString::number(kLeaderboardSize));
    return getRecords<LeaderboardEntry>(QStringLiteral("/community/leaderboard"), query, "entries");
  });
}

QCoro::Task<CommunityStats> CommunityApi::getStats() {
  return reported<CommunityStats>("CommunityApi: Failed to get stats: ", [this] {
    return readRecord<CommunityStats>(m_client.get(QStringLiteral("/community/stats")));
  });
}

QCoro::Task<CommunityApi::Json> CommunityApi::getUserStats() {
  return reported<Json>("CommunityApi: Failed to get user stats: ", [this]() -> QCoro::Task<Json> {
    const Json answer = co_await m_client.get(QStringLiteral("/community/me/stats"));
    // There is no record type for these figures, so the JSON is handed on as it is. The caller
    // gets its own copy, since `answer` ends with this coroutine.
    co_return JsonReader::dataObjectElseWhole(answer);
  });
}

QCoro::Task<std::vector<TokenReward>> CommunityApi::getTokenRewards() {
  return reported<std::vector<TokenReward>>("CommunityApi: Failed to get token rewards: ", [this] {
    return getRecords<TokenReward>(QStringLiteral("/community/me/rewards"), firstPage(), "rewards");
  });
}

QCoro::Task<std::vector<VideoTutorial>> CommunityApi::getVideoTutorials(std::optional<QString> category,
                                                                        std::optional<QString> searchQuery) {
  return reported<std::vector<VideoTutorial>>("CommunityApi: Failed to get video tutorials: ",
                                              [this, category, searchQuery] {
                                                QUrlQuery query;
                                                if (category) {
                                                  query.addQueryItem(QStringLiteral("category"), encodedQueryValue(*category));
                                                }
                                                // An empty search is left out just like a missing
                                                // one, whereas an empty category is still sent.
                                                if (searchQuery && !searchQuery->isEmpty()) {
                                                  query.addQueryItem(QStringLiteral("q"), encodedQueryValue(*searchQuery));
                                                }
                                                // Added last, so the items run category, q, page,
                                                // limit, with the absent ones skipped.
                                                for (const auto& item : firstPage().queryItems()) {
                                                  query.addQueryItem(item.first, item.second);
                                                }
                                                return getRecords<VideoTutorial>(QStringLiteral("/community/tutorials"),
                                                                                 query, "tutorials");
                                              });
}

QCoro::Task<VideoTutorial> CommunityApi::getVideoTutorial(QString id) {
  return reported<VideoTutorial>("CommunityApi: Failed to get video tutorial: ", [this, id] {
    return readRecord<VideoTutorial>(m_client.get(tutorialPath(id)));
  });
}

QCoro::Task<void> CommunityApi::recordVideoView(QString id) {
  try {
    auto call = reported<void>("CommunityApi: Failed to record video view: ", [this, id]() -> QCoro::Task<void> {
      const QString path = tutorialPath(id, "/view");
      co_await m_client.post(path);
    });
    // Awaited inside the try: returning the task instead would carry its failure past the catch
    // and on to the player.
    co_await std::move(call);
  } catch (const std::exception&) {
    // Already printed; a view that was not counted is no failure of the player.
  }
}

}  // namespace brelmx::community
