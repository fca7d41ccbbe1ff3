#pragma once

#include <QObject>
#include <optional>
#include <vector>

#include "core/utils/lifetime.h"
#include "features/community/community_api.h"

namespace brelmx::community {

// All community and tutorial state of the client, from the backend only. Lists are replaced,
// never changed in place. A filter change while a page loads restarts the load, so the stored
// list always belongs to the filter shown; a sign-out drops every answer still on its way.
class CommunityProvider : public QObject {
  Q_OBJECT

 public:
  explicit CommunityProvider(CommunityApi& api, QObject* parent = nullptr) : QObject(parent), m_api(api) {}
  ~CommunityProvider() override { m_lifetime.end(); }

  const std::vector<CommunityPost>& posts() const { return m_posts; }
  const std::optional<CommunityPost>& currentPost() const { return m_currentPost; }
  const std::vector<CommunityAnswer>& answers() const { return m_answers; }
  const PostFilter& filter() const { return m_filter; }
  bool isLoading() const { return m_postsLoading || m_otherLoads > 0; }
  bool isLoadingAnswers() const { return m_answersLoading; }
  const std::optional<QString>& error() const { return m_error; }
  int currentPage() const { return m_currentPage; }
  bool hasMore() const { return m_hasMore; }
  const std::vector<LeaderboardEntry>& leaderboard() const { return m_leaderboard; }
  LeaderboardPeriod leaderboardPeriod() const { return m_leaderboardPeriod; }
  const std::optional<CommunityStats>& stats() const { return m_stats; }
  const std::optional<CommunityApi::Json>& userStats() const { return m_userStats; }
  const std::vector<VideoTutorial>& tutorials() const { return m_tutorials; }
  const std::optional<VideoTutorial>& currentTutorial() const { return m_currentTutorial; }
  const std::vector<TokenReward>& rewards() const { return m_rewards; }

  // The next page, or page 1 with `refresh`; returns at once while a page loads.
  QCoro::Task<void> loadPosts(bool refresh = false);
  QCoro::Task<void> setFilter(PostFilter filter);
  QCoro::Task<void> clearFilter();
  QCoro::Task<std::optional<CommunityPost>> loadPost(QString postId);
  QCoro::Task<void> loadAnswers(QString postId);
  QCoro::Task<std::optional<CommunityPost>> createPost(CommunityCategory category, QString content,
                                                       QStringList tags, QString title);
  QCoro::Task<std::optional<CommunityAnswer>> createAnswer(QString content, QString postId);
  QCoro::Task<bool> votePost(QString postId, bool upvote);
  QCoro::Task<bool> voteAnswer(QString answerId, bool upvote);
  QCoro::Task<bool> acceptAnswer(QString answerId);
  QCoro::Task<bool> toggleBookmark(QString postId);
  QCoro::Task<void> loadLeaderboard(std::optional<LeaderboardPeriod> period = std::nullopt);
  QCoro::Task<void> loadStats();
  QCoro::Task<void> loadUserStats();
  QCoro::Task<void> loadRewards();
  QCoro::Task<void> loadTutorials(std::optional<QString> category = std::nullopt,
                                  std::optional<QString> searchQuery = std::nullopt);
  QCoro::Task<std::optional<VideoTutorial>> loadTutorial(QString id);
  QCoro::Task<void> recordVideoView(QString id);

  // Back to the initial values; answers of the old session still on their way are dropped.
  void resetForSignOut();

 signals:
  void changed();

 private:
  QCoro::Task<void> fetchPosts(bool refresh);
  // One record under the loading flag; a failure is recorded in `error` or only printed.
  template <typename Record>
  QCoro::Task<std::optional<Record>> loadOne(QCoro::Task<Record> call, const char* phrase, bool recordsError,
                                             std::optional<Record>& target);
  void replacePost(const CommunityPost& post);
  void recordFailure(const char* phrase, const std::exception& failure);

  CommunityApi& m_api;
  std::vector<CommunityPost> m_posts;
  std::optional<CommunityPost> m_currentPost;
  std::vector<CommunityAnswer> m_answers;
  PostFilter m_filter;
  bool m_postsLoading = false;
  int m_otherLoads = 0;
  bool m_answersLoading = false;
  std::optional<QString> m_error;
  int m_currentPage = 1;
  bool m_hasMore = true;
  std::vector<LeaderboardEntry> m_leaderboard;
  LeaderboardPeriod m_leaderboardPeriod = LeaderboardPeriod::monthly;
  std::optional<CommunityStats> m_stats;
  std::optional<CommunityApi::Json> m_userStats;
  std::vector<VideoTutorial> m_tutorials;
  std::optional<VideoTutorial> m_currentTutorial;
  std::vector<TokenReward> m_rewards;
  // Raised by every page load and by a sign-out: an answer for an older one is dropped.
  quint64 m_postsGeneration = 0;
  quint64 m_leaderboardGeneration = 0;
  quint64 m_tutorialsGeneration = 0;
  // Raised by a sign-out.
  quint64 m_session = 0;
  Lifetime m_lifetime;
};

}  // namespace brelmx::community
