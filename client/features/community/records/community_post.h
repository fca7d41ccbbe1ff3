#pragma once

#include <QDateTime>
#include <QStringList>
#include <nlohmann/json.hpp>
#include <optional>

#include "features/community/records/community_author.h"

namespace brelmx::community {

// A question of the community.
struct CommunityPost {
  QString id;
  QString title;
  QString content;  // Markdown
  CommunityCategory category = CommunityCategory::general;
  PostStatus status = PostStatus::open;
  CommunityAuthor author;
  QStringList tags;
  qint64 viewCount = 0;
  qint64 answerCount = 0;
  qint64 voteCount = 0;
  bool hasAcceptedAnswer = false;
  std::optional<QString> acceptedAnswerId;
  bool isBookmarked = false;
  bool isPinned = false;
  bool isTrending = false;
  QDateTime createdAt;
  QDateTime updatedAt;

  // The fields the provider changes in place; each one given replaces the old value.
  struct Changes {
    std::optional<std::optional<QString>> acceptedAnswerId = {};
    std::optional<qint64> answerCount = {};
    std::optional<bool> hasAcceptedAnswer = {};
    std::optional<bool> isBookmarked = {};
    std::optional<PostStatus> status = {};
  };
  CommunityPost copyWith(const Changes& changes) const;

  // Throws JsonTypeError for a missing required value, a value of the wrong type or a date
  // that does not parse.
  static CommunityPost fromJson(const nlohmann::ordered_json& json);
};

}  // namespace brelmx::community
