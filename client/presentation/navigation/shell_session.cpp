/*
 * Reads the token and user id from AuthProvider at each call, so the answers follow sign-in and
 * sign-out.
 */
#include "presentation/navigation/shell_session.h"

#include "presentation/providers/auth_provider.h"

namespace brelmx {

std::optional<QString> ShellSession::authToken() const { return m_auth ? m_auth->authToken() : std::nullopt; }

std::optional<QString> ShellSession::userId() const {
  if (!m_auth || !m_auth->user()) return std::nullopt;
  return m_auth->user()->id;
}

}  // namespace brelmx
