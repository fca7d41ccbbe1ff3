/*
 * Reads the community totals and the two record lists that go with them. Missing totals become
 * zero and missing lists stay empty.
 */
#include "features/community/records/community_stats.h"

#include "features/community/records/record_reading.h"

namespace brelmx::community {

CommunityStats CommunityStats::fromJson(const nlohmann::ordered_json& json) {
  const JsonReader r(json);
  CommunityStats stats;
  stats.totalPosts = r.integer({"total_posts"}).value_or(0);
  stats.totalAnswers = r.integer({"total_answers"}).value_or(0);
  stats.totalUsers = r.integer({"total_users"}).value_or(0);
  stats.answeredRate = r.integer({"answered_rate"}).value_or(0);
  // One unreadable post throws out of here, so the totals already read are lost with it.
  stats.trendingPosts = readRecordList<CommunityPost>(r, "trending_posts");
  stats.topContributors = readRecordList<LeaderboardEntry>(r, "top_contributors");
  return stats;
}

}  // namespace brelmx::community
