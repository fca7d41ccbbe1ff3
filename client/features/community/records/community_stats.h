/*
 * Groups the community totals with full post and leaderboard records. The lists hold their records
 * by value, so copying the stats copies every post and row.
 */
#pragma once

#include <nlohmann/json.hpp>
#include <vector>

#include "features/community/records/community_post.h"
#include "features/community/records/leaderboard_entry.h"

namespace brelmx::community {

// Community-wide figures.
struct CommunityStats {
  qint64 totalPosts = 0;
  qint64 totalAnswers = 0;
  qint64 totalUsers = 0;
  qint64 answeredRate = 0;
  std::vector<CommunityPost> trendingPosts;
  std::vector<LeaderboardEntry> topContributors;

  static CommunityStats fromJson(const nlohmann::ordered_json& json);
};

}  // namespace brelmx::community
