#pragma once

#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

#include "features/community/records/community_enums.h"

namespace brelmx::community {

// An author's badge.
struct ContributorBadge {
  BadgeType type = BadgeType::newMember;
  std::optional<QString> customName;
  std::optional<QString> customIcon;

  // The custom icon when there is one, else the type's emoji.
  QString icon() const;

  static ContributorBadge fromJson(const nlohmann::ordered_json& json);
};

}  // namespace brelmx::community
