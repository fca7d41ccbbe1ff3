#include "features/wallet/security/wallet_pin_hash.h"

#include <sodium.h>

#include <algorithm>

namespace brelmx {

namespace {

bool sodiumReady() {
  static const bool ready = sodium_init() >= 0;
  return ready;
}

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
  if (crypto_pwhash_str_alg(out, digits.constData(), static_cast<unsigned long long>(digits.size()), cost.opsLimit,
                            cost.memLimit, crypto_pwhash_ALG_ARGON2ID13) != 0)
    return std::nullopt;
  return std::string(out);
}

bool WalletPinHash::verify(const std::string& stored, const QString& pin) {
  if (!isValidPin(pin) || !sodiumReady() || stored.rfind("$argon2id$", 0) != 0 || stored.size() >= crypto_pwhash_STRBYTES)
    return false;
  const QByteArray digits = pin.toLatin1();
  return crypto_pwhash_str_verify(stored.c_str(), digits.constData(), static_cast<unsigned long long>(digits.size())) == 0;
}

}  // namespace brelmx
