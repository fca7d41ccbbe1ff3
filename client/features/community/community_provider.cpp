/*
 * Keeps the community state that the screens read and fills it through CommunityApi, emitting
 * changed after the state is updated. The loading and changing methods are coroutines that share
 * one pattern: take a lifetime watch and a session or generation number, wait for the backend,
 * call ensureAlive before touching a member, then compare the number before storing the answer. A
 * sign-out raises the session and the page and leaderboard generations, so answers asked for
 * earlier no longer match and are dropped. Failures are either stored in m_error and printed, or
 * only printed. Code added after a co_await has to repeat both checks.
 */
#include "features/community/community_provider.h"

#include "core/utils/console.h"

namespace brelmx::community {

namespace {

void printFailure(const char* phrase, const std::exception& failure) {
  printConsoleLine(QLatin1String(phrase) + QString::fromUtf8(failure.what()));
}

}  // namespace

void CommunityProvider::recordFailure(const char* phrase, const std::exception& failure) {
  m_error = QString::fromUtf8(failure.what());
  printFailure(phrase, failure);
}

QCoro::Task<void> CommunityProvider::loadPosts(bool refresh) {
  // Only paging and refreshing stop here while a page loads; setFilter calls fetchPosts directly,
  // as its new filter must replace the running load.
  if (m_postsLoading) co_return;
  co_await fetchPosts(refresh);
}

QCoro::Task<void> CommunityProvider::setFilter(PostFilter filter) {
  m_filter = std::move(filter);
  // A page of the old filter still loading is dropped when it comes.
  co_await fetchPosts(true);
}

QCoro::Task<void> CommunityProvider::clearFilter() { return setFilter(PostFilter{}); }

// Fetches one page and either replaces the list or appends to it. The newest call owns
// m_postsLoading and the paging fields; an older one that wakes up later leaves without touching
// them.
QCoro::Task<void> CommunityProvider::fetchPosts(bool refresh) {
  const auto watch = m_lifetime.watch();
  if (refresh) {
    m_currentPage = 1;
    m_hasMore = true;
  }
  // Ends paging after the last page. A refresh has just set m_hasMore, so it passes.
  if (!m_hasMore) co_return;
  const quint64 generation = ++m_postsGeneration;
  m_postsLoading = true;
  m_error.reset();
  emit changed();
  const int page = m_currentPage;
  try {
    std::vector<CommunityPost> fetched = co_await m_api.getPosts(m_filter, page);
    watch.ensureAlive();
    // A newer load or a sign-out has taken over. Lowering m_postsLoading here would hide a load
    // that is still running.
    if (generation != m_postsGeneration) co_return;
    // Only a full page suggests that more follow: with a page size of 20, 20 posts keep m_hasMore
    // true and 7 end the paging. If the last page is exactly full, one further request returns an
    // empty page and ends it.
    const bool full = fetched.size() >= static_cast<std::size_t>(CommunityApi::kPageSize);
    if (refresh) {
      m_posts = std::move(fetched);
    } else {
      std::vector<CommunityPost> joined = m_posts;
      joined.insert(joined.end(), std::make_move_iterator(fetched.begin()), std::make_move_iterator(fetched.end()));
      m_posts = std::move(joined);
    }
    m_hasMore = full;
    // Moves on only after success, so when page 3 fails the next call asks for page 3 again.
    ++m_currentPage;
  } catch (const std::exception& failure) {
    watch.ensureAlive();
    if (generation != m_postsGeneration) co_return;
    recordFailure("CommunityProvider: Failed to load posts: ", failure);
  }
  m_postsLoading = false;
  emit changed();
}

// Shared path of loadPost and loadTutorial. The target is a reference to a member of this
// provider, so it may be written only after ensureAlive has passed.
template <typename Record>
QCoro::Task<std::optional<Record>> CommunityProvider::loadOne(QCoro::Task<Record> call, const char* phrase,
                                                              bool recordsError, std::optional<Record>& target) {
  const auto watch = m_lifetime.watch();
  const quint64 session = m_session;
  // A count and not a flag, because loads overlap: with two running it is 2, the first to finish
  // makes it 1, and isLoading stays true until the second ends.
  ++m_otherLoads;
  // loadTutorial passes false, so an error already shown stays and its own failure is only
  // printed.
  if (recordsError) m_error.reset();
  emit changed();
  std::optional<Record> result;
  try {
    Record record = co_await std::move(call);
    result = std::move(record);
  } catch (const std::exception& failure) {
    watch.ensureAlive();
    if (session == m_session && recordsError) recordFailure(phrase, failure);
    else if (session == m_session) printFailure(phrase, failure);
  }
  watch.ensureAlive();
  // Leaves without lowering the count, because the sign-out has already set it to 0. Lowering it
  // again would give -1, and the next load would bring it to just 0 and not show as loading.
  if (session != m_session) co_return std::nullopt;
  // After a failure the target keeps the record it had.
  if (result) target = result;
  --m_otherLoads;
  emit changed();
  co_return result;
}

QCoro::Task<std::optional<CommunityPost>> CommunityProvider::loadPost(QString postId) {
  return loadOne(m_api.getPost(std::move(postId)), "CommunityProvider: Failed to load post: ", true, m_currentPost);
}

QCoro::Task<void> CommunityProvider::loadAnswers(QString postId) {
  if (m_answersLoading) co_return;
  const auto watch = m_lifetime.watch();
  const quint64 session = m_session;
  m_answersLoading = true;
  emit changed();
  try {
    std::vector<CommunityAnswer> answers = co_await m_api.getAnswers(postId);
    watch.ensureAlive();
    // The sign-out has already lowered m_answersLoading, and the flag may now belong to a load of
    // the new session.
    if (session != m_session) co_return;
    m_answers = std::move(answers);
  } catch (const std::exception& failure) {
    watch.ensureAlive();
    if (session != m_session) co_return;
    printFailure("CommunityProvider: Failed to load answers: ", failure);
  }
  m_answersLoading = false;
  emit changed();
}

QCoro::Task<std::optional<CommunityPost>> CommunityProvider::createPost(CommunityCategory category, QString content,
                                                                        QStringList tags, QString title) {
  const auto watch = m_lifetime.watch();
  const quint64 session = m_session;
  ++m_otherLoads;
  m_error.reset();
  emit changed();
  std::optional<CommunityPost> result;
  try {
    CommunityPost post = co_await m_api.createPost(category, content, tags, title);
    result = std::move(post);
  } catch (const std::exception& failure) {
    watch.ensureAlive();
    if (session == m_session) recordFailure("CommunityProvider: Failed to create post: ", failure);
  }
  watch.ensureAlive();
  // As in loadOne, the count was zeroed by the sign-out and must not be lowered here.
  if (session != m_session) co_return std::nullopt;
  if (result) {
    // The new post goes first: a list of A, B becomes new, A, B without another fetch.
    std::vector<CommunityPost> posts{*result};
    posts.insert(posts.end(), m_posts.begin(), m_posts.end());
    m_posts = std::move(posts);
    emit changed();
  }
  --m_otherLoads;
  emit changed();
  co_return result;
}

QCoro::Task<std::optional<CommunityAnswer>> CommunityProvider::createAnswer(QString content, QString postId) {
  const auto watch = m_lifetime.watch();
  const quint64 session = m_session;
  try {
    CommunityAnswer answer = co_await m_api.createAnswer(content, postId);
    watch.ensureAlive();
    if (session != m_session) co_return std::nullopt;
    std::vector<CommunityAnswer> answers = m_answers;
    answers.push_back(answer);
    m_answers = std::move(answers);
    // Another question may have been opened during the wait, so the count rises, say from 3 to 4,
    // only if the answer belongs to the open one.
    if (m_currentPost && m_currentPost->id == postId) {
      m_currentPost = m_currentPost->copyWith({.answerCount = m_currentPost->answerCount + 1});
    }
    emit changed();
    co_return answer;
  } catch (const std::exception& failure) {
    watch.ensureAlive();
    if (session == m_session) recordFailure("CommunityProvider: Failed to create answer: ", failure);
  }
  co_return std::nullopt;
}

// Puts the record in place of the one with the same id, in the list and in the open question, so
// that both show the same state. An id found in neither changes nothing, though changed is still
// emitted.
void CommunityProvider::replacePost(const CommunityPost& post) {
  std::vector<CommunityPost> posts = m_posts;
  for (CommunityPost& each : posts) {
    if (each.id == post.id) each = post;
  }
  m_posts = std::move(posts);
  if (m_currentPost && m_currentPost->id == post.id) m_currentPost = post;
  emit changed();
}

QCoro::Task<bool> CommunityProvider::votePost(QString postId, bool upvote) {
  const auto watch = m_lifetime.watch();
  const quint64 session = m_session;
  try {
    CommunityPost post = co_await m_api.votePost(postId, upvote);
    watch.ensureAlive();
    if (session != m_session) co_return false;
    // The post as the backend returned it is stored, so the vote count is never worked out here.
    replacePost(post);
    co_return true;
  } catch (const std::exception& failure) {
    watch.ensureAlive();
    if (session == m_session) recordFailure("CommunityProvider: Failed to vote on post: ", failure);
  }
  co_return false;
}

QCoro::Task<bool> CommunityProvider::voteAnswer(QString answerId, bool upvote) {
  const auto watch = m_lifetime.watch();
  const quint64 session = m_session;
  try {
    CommunityAnswer voted = co_await m_api.voteAnswer(answerId, upvote);
    watch.ensureAlive();
    if (session != m_session) co_return false;
    std::vector<CommunityAnswer> answers = m_answers;
    for (CommunityAnswer& each : answers) {
      if (each.id == voted.id) each = voted;
    }
    m_answers = std::move(answers);
    emit changed();
    co_return true;
  } catch (const std::exception& failure) {
    watch.ensureAlive();
    if (session == m_session) recordFailure("CommunityProvider: Failed to vote on answer: ", failure);
  }
  co_return false;
}

QCoro::Task<bool> CommunityProvider::acceptAnswer(QString answerId) {
  const auto watch = m_lifetime.watch();
  const quint64 session = m_session;
  try {
    CommunityAnswer accepted = co_await m_api.acceptAnswer(answerId);
    watch.ensureAlive();
    if (session != m_session) co_return false;
    // One accepted answer: the mark moves, it is never doubled.
    std::vector<CommunityAnswer> answers = m_answers;
    // If a1 is accepted and the backend now accepts a2, a2 takes the returned record and a1
    // becomes a copy with the mark off.
    for (CommunityAnswer& each : answers) {
      if (each.id == accepted.id) each = accepted;
      else if (each.isAccepted) each = each.copyWith(false);
    }
    m_answers = std::move(answers);
    if (m_currentPost) {
      replacePost(m_currentPost->copyWith({.acceptedAnswerId = std::optional<QString>(answerId),
                                           .hasAcceptedAnswer = true,
                                           .status = PostStatus::answered}));
    }
    // Needed when no question is open, since replacePost has then not emitted.
    emit changed();
    co_return true;
  } catch (const std::exception& failure) {
    watch.ensureAlive();
    if (session == m_session) recordFailure("CommunityProvider: Failed to accept answer: ", failure);
  }
  co_return false;
}

QCoro::Task<bool> CommunityProvider::toggleBookmark(QString postId) {
  const auto watch = m_lifetime.watch();
  const quint64 session = m_session;
  std::optional<CommunityPost> post;
  // The stored post decides which of the two calls to send. The list is searched first, then the
  // open question, which need not be on a loaded page.
  for (const CommunityPost& each : m_posts) {
    if (each.id == postId) {
      post = each;
      break;
    }
  }
  if (!post && m_currentPost && m_currentPost->id == postId) post = m_currentPost;
  if (!post) {
    recordFailure("CommunityProvider: Failed to toggle bookmark: ", std::runtime_error("the question is not loaded"));
    co_return false;
  }
  try {
    if (post->isBookmarked) {
      co_await m_api.unbookmarkPost(postId);
    } else {
      co_await m_api.bookmarkPost(postId);
    }
    watch.ensureAlive();
    if (session != m_session) co_return false;
    // The list may have changed during the wait: flip what is stored now.
    for (const CommunityPost& each : m_posts) {
      if (each.id == postId) {
        post = each;
        break;
      }
    }
    // The bookmark calls return no record, so the new state is derived from the stored post.
    replacePost(post->copyWith({.isBookmarked = !post->isBookmarked}));
    co_return true;
  } catch (const std::exception& failure) {
    watch.ensureAlive();
    if (session == m_session) recordFailure("CommunityProvider: Failed to toggle bookmark: ", failure);
  }
  co_return false;
}

QCoro::Task<void> CommunityProvider::loadLeaderboard(std::optional<LeaderboardPeriod> period) {
  const auto watch = m_lifetime.watch();
  // Stored before the wait, so leaderboardPeriod gives the new choice at once; without an argument
  // the stored period is loaded again.
  if (period) m_leaderboardPeriod = *period;
  // With requests 4 and 5 both under way, only the answer to 5 is stored, whichever comes first. A
  // sign-out raises the number too, so no session check is needed.
  const quint64 generation = ++m_leaderboardGeneration;
  try {
    std::vector<LeaderboardEntry> entries = co_await m_api.getLeaderboard(m_leaderboardPeriod);
    watch.ensureAlive();
    // Only the last period asked for is stored.
    if (generation != m_leaderboardGeneration) co_return;
    m_leaderboard = std::move(entries);
    emit changed();
  } catch (const std::exception& failure) {
    watch.ensureAlive();
    printFailure("CommunityProvider: Failed to load leaderboard: ", failure);
  }
}

// Runs without a loading flag, like loadUserStats and loadRewards; a failure is only printed and
// the earlier values stay.
QCoro::Task<void> CommunityProvider::loadStats() {
  const auto watch = m_lifetime.watch();
  const quint64 session = m_session;
  try {
    CommunityStats stats = co_await m_api.getStats();
    watch.ensureAlive();
    if (session != m_session) co_return;
    m_stats = std::move(stats);
    emit changed();
  } catch (const std::exception& failure) {
    watch.ensureAlive();
    printFailure("CommunityProvider: Failed to load stats: ", failure);
  }
}

QCoro::Task<void> CommunityProvider::loadUserStats() {
  const auto watch = m_lifetime.watch();
  const quint64 session = m_session;
  try {
    CommunityApi::Json stats = co_await m_api.getUserStats();
    watch.ensureAlive();
    if (session != m_session) co_return;
    m_userStats = std::move(stats);
    emit changed();
  } catch (const std::exception& failure) {
    watch.ensureAlive();
    printFailure("CommunityProvider: Failed to load user stats: ", failure);
  }
}

QCoro::Task<void> CommunityProvider::loadRewards() {
  const auto watch = m_lifetime.watch();
  const quint64 session = m_session;
  try {
    std::vector<TokenReward> rewards = co_await m_api.getTokenRewards();
    watch.ensureAlive();
    if (session != m_session) co_return;
    m_rewards = std::move(rewards);
    emit changed();
  } catch (const std::exception& failure) {
    watch.ensureAlive();
    printFailure("CommunityProvider: Failed to load rewards: ", failure);
  }
}

QCoro::Task<void> CommunityProvider::loadTutorials(std::optional<QString> category, std::optional<QString> searchQuery) {
  const auto watch = m_lifetime.watch();
  const quint64 session = m_session;
  // The newest list asked for wins: a category tapped after another replaces the other's answer.
  const quint64 generation = ++m_tutorialsGeneration;
  ++m_otherLoads;
  emit changed();
  try {
    std::vector<VideoTutorial> tutorials = co_await m_api.getVideoTutorials(category, searchQuery);
    watch.ensureAlive();
    if (session != m_session) co_return;
    // An outdated list is skipped without returning, because this call must still lower the count
    // it raised.
    if (generation == m_tutorialsGeneration) m_tutorials = std::move(tutorials);
  } catch (const std::exception& failure) {
    watch.ensureAlive();
    if (session != m_session) co_return;
    printFailure("CommunityProvider: Failed to load tutorials: ", failure);
  }
  --m_otherLoads;
  emit changed();
}

QCoro::Task<std::optional<VideoTutorial>> CommunityProvider::loadTutorial(QString id) {
  return loadOne(m_api.getVideoTutorial(std::move(id)), "CommunityProvider: Failed to load tutorial: ", false,
                 m_currentTutorial);
}

QCoro::Task<void> CommunityProvider::recordVideoView(QString id) { return m_api.recordVideoView(std::move(id)); }

// Raises the numbers that waiting calls compare, then clears the state. The tutorials need no
// raise of their own, as loadTutorials checks the session first. The single changed comes last, so
// listeners see only the finished reset.
void CommunityProvider::resetForSignOut() {
  ++m_session;
  ++m_postsGeneration;
  ++m_leaderboardGeneration;
  m_posts = {};
  m_currentPost.reset();
  m_answers = {};
  m_filter = PostFilter{};
  m_postsLoading = false;
  // Calls still waiting return before their own decrement, so zero is the right count for the new
  // session.
  m_otherLoads = 0;
  m_answersLoading = false;
  m_error.reset();
  m_currentPage = 1;
  m_hasMore = true;
  m_leaderboard = {};
  m_leaderboardPeriod = LeaderboardPeriod::monthly;
  m_stats.reset();
  m_userStats.reset();
  m_tutorials = {};
  m_currentTutorial.reset();
  m_rewards = {};
  emit changed();
}

}  // namespace brelmx::community
