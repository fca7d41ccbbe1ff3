#pragma once

#include <QString>

namespace brelmx {

enum class IPv6DetectionMethod { connectivityTest, noLocalAddress, error };

// The outcome of one IPv6 availability check.
struct IPv6Status {
  bool available = false;
  IPv6DetectionMethod method = IPv6DetectionMethod::error;
  QString message;

  // "IPv6Status(available: true, method: IPv6DetectionMethod.connectivityTest, message: ...)"
  QString toString() const;
  friend bool operator==(const IPv6Status&, const IPv6Status&) = default;
};

}  // namespace brelmx
