/*
 * Stores the two kinds of QR session in separate maps under random ids. Display sessions are found
 * repeatedly and changed in place, while direct sessions are taken out by their first use.
 */
#include "api/qr_login_state.h"

#include "core/base64url.h"

#include <sodium.h>

namespace brelmvpn::devserver {

std::pair<std::string, QrLoginState::DisplaySession> QrLoginState::createDisplay(std::int64_t now) {
  std::string id = randomToken(16);
  DisplaySession session{randomToken(32), now + kSessionTtl, std::nullopt};
  // The map keeps its own copy; changing the returned session does not affect the stored one.
  m_display[id] = session;
  return {std::move(id), std::move(session)};
}

QrLoginState::DisplaySession* QrLoginState::findDisplay(const std::string& id) {
  auto it = m_display.find(id);
  // The pointer stays valid until this entry is erased. Expired sessions are returned too, so
  // callers must check expiresAt.
  return it == m_display.end() ? nullptr : &it->second;
}

QrLoginState::DisplaySession* QrLoginState::findByCode(const std::string& id, const std::string& secret) {
  DisplaySession* session = findDisplay(id);
  // sodium_memcmp reads the same number of bytes from both sides, so the lengths must match first.
  if (!session || session->secret.size() != secret.size()) return nullptr;
  // The secret is compared in constant time: it is what makes the code worth anything.
  if (sodium_memcmp(session->secret.data(), secret.data(), secret.size()) != 0) return nullptr;
  return session;
}

std::string QrLoginState::createDirect(std::int64_t userId, std::int64_t now) {
  std::string id = randomToken(24);
  m_direct[id] = DirectSession{userId, now + kSessionTtl};
  return id;
}

std::optional<QrLoginState::DirectSession> QrLoginState::takeDirect(const std::string& id, std::int64_t now) {
  auto it = m_direct.find(id);
  if (it == m_direct.end()) return std::nullopt;
  // Copied before erase invalidates the iterator; an expired session is removed as well.
  const DirectSession session = it->second;
  m_direct.erase(it);
  if (session.expiresAt <= now) return std::nullopt;
  return session;
}

}  // namespace brelmvpn::devserver
