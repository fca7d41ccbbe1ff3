#pragma once

#include <QString>
#include <optional>
#include <utility>
#include <vector>

#include "features/community/records/community_enums.h"

namespace brelmx::community {

// The filter of the question list; the default one sorts by recent and nothing else.
struct PostFilter {
  std::optional<CommunityCategory> category;
  std::optional<PostStatus> status;
  std::optional<QString> searchQuery;
  PostSortBy sortBy = PostSortBy::recent;
  bool myPosts = false;
  bool bookmarked = false;

  PostFilter withCategory(std::optional<CommunityCategory> value) const {
    PostFilter copy = *this;
    copy.category = value;
    return copy;
  }

  // category, status, q, sort, my_posts, bookmarked: in this order, each only when it says something.
  std::vector<std::pair<QString, QString>> toQueryParams() const;

  bool operator==(const PostFilter&) const = default;
};

}  // namespace brelmx::community
