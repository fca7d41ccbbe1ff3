#pragma once

#include <string>
#include <string_view>

namespace browsertls {

// The browser ClientHellos this client can present.
enum class Fingerprint {
  Chrome100,
  Chrome120,
  Chrome133,
  Firefox120,
  Safari16,
  IOS14,
  Android11,
  Edge85,
  Browser360,
  QQ11,
  Randomized,
};

// Browser and version, for error texts and logs ("Chrome 120").
std::string fingerprintName(Fingerprint fp);

// Fingerprint of a mimicry profile name; unknown and empty names give Chrome 120.
Fingerprint MimicryFingerprint(std::string_view profileName);

// REALITY's table: exact, case-sensitive; anything else gives Chrome 133.
Fingerprint getClientHelloID(std::string_view name);

// The transports' table: compared in lower case; anything else gives Chrome 133.
Fingerprint pickTLSFingerprint(std::string_view name);

}  // namespace browsertls
