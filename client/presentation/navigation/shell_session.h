#pragma once

#include <QString>
#include <optional>

namespace brelmx {

class AuthProvider;

// The signed-in session as the screens' actions read it. Without a sign-in state (a start-up
// that failed before the token store) nobody is signed in.
class ShellSession {
 public:
  explicit ShellSession(const AuthProvider* auth) : m_auth(auth) {}

  std::optional<QString> authToken() const;
  std::optional<QString> userId() const;

 private:
  const AuthProvider* m_auth;
};

}  // namespace brelmx
