#include "browsertls/session_cache.h"

#include <openssl/crypto.h>

#include <algorithm>

namespace browsertls {
namespace {

constexpr std::chrono::seconds kMaxLifetime{7 * 24 * 3600};  // RFC 8446 section 4.6.1

void wipe(SessionTicket& t) { OPENSSL_cleanse(t.psk.data(), t.psk.size()); }

}  // namespace

void SessionCache::store(const std::string& server, SessionTicket ticket) {
  if (ticket.lifetime <= std::chrono::seconds::zero() || ticket.ticket.empty()) return;
  ticket.lifetime = std::min(ticket.lifetime, kMaxLifetime);
  const std::lock_guard lock(m_mu);
  auto it = m_index.find(server);
  if (it == m_index.end()) {
    m_entries.push_front({server, {}});
    it = m_index.emplace(server, m_entries.begin()).first;
    while (m_entries.size() > m_maxServers) {
      for (auto& t : m_entries.back().tickets) wipe(t);
      m_index.erase(m_entries.back().server);
      m_entries.pop_back();
    }
  } else {
    m_entries.splice(m_entries.begin(), m_entries, it->second);
  }
  auto& tickets = it->second->tickets;
  tickets.push_back(std::move(ticket));
  if (tickets.size() > m_perServer) {
    wipe(tickets.front());
    tickets.erase(tickets.begin());
  }
}

std::optional<SessionTicket> SessionCache::take(const std::string& server, std::chrono::steady_clock::time_point now) {
  const std::lock_guard lock(m_mu);
  auto it = m_index.find(server);
  if (it == m_index.end()) return std::nullopt;
  auto& tickets = it->second->tickets;
  std::optional<SessionTicket> out;
  while (!tickets.empty() && !out) {
    SessionTicket t = std::move(tickets.back());
    tickets.pop_back();
    if (now >= t.issued && now - t.issued < t.lifetime) {
      out = std::move(t);
    } else {
      wipe(t);
    }
  }
  if (tickets.empty()) {
    m_entries.erase(it->second);
    m_index.erase(it);
  } else {
    m_entries.splice(m_entries.begin(), m_entries, it->second);
  }
  return out;
}

SessionCache& SessionCache::process() {
  static SessionCache cache;
  return cache;
}

size_t SessionCache::servers() const {
  const std::lock_guard lock(m_mu);
  return m_entries.size();
}

}  // namespace browsertls
