#pragma once

#include <QCoroTask>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "data/api/rest/rest_api_client.h"
#include "features/community/records/community_answer.h"
#include "features/community/records/community_post.h"
#include "features/community/records/community_stats.h"
#include "features/community/records/leaderboard_entry.h"
#include "features/community/records/post_filter.h"
#include "features/community/records/token_reward.h"
#include "features/community/records/video_tutorial.h"

namespace brelmx::community {

// The community and tutorial endpoints over the REST client, every call authenticated. A
// failure prints one console line naming the call and reaches the caller unchanged; a record
// that breaks the strict reading fails the whole call. Ids go into the path as one encoded
// segment and an empty id is refused before anything is sent.
class CommunityApi {
 public:
  using Json = RestApiClient::Json;

  static constexpr int kPageSize = 20;
  static constexpr int kLeaderboardSize = 10;

  explicit CommunityApi(RestApiClient& client) : m_client(client) {}

  QCoro::Task<std::vector<CommunityPost>> getPosts(PostFilter filter, int page);
  QCoro::Task<CommunityPost> getPost(QString postId);
  QCoro::Task<CommunityPost> createPost(CommunityCategory category, QString content, QStringList tags, QString title);
  QCoro::Task<std::vector<CommunityAnswer>> getAnswers(QString postId);
  QCoro::Task<CommunityAnswer> createAnswer(QString content, QString postId);
  QCoro::Task<CommunityPost> votePost(QString postId, bool upvote);
  QCoro::Task<CommunityAnswer> voteAnswer(QString answerId, bool upvote);
  QCoro::Task<CommunityAnswer> acceptAnswer(QString answerId);
  QCoro::Task<void> bookmarkPost(QString postId);
  QCoro::Task<void> unbookmarkPost(QString postId);
  QCoro::Task<std::vector<LeaderboardEntry>> getLeaderboard(LeaderboardPeriod period);
  QCoro::Task<CommunityStats> getStats();
  // The payload object as it came.
  QCoro::Task<Json> getUserStats();
  QCoro::Task<std::vector<TokenReward>> getTokenRewards();
  QCoro::Task<std::vector<VideoTutorial>> getVideoTutorials(std::optional<QString> category,
                                                            std::optional<QString> searchQuery);
  QCoro::Task<VideoTutorial> getVideoTutorial(QString id);
  // Never fails: a failure is only printed.
  QCoro::Task<void> recordVideoView(QString id);

 private:
  template <typename Record>
  QCoro::Task<std::vector<Record>> getRecords(QString path, QUrlQuery query, const char* key);
  template <typename Record>
  QCoro::Task<Record> readRecord(QCoro::Task<Json> call);

  RestApiClient& m_client;
};

}  // namespace brelmx::community
