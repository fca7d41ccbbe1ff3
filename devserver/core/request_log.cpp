/*
 * Keeps a bounded queue of numbered requests under one mutex, so readers can poll with the last
 * number they saw.
 */
#include "core/request_log.h"

namespace brelmvpn::devserver {

std::uint64_t RequestLog::add(Entry entry) {
  std::lock_guard lock(m_mutex);
  entry.seq = m_nextSeq++;
  // With capacity 0 nothing is kept, but numbers still advance.
  if (m_capacity == 0) return entry.seq;
  if (m_entries.size() >= m_capacity) m_entries.pop_front();
  m_entries.push_back(std::move(entry));
  return m_entries.back().seq;
}

std::vector<RequestLog::Entry> RequestLog::since(std::uint64_t seq) const {
  std::lock_guard lock(m_mutex);
  std::vector<Entry> out;
  for (const auto& e : m_entries) {
    if (e.seq > seq) out.push_back(e);
  }
  return out;
}

void RequestLog::clear() {
  std::lock_guard lock(m_mutex);
  // Numbering goes on after a clear, so a reader's last number stays valid.
  m_entries.clear();
}

}  // namespace brelmvpn::devserver
