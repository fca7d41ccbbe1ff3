/*
 * Reads an answer from the backend's JSON and makes copies of it with a changed accepted mark,
 * which CommunityProvider uses to move that mark between answers.
 */
#include "features/community/records/community_answer.h"

#include "features/community/records/record_reading.h"

namespace brelmx::community {

// Without a value the copy is identical; the original is never changed.
CommunityAnswer CommunityAnswer::copyWith(std::optional<bool> accepted) const {
  CommunityAnswer copy = *this;
  if (accepted) copy.isAccepted = *accepted;
  return copy;
}

CommunityAnswer CommunityAnswer::fromJson(const nlohmann::ordered_json& json) {
  const JsonReader r(json);
  CommunityAnswer answer;
  answer.id = r.requiredText({"id"});
  answer.postId = r.requiredText({"post_id"});
  answer.content = r.requiredText({"content"});
  answer.author = readRequiredRecord<CommunityAuthor>(r, "author");
  // The count and the three flags may be absent: no vote_count reads as 0, no is_accepted as
  // false. The other fields are required.
  answer.voteCount = r.integer({"vote_count"}).value_or(0);
  answer.isAccepted = r.flag({"is_accepted"}).value_or(false);
  answer.isUpvotedByUser = r.flag({"is_upvoted_by_user"}).value_or(false);
  answer.isDownvotedByUser = r.flag({"is_downvoted_by_user"}).value_or(false);
  answer.createdAt = r.requiredDate({"created_at"});
  answer.updatedAt = r.requiredDate({"updated_at"});
  return answer;
}

}  // namespace brelmx::community
