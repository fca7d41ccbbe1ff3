/*
 * Keeps accounts and the records that hang on them in one SQLite database, through statements with
 * bound values. migrate() has to run before the other methods, since it creates the tables they
 * use. Time comes from the injected clock in whole seconds: token and code expiries stay integers
 * that SQL can compare, while creation and last-seen times become ISO text through nowIso().
 * E-mail addresses go through normaliseEmail() both when stored and when looked up, so the two
 * sides match. Refresh tokens and one-time codes are looked up by hash, and a single UPDATE both
 * tests and spends the row.
 */
#include "api/account_store.h"

#include "core/base64url.h"
#include "core/random_uuid.h"

#include <sodium.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <utility>

namespace brelmvpn::devserver {

namespace {
// The UNIQUE columns carry rules the code relies on: one account per e-mail, and one row per user
// and device_id. One-time codes are keyed by kind and hash together, so the same digits may be
// live for two kinds at once. create() does not name most plan columns, so a new account gets the
// defaults here, such as 5 devices.
constexpr std::string_view kSchemaV1 = R"sql(
CREATE TABLE meta (key TEXT PRIMARY KEY, value TEXT NOT NULL);
CREATE TABLE users (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  uuid TEXT NOT NULL UNIQUE,
  email TEXT NOT NULL UNIQUE,
  password_hash TEXT,
  username TEXT,
  display_name TEXT,
  first_name TEXT,
  last_name TEXT,
  phone TEXT,
  country TEXT,
  locale TEXT,
  language TEXT,
  role TEXT NOT NULL DEFAULT 'user',
  active INTEGER NOT NULL DEFAULT 1,
  email_verified INTEGER NOT NULL DEFAULT 0,
  totp_secret TEXT,
  plan_group_id INTEGER NOT NULL DEFAULT 1,
  plan_group_name TEXT NOT NULL DEFAULT 'free_plan',
  plan_max_devices INTEGER NOT NULL DEFAULT 5,
  plan_expires_at TEXT,
  plan_status TEXT NOT NULL DEFAULT 'ACTIVE',
  plan_duration INTEGER,
  plan_created_at TEXT NOT NULL,
  created_at TEXT NOT NULL,
  updated_at TEXT NOT NULL,
  last_login_at TEXT
);
CREATE TABLE refresh_tokens (
  token_hash TEXT PRIMARY KEY,
  user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,
  expires_at INTEGER NOT NULL,
  revoked INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE one_time_codes (
  code_hash TEXT NOT NULL,
  kind TEXT NOT NULL,
  email TEXT NOT NULL,
  expires_at INTEGER NOT NULL,
  used INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY (kind, code_hash)
);
CREATE TABLE devices (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,
  device_id TEXT NOT NULL,
  platform TEXT,
  device_name TEXT,
  fcm_token TEXT,
  app_version TEXT,
  created_at TEXT NOT NULL,
  last_seen_at TEXT NOT NULL,
  UNIQUE (user_id, device_id)
);
)sql";
// What the client says of itself at sign-in, kept beside the device.
constexpr std::string_view kSchemaV2 = R"sql(
ALTER TABLE devices ADD COLUMN client_metadata TEXT;
)sql";

// The profile's postal address and Telegram name.
constexpr std::string_view kSchemaV3 = R"sql(
ALTER TABLE users ADD COLUMN address TEXT;
ALTER TABLE users ADD COLUMN city TEXT;
ALTER TABLE users ADD COLUMN state TEXT;
ALTER TABLE users ADD COLUMN postal_code TEXT;
ALTER TABLE users ADD COLUMN telegram_username TEXT;
)sql";

// Thirty days in seconds, 2592000, added to the clock when a refresh token is issued.
constexpr std::int64_t kRefreshTtl = 30 * 24 * 3600;

}  // namespace

Json textOrNull(const Database::Value& v) {
  if (Database::isNull(v)) return nullptr;
  return Database::text(v);
}

// The database is held by reference and has to outlive the store. The clock is passed in, so
// expiry follows whatever time source the owner supplies.
AccountStore::AccountStore(Database& db, std::function<std::int64_t()> now) : m_db(db), m_now(std::move(now)) {}

