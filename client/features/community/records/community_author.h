#pragma once

#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

#include "features/community/records/contributor_badge.h"

namespace brelmx::community {

// The author embedded in posts, answers and leaderboard rows.
struct CommunityAuthor {
  QString id;
  QString username;
  std::optional<QString> displayName;
  std::optional<QString> avatarUrl;
  std::optional<ContributorBadge> badge;
  bool isVerified = false;
  bool isStaff = false;
  qint64 reputation = 0;

  // Throws JsonTypeError for a missing id or username or a value of the wrong type.
  static CommunityAuthor fromJson(const nlohmann::ordered_json& json);
};

}  // namespace brelmx::community
