/*
 * Reads a badge and picks its icon. An absent or unknown type becomes newMember, so a badge
 * without a custom icon still has an emoji to show.
 */
#include "features/community/records/contributor_badge.h"

#include "core/utils/json_reader.h"

namespace brelmx::community {

QString ContributorBadge::icon() const { return customIcon ? *customIcon : community::icon(type); }

ContributorBadge ContributorBadge::fromJson(const nlohmann::ordered_json& json) {
  const JsonReader r(json);
  ContributorBadge badge;
  badge.type = badgeTypeFromString(r.text({"type"}));
  badge.customName = r.text({"custom_name"});
  badge.customIcon = r.text({"custom_icon"});
  return badge;
}

}  // namespace brelmx::community
