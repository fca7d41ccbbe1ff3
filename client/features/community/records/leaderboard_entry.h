/*
 * Holds one leaderboard row by value.
 */
#pragma once

#include <nlohmann/json.hpp>

#include "features/community/records/community_author.h"

namespace brelmx::community {

// One row of the community leaderboard.
struct LeaderboardEntry {
  qint64 rank = 0;
  CommunityAuthor author;
  qint64 helpfulAnswers = 0;
  qint64 acceptedAnswers = 0;
  qint64 totalVotes = 0;
  qint64 tokensEarned = 0;
  // Read from the row's own key, separately from author.reputation; nothing here keeps the two
  // equal.
  qint64 reputation = 0;

  static LeaderboardEntry fromJson(const nlohmann::ordered_json& json);
};

}  // namespace brelmx::community
