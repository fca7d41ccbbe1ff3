#pragma once

#include <QString>
#include <stdexcept>

namespace brelmx {

// A method call that the host answered with an error; `message` is the host's text.
class PlatformError : public std::runtime_error {
 public:
  PlatformError(QString code, QString message);

  const QString& code() const { return m_code; }
  const QString& message() const { return m_message; }

  // The code of a method that no handler implements.
  static constexpr const char* kNotImplemented = "notImplemented";

 private:
  QString m_code;
  QString m_message;
};

}  // namespace brelmx