// The order matters: the second and third scripts alter tables that the first one creates.
void AccountStore::migrate() { m_db.migrate({kSchemaV1, kSchemaV2, kSchemaV3}); }

std::string AccountStore::nowIso() const {
  return isoTime(std::chrono::system_clock::time_point(std::chrono::seconds(m_now())));
}

// Reads the key from the meta table, or makes and stores one when there is none. The raw bytes are
// kept as base64url because the value column is text.
std::string AccountStore::signingKey() {
  const auto rows = m_db.query("SELECT value FROM meta WHERE key = ?", {std::string("jwt_signing_key")});
  if (!rows.empty()) {
    // A stored value that does not decode, or decodes to fewer than 32 bytes, is passed over and a
    // new key is made below. Anything signed with an earlier key then no longer matches.
    if (auto key = base64UrlDecode(Database::text(rows[0][0])); key && key->size() >= 32) return *key;
  }
  std::string key(32, '\0');
  randombytes_buf(key.data(), key.size());
  // REPLACE rather than a plain INSERT, because an unusable row under the same primary key may
  // still be there.
  m_db.execute("INSERT OR REPLACE INTO meta (key, value) VALUES (?, ?)",
               {std::string("jwt_signing_key"), base64UrlEncode(key)});
  return key;
}

// Trims white space at both ends and lowers the case; inner characters stay, so "  Ab C " becomes
// "ab c". Stored addresses have this form, so a lookup that skipped this step could miss an
// existing account.
std::string AccountStore::normaliseEmail(const std::string& email) {
  auto begin = std::find_if_not(email.begin(), email.end(), [](unsigned char c) { return std::isspace(c); });
  auto end = std::find_if_not(email.rbegin(), email.rend(), [](unsigned char c) { return std::isspace(c); }).base();
  // For text that is empty or all white space the forward search stops at the end and the backward
  // one at the start. The comparison catches that and gives an empty string instead of building
  // one from a reversed range.
  std::string out = begin < end ? std::string(begin, end) : std::string();
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

// The result is a text that carries its own salt and cost settings, so no further column is needed
// to check it later. Hashing the same password twice gives two different texts; compare through
// checkPassword(), never with ==.
std::string AccountStore::hashPassword(const std::string& password) {
  char out[crypto_pwhash_STRBYTES];
  if (crypto_pwhash_str(out, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                        crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0) {
    throw std::runtime_error("password hashing ran out of memory");
  }
  return out;
}

// The empty hash is tested first, so an account without a password refuses whatever is typed.
bool AccountStore::checkPassword(const std::string& hash, const std::string& password) {
  return !hash.empty() && crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

// The result is built by position, so the SELECT list and the Account fields must change together.
// Inactive accounts are returned as well; acting on the active flag is left to the caller.
std::optional<AccountStore::Account> AccountStore::findById(std::int64_t id) {
  const auto rows = m_db.query(
      "SELECT id, email, password_hash, totp_secret, active, plan_max_devices FROM users WHERE id = ?", {id});
  if (rows.empty()) return std::nullopt;
  const auto& r = rows[0];
  return Account{Database::integer(r[0]), Database::text(r[1]), Database::text(r[2]), Database::text(r[3]),
                 Database::integer(r[4]) != 0, Database::integer(r[5])};
}

// Finds the id, then lets findById() build the Account, so the column mapping stays in one place.
std::optional<AccountStore::Account> AccountStore::findByEmail(const std::string& email) {
  const auto rows = m_db.query("SELECT id FROM users WHERE email = ?", {normaliseEmail(email)});
  if (rows.empty()) return std::nullopt;
  return findById(Database::integer(rows[0][0]));
}

// Takes a finished hash, not a password; an empty one is stored as NULL, which means no password
// sign-in. The new account counts as e-mail verified from the start. A second account for the same
// normalised address is refused by the UNIQUE column, so callers look it up first, as seedDemo()
// does.
std::int64_t AccountStore::create(const std::string& email, const std::string& passwordHash,
                                  const std::string& displayName) {
  // Read once, so the three timestamps of the new row are identical.
  const std::string now = nowIso();
  const std::string normalised = normaliseEmail(email);
  // The username is the part before the "@". Without an "@", find() gives npos and the whole text
  // is taken.
  const std::string username = normalised.substr(0, normalised.find('@'));
  m_db.execute(
      "INSERT INTO users (uuid, email, password_hash, username, display_name, email_verified, plan_created_at, "
      "created_at, updated_at) VALUES (?, ?, ?, ?, ?, 1, ?, ?, ?)",
      {randomUuid(), normalised, passwordHash.empty() ? Database::Value(nullptr) : Database::Value(passwordHash), username,
       displayName.empty() ? Database::Value(nullptr) : Database::Value(displayName), now, now, now});
  return m_db.lastInsertId();
}

// Can be run again on an existing database: an account that is already there keeps its id and
// display name, while its password and second factor are brought back to the given values.
void AccountStore::seedDemo(const std::string& email, const std::string& password, const std::string& totpSecret,
                            const std::string& displayName) {
  auto account = findByEmail(email);
  const std::int64_t id = account ? account->id : create(email, hashPassword(password), displayName);
  // Rehashing is slow and gives a new text each time, so the stored hash is replaced only when the
  // password no longer matches it.
  if (account && !checkPassword(account->passwordHash, password)) setPassword(id, hashPassword(password));
  m_db.execute("UPDATE users SET totp_secret = ? WHERE id = ?",
               {totpSecret.empty() ? Database::Value(nullptr) : Database::Value(totpSecret), id});
}

// Expects the output of hashPassword(). Refresh tokens are not touched here; ending the sessions
// is the separate call revokeAllRefreshTokens().
void AccountStore::setPassword(std::int64_t userId, const std::string& passwordHash) {
  m_db.execute("UPDATE users SET password_hash = ?, updated_at = ? WHERE id = ?", {passwordHash, nowIso(), userId});
}

void AccountStore::setTotpSecret(std::int64_t userId, const std::string& secret) {
  m_db.execute("UPDATE users SET totp_secret = ? WHERE id = ?",
               {secret.empty() ? Database::Value(nullptr) : Database::Value(secret), userId});
}

// Leaves updated_at alone, so a sign-in does not look like a change to the account.
void AccountStore::touchLogin(std::int64_t userId) {
  m_db.execute("UPDATE users SET last_login_at = ? WHERE id = ?", {nowIso(), userId});
}

// Columns are read by position. The later address columns stand at the end of the SELECT, as 24 to
// 28, which leaves the earlier indexes valid; add new ones there too. The password hash and the
// second-factor secret are not selected, so they cannot reach the reply.
Json AccountStore::userJson(std::int64_t userId) {
  const auto rows = m_db.query(
      "SELECT id, uuid, email, username, display_name, first_name, last_name, phone, country, locale, language, "
      "role, active, email_verified, plan_group_id, plan_group_name, plan_max_devices, plan_expires_at, plan_status, "
      "plan_duration, plan_created_at, created_at, updated_at, last_login_at, address, city, state, postal_code, "
      "telegram_username FROM users WHERE id = ?",
      {userId});
  if (rows.empty()) throw HttpError(404, "User not found", "not_found");
  const auto& r = rows[0];
  Json profile{{"first_name", textOrNull(r[5])}, {"last_name", textOrNull(r[6])}, {"phone", textOrNull(r[7])},
               {"country", textOrNull(r[8])},    {"locale", textOrNull(r[9])},     {"language", textOrNull(r[10])},
               {"address", textOrNull(r[24])},   {"city", textOrNull(r[25])},      {"state", textOrNull(r[26])},
               {"postal_code", textOrNull(r[27])}, {"telegram_username", textOrNull(r[28])}};
  // The expiry and the duration may be NULL and become JSON null; the other plan columns are NOT
  // NULL and are read directly.
  Json subscription{{"group_id", Database::integer(r[14])},
                    {"group_name", Database::text(r[15])},
                    {"max_devices", Database::integer(r[16])},
                    {"expires_at", textOrNull(r[17])},
                    {"status", Database::text(r[18])},
                    {"duration", Database::isNull(r[19]) ? Json(nullptr) : Json(Database::integer(r[19]))},
                    {"created_at", Database::text(r[20])}};
  return Json{{"id", Database::integer(r[0])},
              {"uuid", Database::text(r[1])},
              {"email", Database::text(r[2])},
              {"username", textOrNull(r[3])},
              {"display_name", textOrNull(r[4])},
              {"profile", profile},
              {"role", Database::text(r[11])},
              {"active", Database::integer(r[12]) != 0},
              {"email_verified", Database::integer(r[13]) != 0},
              {"subscription", subscription},
              {"created_at", Database::text(r[21])},
              {"updated_at", Database::text(r[22])},
              {"last_login_at", textOrNull(r[23])}};
}

// Works in two passes: the first checks the fields and collects the updates, the second writes
// them. A wrong type in the last field therefore throws before anything has been stored. Fields
// that are absent keep their value, and unknown ones are ignored.
void AccountStore::updateProfile(std::int64_t userId, const Json& changes) {
  // Column names come from this fixed list only; values are bound.
  static constexpr const char* kFields[] = {"username", "display_name", "first_name", "last_name",  "phone",
                                            "country",  "locale",       "language",   "address",    "city",
                                            "state",    "postal_code",  "telegram_username"};
  // Matched to kFields by index: entry 4 is "phone" in both. A field added to one list must be
  // added to the other at the same place, or a value lands in the wrong column.
  static constexpr const char* kUpdates[] = {
      "UPDATE users SET username = ? WHERE id = ?",    "UPDATE users SET display_name = ? WHERE id = ?",
      "UPDATE users SET first_name = ? WHERE id = ?",  "UPDATE users SET last_name = ? WHERE id = ?",
      "UPDATE users SET phone = ? WHERE id = ?",       "UPDATE users SET country = ? WHERE id = ?",
      "UPDATE users SET locale = ? WHERE id = ?",      "UPDATE users SET language = ? WHERE id = ?",
      "UPDATE users SET address = ? WHERE id = ?",     "UPDATE users SET city = ? WHERE id = ?",
      "UPDATE users SET state = ? WHERE id = ?",       "UPDATE users SET postal_code = ? WHERE id = ?",
      "UPDATE users SET telegram_username = ? WHERE id = ?"};
  // Stays null when "profile" is missing or JSON null, and the loop below then skips that source.
  const Json* profile = nullptr;
  if (auto it = changes.find("profile"); it != changes.end() && !it->is_null()) {
    if (!it->is_object()) throw validationError("field 'profile' must be an object");
    profile = &*it;
  }
  std::vector<std::pair<std::size_t, Database::Value>> updates;
  for (std::size_t i = 0; i < std::size(kFields); ++i) {
    // A field may stand at the top level or inside "profile". If it is in both, both updates are
    // queued and the one from "profile" runs last, so it wins.
    for (const Json* source : {&changes, profile}) {
      if (!source) continue;
      const auto it = source->find(kFields[i]);
      if (it == source->end()) continue;
      if (!it->is_null() && !it->is_string()) {
        throw validationError(std::string("field '") + kFields[i] + "' must be text or null");
      }
      // "" and null both clear the field, so the account reads back as null either way.
      const bool clears = it->is_null() || it->get_ref<const std::string&>().empty();
      updates.emplace_back(i, clears ? Database::Value(nullptr) : Database::Value(it->get<std::string>()));
    }
  }
  for (const auto& [index, value] : updates) m_db.execute(kUpdates[index], {value, userId});
  m_db.execute("UPDATE users SET updated_at = ? WHERE id = ?", {nowIso(), userId});
}

// The plain token leaves only through this return value. The table holds its hash, so a lost token
// cannot be read back and a new one has to be issued.
std::string AccountStore::issueRefreshToken(std::int64_t userId) {
  const std::string token = randomToken(32);
  m_db.execute("INSERT INTO refresh_tokens (token_hash, user_id, expires_at) VALUES (?, ?, ?)",
               {sha256Hex(token), userId, m_now() + kRefreshTtl});
  return token;
}

// Test and revocation are one statement, so of two requests bringing the same token just one gets
// a row back. A token whose expiry equals the current second is already refused.
std::optional<std::int64_t> AccountStore::consumeRefreshToken(const std::string& token) {
  const auto rows = m_db.query(
      "UPDATE refresh_tokens SET revoked = 1 WHERE token_hash = ? AND revoked = 0 AND expires_at > ? "
      "RETURNING user_id",
      {sha256Hex(token), m_now()});
  if (rows.empty()) return std::nullopt;
  return Database::integer(rows[0][0]);
}

// The user id is part of the condition, so a token of another account stays as it is. An unknown
// token changes nothing and raises no error.
void AccountStore::revokeRefreshToken(std::int64_t userId, const std::string& token) {
  m_db.execute("UPDATE refresh_tokens SET revoked = 1 WHERE token_hash = ? AND user_id = ?", {sha256Hex(token), userId});
}

void AccountStore::revokeAllRefreshTokens(std::int64_t userId) {
  m_db.execute("UPDATE refresh_tokens SET revoked = 1 WHERE user_id = ?", {userId});
}

bool AccountStore::storeOneTimeCode(const std::string& kind, const std::string& email, const std::string& code,
                                    std::int64_t ttlSeconds) {
  const std::string hash = sha256Hex(code);
  // Clears a spent or expired row with the same kind and hash first; it would otherwise hold the
  // primary key and block the code from being given out again. With the clock at 1000 and a
  // lifetime of 600, the row expires at 1600: it can be consumed up to 1599 and removed here from
  // 1600 on.
  m_db.execute("DELETE FROM one_time_codes WHERE kind = ? AND code_hash = ? AND (used = 1 OR expires_at <= ?)",
               {kind, hash, m_now()});
  // A live code of another request is never overwritten; the caller draws a new one.
  return m_db.execute("INSERT OR IGNORE INTO one_time_codes (code_hash, kind, email, expires_at) VALUES (?, ?, ?, ?)",
                      {hash, kind, normaliseEmail(email), m_now() + ttlSeconds}) == 1;
}

// The kind is part of the match, so a code issued for one purpose does not work for another. The
// address returned is the normalised one stored with the code.
std::optional<std::string> AccountStore::consumeOneTimeCode(const std::string& kind, const std::string& code) {
  const auto rows = m_db.query(
      "UPDATE one_time_codes SET used = 1 WHERE kind = ? AND code_hash = ? AND used = 0 AND expires_at > ? "
      "RETURNING email",
      {kind, sha256Hex(code), m_now()});
  if (rows.empty()) return std::nullopt;
  return Database::text(rows[0][0]);
}

// Expects the column order used by the SELECTs in upsertDevice() and listDevices(); change the
// three together. The push token itself is left out and only its presence is told. The metadata
// parses because upsertDevice() stored it from dump().
Json AccountStore::deviceJson(const Database::Row& r) const {
  return Json{{"id", Database::integer(r[0])},   {"device_id", Database::text(r[1])},
              {"platform", textOrNull(r[2])},    {"device_name", textOrNull(r[3])},
              {"app_version", textOrNull(r[4])}, {"created_at", Database::text(r[5])},
              {"last_seen_at", Database::text(r[6])},  {"has_push_token", !Database::isNull(r[7])},
              {"client_metadata", Database::isNull(r[8]) ? Json() : Json::parse(Database::text(r[8]))}};
}

void AccountStore::checkDeviceFacts(const Json& body) {
  const auto text = [&body](const char* field) { return optionalText(body, field); };
  // Accepts the bytes 0x20 to 0x7e. Accented letters and other UTF-8 text lie above that range, so
  // a device name containing them is refused.
  const auto printable = [](const std::string& value) {
    return std::all_of(value.begin(), value.end(), [](unsigned char c) { return c >= 0x20 && c < 0x7f; });
  };
  const std::string deviceId = text("device_id");
  // An empty identifier passes this test, since all_of holds for empty text; upsertDevice() asks
  // for the field through requireText().
  const bool idShape = std::all_of(deviceId.begin(), deviceId.end(), [](unsigned char c) {
    return std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == ':';
  });
  if (deviceId.size() > 128 || !idShape) throw validationError("field 'device_id' is not a device identifier");
  const std::pair<const char*, std::size_t> kLimits[] = {
      {"platform", 64}, {"fcm_token", 4096}, {"device_name", 256}, {"app_version", 64}};
  for (const auto& [field, limit] : kLimits) {
    const std::string value = text(field);
    if (value.size() > limit || !printable(value)) {
      throw validationError(std::string("field '") + field + "' is too long or not printable");
    }
  }
  if (const auto metadata = body.find("client_metadata"); metadata != body.end() && !metadata->is_null()) {
    // The size is taken from the dumped text, the same form that is stored, so white space in the
    // request does not count.
    if (!metadata->is_object() || metadata->dump().size() > 8192) {
      throw validationError("field 'client_metadata' must be an object of at most 8 KiB");
    }
  }
}

Json AccountStore::upsertDevice(std::int64_t userId, const Json& body) {
  checkDeviceFacts(body);
  const std::string deviceId = requireText(body, "device_id");
  // Empty text becomes NULL. When a known device registers again, that clears its platform, name
  // and push token, while COALESCE in the UPDATE keeps the earlier app version.
  auto opt = [&](const char* field) {
    const std::string v = optionalText(body, field);
    return v.empty() ? Database::Value(nullptr) : Database::Value(v);
  };
  const auto metadata = body.find("client_metadata");
  const Database::Value clientMetadata =
      metadata != body.end() && metadata->is_object() ? Database::Value(metadata->dump()) : Database::Value(nullptr);
  const auto existing =
      m_db.query("SELECT id FROM devices WHERE user_id = ? AND device_id = ?", {userId, deviceId});
  const std::string now = nowIso();
  if (existing.empty()) {
    // The limit applies to new devices only; a known one can register again when the plan is full.
    // With a limit of 5, a count of 4 lets the fifth device in and a count of 5 is refused.
    const auto count = m_db.query("SELECT COUNT(*) FROM devices WHERE user_id = ?", {userId});
    const auto account = findById(userId);
    if (account && Database::integer(count[0][0]) >= account->maxDevices) {
      throw HttpError(403, "Device limit reached", "device_limit_reached");
    }
    m_db.execute(
        "INSERT INTO devices (user_id, device_id, platform, device_name, fcm_token, app_version, client_metadata, "
        "created_at, last_seen_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {userId, deviceId, opt("platform"), opt("device_name"), opt("fcm_token"), opt("app_version"), clientMetadata,
         now, now});
  } else {
    // A registration without metadata (the device call) keeps what the sign-in told.
    m_db.execute(
        "UPDATE devices SET platform = ?, device_name = ?, fcm_token = ?, app_version = COALESCE(?, app_version), "
        "client_metadata = COALESCE(?, client_metadata), last_seen_at = ? WHERE user_id = ? AND device_id = ?",
        {opt("platform"), opt("device_name"), opt("fcm_token"), opt("app_version"), clientMetadata, now, userId,
         deviceId});
  }
  // Reads the row back instead of building the reply from the request, so it shows the generated
  // id, the first creation time and the values COALESCE kept.
  const auto rows = m_db.query(
      "SELECT id, device_id, platform, device_name, app_version, created_at, last_seen_at, fcm_token, client_metadata "
      "FROM devices WHERE user_id = ? AND device_id = ?",
      {userId, deviceId});
  return deviceJson(rows.at(0));
}

// Sorted by row id, so devices come in the order they were first registered. An account without
// devices gives an empty array, not null.
Json AccountStore::listDevices(std::int64_t userId) {
  Json list = Json::array();
  for (const auto& row : m_db.query("SELECT id, device_id, platform, device_name, app_version, created_at, "
                                    "last_seen_at, fcm_token, client_metadata FROM devices WHERE user_id = ? ORDER BY id",
                                    {userId})) {
    list.push_back(deviceJson(row));
  }
  return list;
}

// Dependent rows go first and the user last. For an account that is already gone the first two
// statements match nothing, and the count of the third decides the 404.
void AccountStore::deleteAccount(std::int64_t userId) {
  m_db.execute("DELETE FROM devices WHERE user_id = ?", {userId});
  m_db.execute("DELETE FROM refresh_tokens WHERE user_id = ?", {userId});
  if (m_db.execute("DELETE FROM users WHERE id = ?", {userId}) == 0) throw HttpError(404, "User not found", "not_found");
}

// Accepts either the client's device_id or the row number written as text, which is why the id is
// cast before comparing. The user id limits the match to the account's own devices; false means
// nothing matched.
bool AccountStore::deleteDevice(std::int64_t userId, const std::string& id) {
  return m_db.execute("DELETE FROM devices WHERE user_id = ? AND (device_id = ? OR CAST(id AS TEXT) = ?)",
                      {userId, id, id}) > 0;
}

}  // namespace brelmvpn::devserver
