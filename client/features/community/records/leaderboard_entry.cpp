/*
 * Reads one leaderboard row. The rank and the author object are required, and a row without either
 * throws; through readRecordList that fails the whole list. The other figures default to zero.
 */
#include "features/community/records/leaderboard_entry.h"

#include "features/community/records/record_reading.h"

namespace brelmx::community {

LeaderboardEntry LeaderboardEntry::fromJson(const nlohmann::ordered_json& json) {
  const JsonReader r(json);
  LeaderboardEntry entry;
  entry.rank = r.requiredInteger({"rank"});
  entry.author = readRequiredRecord<CommunityAuthor>(r, "author");
  entry.helpfulAnswers = r.integer({"helpful_answers"}).value_or(0);
  entry.acceptedAnswers = r.integer({"accepted_answers"}).value_or(0);
  entry.totalVotes = r.integer({"total_votes"}).value_or(0);
  entry.tokensEarned = r.integer({"tokens_earned"}).value_or(0);
  entry.reputation = r.integer({"reputation"}).value_or(0);
  return entry;
}

}  // namespace brelmx::community
