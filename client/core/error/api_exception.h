#pragma once

#include <QString>
#include <stdexcept>

namespace brelmx {

// Base of the failures a REST call raises; its text form is the message alone, and callers
// classify failures by that text.
class ApiException : public std::runtime_error {
 public:
  explicit ApiException(const QString& message) : std::runtime_error(message.toStdString()), m_message(message) {}
  const QString& message() const { return m_message; }
  QString toString() const { return m_message; }

 private:
  QString m_message;
};

}  // namespace brelmx
