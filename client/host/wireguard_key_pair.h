#pragma once

#include <QString>

namespace brelmx {

// A fresh Curve25519 key pair in WireGuard's form: each key the standard base64 of 32 bytes.
struct WireGuardKeyPair {
  QString privateKey;
  QString publicKey;

  // Throws std::runtime_error when libsodium cannot start.
  static WireGuardKeyPair generate();
};

}  // namespace brelmx
