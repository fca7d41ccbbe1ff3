/*
 * Keeps a list of paid messages per account and works out every figure from it on request, so
 * there is no stored balance that could drift. book is the only writer and refuses whatever would
 * exceed the grant, which keeps the remaining credits from falling below 0. One mutex guards the
 * lists for all three methods.
 */
#include "api/assistant_usage.h"

#include <algorithm>
#include <chrono>
#include <ctime>

namespace brelmvpn::devserver {

namespace {

// The seeded purchase, and the credits' lapse a year after it.
constexpr const char* kPurchaseDate = "2026-11-01T09:00:00Z";
constexpr const char* kExpiryDate = "2027-11-01T09:00:00Z";

std::int64_t usedOf(const std::vector<std::int64_t>& costs) {
  std::int64_t sum = 0;
  for (std::int64_t cost : costs) sum += cost;
  return sum;
}

// Year and month of a time in UTC, as one number.
int monthOf(std::int64_t seconds) {
  // Counts months since January 1900: November 2026 is 126 * 12 + 10 = 1522 and January 2027 is
  // 1524. With the year included, the same month of two years stays apart.
  const std::time_t time = static_cast<std::time_t>(seconds);
  std::tm parts{};
  gmtime_r(&time, &parts);
  return parts.tm_year * 12 + parts.tm_mon;
}

}  // namespace

bool AssistantUsage::book(std::int64_t userId, const std::string& intent, std::int64_t credits, std::int64_t responseMs,
                          std::int64_t now) {
  // Held from the sum to the append; otherwise two bookings could both see the same credits as
  // free.
  std::lock_guard lock(m_mutex);
  std::vector<Use>& uses = m_uses[userId];
  std::int64_t used = 0;
  for (const Use& use : uses) used += use.credits;
  // With 48 of 50 used, a cost of 2 still fits and a cost of 3 is refused.
  if (kGrantedCredits - used < credits) return false;
  uses.push_back(Use{intent, credits, responseMs, now});
  return true;
}

Json AssistantUsage::credits(std::int64_t userId) const {
  std::lock_guard lock(m_mutex);
  std::vector<std::int64_t> costs;
  // An account that has booked nothing has no entry and shows the full grant.
  if (const auto found = m_uses.find(userId); found != m_uses.end()) {
    for (const Use& use : found->second) costs.push_back(use.credits);
  }
  const std::int64_t used = usedOf(costs);
  return Json{{"user_id", std::to_string(userId)},
              {"total_credits", kGrantedCredits},
              {"used_credits", used},
              {"remaining_credits", kGrantedCredits - used},
              {"last_purchase_date", kPurchaseDate},
              {"expiry_date", kExpiryDate}};
}

Json AssistantUsage::stats(std::int64_t userId, std::int64_t now) const {
  std::lock_guard lock(m_mutex);
  std::int64_t total = 0;
  std::int64_t thisMonth = 0;
  std::int64_t creditsThisMonth = 0;
  std::int64_t responseSum = 0;
  std::int64_t lastUsed = 0;
  Json byCategory = Json::object();
  if (const auto found = m_uses.find(userId); found != m_uses.end()) {
    for (const Use& use : found->second) {
      ++total;
      responseSum += use.responseMs;
      // Callers read the clock before the lock is taken, so entries need not be in time order and
      // the last one need not be the latest.
      lastUsed = std::max(lastUsed, use.at);
      if (monthOf(use.at) == monthOf(now)) {
        ++thisMonth;
        creditsThisMonth += use.credits;
      }
      // The first use of an intent starts from 0; without any use the answer holds an empty
      // object, not null.
      byCategory[use.intent] = byCategory.value(use.intent, std::int64_t(0)) + 1;
    }
  }
  // Without messages the average is 0, which avoids a division by zero, and "last_used" is null.
  // The average drops its fraction.
  return Json{
      {"total_messages", total},
      {"messages_this_month", thisMonth},
      {"credits_used_this_month", creditsThisMonth},
      {"average_response_time_ms", total > 0 ? responseSum / total : 0},
      {"last_used", total > 0 ? Json(isoTime(std::chrono::system_clock::time_point(std::chrono::seconds(lastUsed))))
                              : Json(nullptr)},
      {"usage_by_category", byCategory}};
}

}  // namespace brelmvpn::devserver
