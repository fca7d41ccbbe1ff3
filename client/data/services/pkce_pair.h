#pragma once

#include <QString>

namespace brelmx {

// A PKCE verifier (32 random bytes, base64url) with its S256 challenge, and a random `state`.
struct PkcePair {
  QString verifier;
  QString challenge;
  QString state;

  static PkcePair generate();
  static QString challengeOf(const QString& verifier);
};

}  // namespace brelmx
