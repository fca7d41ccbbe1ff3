#pragma once

#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace brelmvpn::devserver {

// The last requests as the server received them, kept in memory for tests to read back.
// It holds credentials as the client sent them, so it is never printed or stored.
class RequestLog {
 public:
  struct Entry {
    std::uint64_t seq = 0;
    std::string time;
    std::string method;
    std::string path;
    std::string query;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
  };

  explicit RequestLog(std::size_t capacity = 2000) : m_capacity(capacity) {}

  // Stores the entry and returns its sequence number (1 for the first entry ever).
  std::uint64_t add(Entry entry);
  // Entries with a sequence number above `seq`, oldest first.
  std::vector<Entry> since(std::uint64_t seq) const;
  void clear();

 private:
  std::size_t m_capacity;
  mutable std::mutex m_mutex;
  std::deque<Entry> m_entries;
  std::uint64_t m_nextSeq = 1;
};

}  // namespace brelmvpn::devserver
