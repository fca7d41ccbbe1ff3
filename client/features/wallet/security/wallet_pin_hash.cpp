/*
 * Hashes wallet PINs with Argon2id and checks them against the stored text. Hashing yields one
 * string holding cost, salt and hash; checking parses that string, derives a hash from the entered
 * PIN with the same parameters and compares the two. Parsing bounds each parameter before it
 * reaches libsodium, so a damaged text ends as unchecked and not as a wrong PIN. Both directions
 * first require a valid PIN and an initialised library.
 */
#include "features/wallet/security/wallet_pin_hash.h"

#include <sodium.h>

#include <algorithm>
#include <array>
#include <regex>
#include <vector>

namespace brelmx {

namespace {

bool sodiumReady() {
  // sodium_init returns 0 the first time and 1 when already initialised, so only a negative result
  // is a failure. The static runs it once and keeps the answer.
  static const bool ready = sodium_init() >= 0;
  return ready;
}

// libsodium's PHC text of an Argon2id hash: "$argon2id$v=19$m=<KiB>,t=<passes>,p=1$<salt>$<hash>",
// the salt and the hash in unpadded base64.
struct StoredHash {
  unsigned long long opsLimit = 0;
  std::size_t memLimit = 0;
  std::array<unsigned char, crypto_pwhash_SALTBYTES> salt{};
  std::vector<unsigned char> hash;

  static std::optional<StoredHash> read(const std::string& text) {
    // At most 10 digits per number keeps std::stoull from overflowing. p is fixed at 1 because
    // crypto_pwhash takes no parallelism argument.
    static const std::regex shape(R"(^\$argon2id\$v=19\$m=([0-9]{1,10}),t=([0-9]{1,10}),p=1\$([A-Za-z0-9+/]+)\$([A-Za-z0-9+/]+)$)");
    std::smatch found;
    if (text.size() >= crypto_pwhash_STRBYTES || !std::regex_match(text, found, shape)) return std::nullopt;
    StoredHash parts;
    const unsigned long long kib = std::stoull(found[1].str());
    parts.opsLimit = std::stoull(found[2].str());
    // Compared in KiB, before the multiplication, so kib * 1024 cannot pass the limit or wrap.
    // m=65536 gives 67108864 bytes.
    if (kib > crypto_pwhash_MEMLIMIT_MAX / 1024 || parts.opsLimit < crypto_pwhash_OPSLIMIT_MIN ||
        parts.opsLimit > crypto_pwhash_OPSLIMIT_MAX)
      return std::nullopt;
    parts.memLimit = static_cast<std::size_t>(kib * 1024);
    if (parts.memLimit < crypto_pwhash_MEMLIMIT_MIN) return std::nullopt;
    // The salt must fill its array exactly: a shorter one gives a smaller count, a longer one
    // makes decode return 0.
    if (decode(found[3].str(), parts.salt.data(), parts.salt.size()) != parts.salt.size()) return std::nullopt;
    // Large enough for whatever passed the length test above, as base64 shrinks when decoded; cut
    // to the real length below.
    parts.hash.resize(crypto_pwhash_STRBYTES);
    const std::size_t length = decode(found[4].str(), parts.hash.data(), parts.hash.size());
    // Also catches the 0 that decode returns on failure.
    if (length < crypto_pwhash_BYTES_MIN) return std::nullopt;
    parts.hash.resize(length);
    return parts;
  }

 private:
  // The bytes written, 0 when the text is no unpadded base64 that fits.
  static std::size_t decode(const std::string& text, unsigned char* out, std::size_t size) {
    std::size_t length = 0;
    // With no end pointer given, libsodium fails if any character is left unread, so a partly
    // valid text is refused.
    if (sodium_base642bin(out, size, text.c_str(), text.size(), nullptr, &length, nullptr,
                          sodium_base64_VARIANT_ORIGINAL_NO_PADDING) != 0)
      return 0;
    return length;
  }
};

}  // namespace

WalletPinHash::Cost WalletPinHash::moderate() { return {crypto_pwhash_OPSLIMIT_MODERATE, crypto_pwhash_MEMLIMIT_MODERATE}; }

WalletPinHash::Cost WalletPinHash::minimal() { return {crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN}; }

bool WalletPinHash::isValidPin(const QString& pin) {
  return pin.size() >= 4 && pin.size() <= 6 &&
         std::all_of(pin.begin(), pin.end(), [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

std::optional<std::string> WalletPinHash::hash(const QString& pin, Cost cost) {
  if (!isValidPin(pin) || !sodiumReady()) return std::nullopt;
  const QByteArray digits = pin.toLatin1();
  char out[crypto_pwhash_STRBYTES];
  // libsodium draws a fresh random salt here, so hashing the same PIN twice gives different texts;
  // compare through check, not by string equality.
  if (crypto_pwhash_str_alg(out, digits.constData(), static_cast<unsigned long long>(digits.size()), cost.opsLimit,
                            cost.memLimit, crypto_pwhash_ALG_ARGON2ID13) != 0)
    return std::nullopt;
  return std::string(out);
}

WalletPinHash::Verdict WalletPinHash::check(const std::string& stored, const QString& pin) {
  // Decided before the stored text is read, so an invalid PIN is a mismatch even when that text is
  // unreadable.
  if (!isValidPin(pin)) return Verdict::mismatch;
  // libsodium's own check answers -1 both for another PIN and for a check that could not run
  // (its memory refused), so the stored text is read here and the hash derived again: only a
  // derivation that ran can tell a wrong PIN.
  const std::optional<StoredHash> parts = StoredHash::read(stored);
  if (!parts || !sodiumReady()) return Verdict::unchecked;
  const QByteArray digits = pin.toLatin1();
  // The output length goes into Argon2 itself, so the derived hash must be exactly as long as the
  // stored one to match.
  std::vector<unsigned char> derived(parts->hash.size());
  // Cost and salt come from the stored text, so hashes made at one cost still check after new ones
  // are made at another.
  if (crypto_pwhash(derived.data(), derived.size(), digits.constData(), static_cast<unsigned long long>(digits.size()),
                    parts->salt.data(), parts->opsLimit, parts->memLimit, crypto_pwhash_ALG_ARGON2ID13) != 0)
    return Verdict::unchecked;
  const bool same = sodium_memcmp(derived.data(), parts->hash.data(), derived.size()) == 0;
  sodium_memzero(derived.data(), derived.size());
  return same ? Verdict::match : Verdict::mismatch;
}

}  // namespace brelmx
