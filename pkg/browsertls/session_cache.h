#pragma once

#include <chrono>
#include <cstdint>
#include <list>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "browsertls/bytes.h"

namespace browsertls {

// A ticket and what resuming with it needs: TLS 1.3 (RFC 8446 section 4.6.1) or TLS 1.2
// (RFC 5077).
struct SessionTicket {
  uint16_t version = 0x0304;
  Bytes ticket;
  Bytes psk;           // TLS 1.3: from the resumption secret and the nonce; TLS 1.2: the master secret
  uint16_t suite = 0;  // the suite of the connection that got it (TLS 1.3 keeps its hash, TLS 1.2 the suite)
  bool extendedMasterSecret = false;  // TLS 1.2: a resumption must have it exactly when the session had it
  uint32_t ageAdd = 0;
  std::chrono::steady_clock::time_point issued;
  std::chrono::seconds lifetime{0};
};

// Tickets per server, in memory only, as a browser keeps them: each is offered once (as Chrome
// and Firefox use TLS 1.3 tickets; a TLS 1.2 one the server does not replace goes back), the
// newest first, until the lifetime the server gave runs
// out (never past 7 days). At most `maxServers` servers with `perServer` tickets each; the
// server used longest ago goes first. Safe to share between connections on any threads.
class SessionCache {
 public:
  explicit SessionCache(size_t maxServers = 128, size_t perServer = 4) : m_maxServers(maxServers), m_perServer(perServer) {}

  void store(const std::string& server, SessionTicket ticket);
  // The newest ticket still valid at `now`, taken out of the cache.
  std::optional<SessionTicket> take(const std::string& server,
                                  std::chrono::steady_clock::time_point now = std::chrono::steady_clock::now());
  size_t servers() const;

  // The one cache of the process, which the transports share as a browser shares its own.
  static SessionCache& process();

 private:
  struct Entry {
    std::string server;
    std::vector<SessionTicket> tickets;  // oldest first
  };

  mutable std::mutex m_mu;
  size_t m_maxServers;
  size_t m_perServer;
  std::list<Entry> m_entries;  // used most recently first
  std::map<std::string, std::list<Entry>::iterator> m_index;
};

}  // namespace browsertls
