#pragma once

#include <QString>
#include <stdexcept>

namespace brelmx {

// A failure of a BrelmGuard request, carrying the text a screen may show.
class BrelmGuardException : public std::runtime_error {
 public:
  explicit BrelmGuardException(const QString& message)
      : std::runtime_error(message.toStdString()), m_message(message) {}
  const QString& message() const { return m_message; }

 private:
  QString m_message;
};

// The service refused the request as unauthenticated (401).
class BrelmGuardAuthException : public BrelmGuardException {
 public:
  using BrelmGuardException::BrelmGuardException;
};

// The service does not know what was asked for (404).
class BrelmGuardNotFoundException : public BrelmGuardException {
 public:
  using BrelmGuardException::BrelmGuardException;
};

// The service failed on its side (500 and above).
class BrelmGuardServerException : public BrelmGuardException {
 public:
  using BrelmGuardException::BrelmGuardException;
};

}  // namespace brelmx
