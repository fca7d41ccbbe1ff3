/*
 * Plain value record for one answer. The postId ties it to its question: the post page skips
 * answers whose postId is not its own. Counts and flags start at zero and false.
 */
#pragma once

#include <QDateTime>
#include <nlohmann/json.hpp>
#include <optional>

#include "features/community/records/community_author.h"

namespace brelmx::community {

// An answer to a question.
struct CommunityAnswer {
  QString id;
  QString postId;
  QString content;  // Markdown
  CommunityAuthor author;
  qint64 voteCount = 0;
  bool isAccepted = false;
  bool isUpvotedByUser = false;
  bool isDownvotedByUser = false;
  QDateTime createdAt;
  QDateTime updatedAt;

  CommunityAnswer copyWith(std::optional<bool> accepted) const;

  static CommunityAnswer fromJson(const nlohmann::ordered_json& json);
};

}  // namespace brelmx::community
