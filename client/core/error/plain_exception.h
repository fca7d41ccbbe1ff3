#pragma once

#include <QString>
#include <stdexcept>

namespace brelmx {

// A failure whose text form is "Exception: " followed by its message; the connection
// engine shows that text as it is.
class PlainException : public std::runtime_error {
 public:
  explicit PlainException(const QString& message)
      : std::runtime_error((QStringLiteral("Exception: ") + message).toStdString()), m_message(message) {}

  const QString& message() const { return m_message; }

 private:
  QString m_message;
};

}  // namespace brelmx
