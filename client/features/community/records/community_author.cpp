/*
 * Builds an author from a JSON object, the nested step used by posts and leaderboard rows. Without
 * an id or username the read fails; the other values fall back to empty, false or zero.
 */
#include "features/community/records/community_author.h"

#include "core/utils/json_reader.h"

namespace brelmx::community {

CommunityAuthor CommunityAuthor::fromJson(const nlohmann::ordered_json& json) {
  const JsonReader r(json);
  CommunityAuthor author;
  author.id = r.requiredText({"id"});
  author.username = r.requiredText({"username"});
  author.displayName = r.text({"display_name"});
  author.avatarUrl = r.text({"avatar_url"});
  // A null pointer means no badge was sent, and the field stays empty.
  if (const JsonReader::Json* badge = r.object({"badge"})) author.badge = ContributorBadge::fromJson(*badge);
  author.isVerified = r.flag({"is_verified"}).value_or(false);
  author.isStaff = r.flag({"is_staff"}).value_or(false);
  author.reputation = r.integer({"reputation"}).value_or(0);
  return author;
}

}  // namespace brelmx::community
