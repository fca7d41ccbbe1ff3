#pragma once

#include <QString>

namespace brelmx {

// notChecked: the test asks third parties, and the user has not consented yet.
enum class IPv6DetectionMethod { connectivityTest, noLocalAddress, notChecked, error };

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
