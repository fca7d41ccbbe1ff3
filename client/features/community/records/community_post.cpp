/*
 * Reads a question from JSON and makes changed copies of it. Required values throw when missing,
 * so a caller gets a complete post or an exception, not a half-filled one. Optional counts and
 * flags fall back to zero and false.
 */
#include "features/community/records/community_post.h"

#include "features/community/records/record_reading.h"

namespace brelmx::community {

CommunityPost CommunityPost::copyWith(const Changes& changes) const {
  CommunityPost copy = *this;
  // The outer optional says whether to change the id, the inner one is the new value. An outer
  // optional that holds an empty inner one therefore clears the accepted answer, while an empty
  // outer one keeps it.
  if (changes.acceptedAnswerId) copy.acceptedAnswerId = *changes.acceptedAnswerId;
  if (changes.answerCount) copy.answerCount = *changes.answerCount;
  if (changes.hasAcceptedAnswer) copy.hasAcceptedAnswer = *changes.hasAcceptedAnswer;
  if (changes.isBookmarked) copy.isBookmarked = *changes.isBookmarked;
  if (changes.status) copy.status = *changes.status;
  return copy;
}

CommunityPost CommunityPost::fromJson(const nlohmann::ordered_json& json) {
  const JsonReader r(json);
  CommunityPost post;
  post.id = r.requiredText({"id"});
  post.title = r.requiredText({"title"});
  post.content = r.requiredText({"content"});
  post.category = communityCategoryFromString(r.requiredText({"category"}));
  // Any value is allowed here; only a member's exact name changes the default.
  const JsonReader::Json* status = r.find({"status"});
  // A status such as 7 is not a string, so it becomes nullopt and reads as open instead of failing
  // the whole post.
  post.status = postStatusFromString(status && status->is_string() ? std::optional(JsonReader::textForm(*status))
                                                                   : std::nullopt);
  post.author = readRequiredRecord<CommunityAuthor>(r, "author");
  post.tags = r.textList({"tags"}).value_or(QStringList());
  post.viewCount = r.integer({"view_count"}).value_or(0);
  post.answerCount = r.integer({"answer_count"}).value_or(0);
  post.voteCount = r.integer({"vote_count"}).value_or(0);
  post.hasAcceptedAnswer = r.flag({"has_accepted_answer"}).value_or(false);
  post.acceptedAnswerId = r.text({"accepted_answer_id"});
  post.isBookmarked = r.flag({"is_bookmarked"}).value_or(false);
  post.isPinned = r.flag({"is_pinned"}).value_or(false);
  post.isTrending = r.flag({"is_trending"}).value_or(false);
  post.createdAt = r.requiredDate({"created_at"});
  post.updatedAt = r.requiredDate({"updated_at"});
  return post;
}

}  // namespace brelmx::community
