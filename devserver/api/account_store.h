#pragma once

#include "core/database.h"
#include "core/json_reply.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace brelmvpn::devserver {

// Accounts, devices, refresh tokens and one-time codes in SQLite. Tokens and codes are
// kept only as SHA-256 hashes; passwords only as Argon2id hashes.
class AccountStore {
 public:
  struct Account {
    std::int64_t id = 0;
    std::string email;
    std::string passwordHash;  // empty: no password sign-in
    std::string totpSecret;    // base32; empty: no second factor
    bool active = true;
    std::int64_t maxDevices = 1;
  };

  AccountStore(Database& db, std::function<std::int64_t()> now);

  void migrate();
  // The state file, for the areas that keep tables of their own beside the accounts.
  Database& database() { return m_db; }
  std::string signingKey();  // created on first use, then kept

  static std::string normaliseEmail(const std::string& email);
  static std::string hashPassword(const std::string& password);
  static bool checkPassword(const std::string& hash, const std::string& password);

  std::optional<Account> findByEmail(const std::string& email);
  std::optional<Account> findById(std::int64_t id);
  std::int64_t create(const std::string& email, const std::string& passwordHash, const std::string& displayName);
  void seedDemo(const std::string& email, const std::string& password, const std::string& totpSecret,
                const std::string& displayName = "Demo User");
  void setPassword(std::int64_t userId, const std::string& passwordHash);
  // Base32; empty turns the second factor off.
  void setTotpSecret(std::int64_t userId, const std::string& secret);
  void touchLogin(std::int64_t userId);
  Json userJson(std::int64_t userId);
  // Applies the known profile fields of `changes`; a field of the wrong type is a 422.
  void updateProfile(std::int64_t userId, const Json& changes);

  std::string issueRefreshToken(std::int64_t userId);
  // Revokes the token and returns its owner; nothing for an unknown, revoked or expired token.
  std::optional<std::int64_t> consumeRefreshToken(const std::string& token);
  void revokeRefreshToken(std::int64_t userId, const std::string& token);
  void revokeAllRefreshTokens(std::int64_t userId);

  // False when the same code is already live (then nothing is stored).
  bool storeOneTimeCode(const std::string& kind, const std::string& email, const std::string& code,
                        std::int64_t ttlSeconds);
  // Marks the code used and returns its e-mail; nothing when unknown, used or expired.
  std::optional<std::string> consumeOneTimeCode(const std::string& kind, const std::string& code);

  // 422 for device facts of the wrong shape: an identifier of other than letters, digits and
  // "-_.:" or over 128 characters, an overlong or unprintable platform, push token, name or
  // version, metadata that is no object or over 8 KiB.
  static void checkDeviceFacts(const Json& body);
  // Checks the facts, then records the device or refreshes it; 403 once the plan's device
  // limit is reached.
  Json upsertDevice(std::int64_t userId, const Json& body);
  Json listDevices(std::int64_t userId);
  bool deleteDevice(std::int64_t userId, const std::string& id);
  // The account with its devices and sessions; 404 when it is already gone.
  void deleteAccount(std::int64_t userId);

 private:
  std::string nowIso() const;
  Json deviceJson(const Database::Row& row) const;

  Database& m_db;
  std::function<std::int64_t()> m_now;
};

// A text column as JSON: null for SQL NULL, the text otherwise.
Json textOrNull(const Database::Value& v);

}  // namespace brelmvpn::devserver
