#pragma once

#include <QString>
#include <stdexcept>

namespace brelmx {

// A failure of the platform's passkey authenticator. Callers tell the kinds apart to say
// what went wrong; the text is for the log.
class PasskeyAuthenticatorException : public std::runtime_error {
 public:
  enum class Kind {
    userCancelled,
    noCredentials,
    domainNotAssociated,
    deviceNotSupported,
    // Passkeys unsupported, no create option, a time-out, a malformed challenge or id.
    other,
  };

  PasskeyAuthenticatorException(Kind kind, const QString& message)
      : std::runtime_error(message.toStdString()), m_kind(kind) {}

  Kind kind() const { return m_kind; }

 private:
  Kind m_kind;
};

}  // namespace brelmx
