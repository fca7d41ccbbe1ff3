/*
 * Keeps each account's events newest first by inserting at the front, numbers them across all
 * accounts, and drops the oldest once an account has more than 200.
 */
#include "api/security_state.h"

namespace brelmvpn::devserver {

namespace {
constexpr std::size_t kKeptEvents = 200;
}

void SecurityState::recordEvent(std::int64_t userId, Json event) {
  event["id"] = m_nextEventId++;
  auto& list = m_events[userId];
  list.insert(list.begin(), std::move(event));
  if (list.size() > kKeptEvents) list.pop_back();
}

const std::vector<Json>& SecurityState::events(std::int64_t userId) { return m_events[userId]; }

}  // namespace brelmvpn::devserver
