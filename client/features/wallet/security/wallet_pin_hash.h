#pragma once

#include <QString>
#include <cstddef>
#include <optional>
#include <string>

namespace brelmx {

// The wallet PIN stored only as an Argon2id hash (libsodium's PHC text, which carries the
// algorithm, its version, the cost and the salt), checked in constant time.
class WalletPinHash {
 public:
  struct Cost {
    unsigned long long opsLimit;
    std::size_t memLimit;
  };
  // libsodium's moderate limits: a guessed PIN costs about a second and 256 MiB.
  static Cost moderate();
  // The least libsodium allows: for tests only.
  static Cost minimal();

  // 4 to 6 ASCII digits; leading zeros are part of the PIN.
  static bool isValidPin(const QString& pin);
  // What a check of a PIN against its stored hash found. `unchecked`: the check itself could
  // not run (out of memory, a stored text that does not read); it says nothing of the PIN.
  enum class Verdict { match, mismatch, unchecked };

  // None when the PIN is not valid or hashing failed (out of memory).
  static std::optional<std::string> hash(const QString& pin, Cost cost);
  static Verdict check(const std::string& stored, const QString& pin);
  static bool verify(const std::string& stored, const QString& pin) { return check(stored, pin) == Verdict::match; }
};

}  // namespace brelmx
