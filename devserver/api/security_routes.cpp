/*
 * Serves the account-security endpoints: two-factor set-up, password change, sign-in history and
 * passkeys. Each handler first resolves the signed-in account, then works on the account store and
 * the in-memory security state, both reached through the context, which is captured by reference
 * and so must outlive the router. TOTP and passkeys are each added in two calls: the first leaves
 * a pending entry under the account id, and the second must present the matching value and removes
 * the entry. Refusals are thrown as HTTP errors.
 */
#include "api/routes.h"

#include "core/base64url.h"
#include "core/totp.h"

#include <sodium.h>

#include <algorithm>
#include <charconv>

namespace brelmvpn::devserver {

namespace {

// Collects bytes in `buffer` and emits a character for every five bits, high bits first, without
// padding. The byte 0xFF gives 31, "7", and leaves three bits; these are shifted left by two to
// make 28, "4", so the result is "74".
std::string base32(const unsigned char* bytes, std::size_t size) {
  static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ234567";
  std::string out;
  unsigned buffer = 0;
  int bits = 0;
  for (std::size_t i = 0; i < size; ++i) {
    // Old bits shifted out at the top do no harm: at most 4 left-over bits plus the 8 new ones are
    // still needed, and the mask by 31 drops the rest.
    buffer = (buffer << 8) | bytes[i];
    bits += 8;
    while (bits >= 5) {
      out += kAlphabet[(buffer >> (bits - 5)) & 31];
      bits -= 5;
    }
  }
  if (bits > 0) out += kAlphabet[(buffer << (5 - bits)) & 31];
  return out;
}

std::string newTotpSecret() {
  // 20 bytes are 160 bits, which makes exactly 32 base32 characters with no bits left over.
  unsigned char bytes[20];
  randombytes_buf(bytes, sizeof bytes);
  return base32(bytes, sizeof bytes);
}

// A secret that does not decode gives false, just like a wrong code, so callers have one failure
// to handle.
bool codeMatches(const ApiContext& ctx, const std::string& base32Secret, const std::string& code) {
  const auto secret = Totp::decodeBase32(base32Secret);
  return secret && Totp::verify(*secret, code, ctx.now());
}

// The stored passkey has no record of use or platform, so last_used_at is always null and the
// platform is fixed.
Json passkeyJson(const SecurityState::Passkey& passkey) {
  return Json{{"id", passkey.id},
              {"name", passkey.name},
              {"credential_id", passkey.credentialId},
              {"created_at", passkey.createdAt},
              {"last_used_at", nullptr},
              {"platform", "linux"}};
}

// Never returns end(): an unknown id throws the 404, so callers can use the iterator at once. They
// pass the signed-in account's own list, so another account's passkey id is not found either.
std::vector<SecurityState::Passkey>::iterator findPasskey(std::vector<SecurityState::Passkey>& list,
                                                         const std::string& id) {
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.id == id; });
  if (it == list.end()) throw HttpError(404, "Passkey not found", "not_found");
  return it;
}

std::string recoveryCode() { return randomToken(6).substr(0, 8); }

// A query number; anything but digits gives `fallback`.
std::size_t queryCount(const std::string& text, std::size_t fallback) {
  std::size_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The end check refuses "12a", where parsing stops after 12. Empty text, a minus sign and a
  // number too large for size_t also give the fallback.
  return error == std::errc() && end == text.data() + text.size() ? value : fallback;
}

}  // namespace

void registerSecurityRoutes(Router& router, ApiContext& ctx) {
  router.add("GET", "/api/v1/security/status", [&ctx](const RouteRequest& req) {
    const auto userId = ctx.requireUserId(req);
    const auto account = ctx.accounts.findById(userId);
    Json passkeys = Json::array();
    // Indexing the map creates an empty list for an account that has no passkeys yet.
    for (const auto& passkey : ctx.security.passkeys[userId]) passkeys.push_back(passkeyJson(passkey));
    const Json user = ctx.accounts.userJson(userId);
    return jsonResponse(200, Json{{"data",
                                   {{"email_verified", user.value("email_verified", false)},
                                    {"totp_enabled", account && !account->totpSecret.empty()},
                                    {"passkeys_count", passkeys.size()},
                                    {"passkeys", passkeys}}}});
  });

  router.add("POST", "/api/v1/security/totp/setup", [&ctx](const RouteRequest& req) {
    const auto userId = ctx.requireUserId(req);
    const auto account = ctx.accounts.findById(userId);
    const std::string secret = newTotpSecret();
    // The account itself stays unchanged until the enable call proves a code. Calling set-up again
    // replaces the pending secret, so only the latest one can be enabled.
    ctx.security.pendingTotpSecrets[userId] = secret;
    const std::string uri = "otpauth://totp/BrelmVPN:" + account->email + "?secret=" + secret + "&issuer=BrelmVPN";
    return jsonResponse(200, Json{{"data", {{"secret", secret}, {"otpauth_url", uri}, {"qr_code_url", uri}}}});
  });

  router.add("POST", "/api/v1/security/totp/enable", [&ctx](const RouteRequest& req) {
    const auto userId = ctx.requireUserId(req);
    const Json body = parseJsonObject(req.raw);
    const std::string code = requireText(body, "code");
    const std::string secret = requireText(body, "secret");
    const auto pending = ctx.security.pendingTotpSecrets.find(userId);
    // The secret sent back must be the one issued to this account, so a client cannot enable one
    // of its own choosing.
    if (pending == ctx.security.pendingTotpSecrets.end() || pending->second != secret) {
      throw HttpError(400, "No TOTP set-up under way for this secret", "totp_not_set_up");
    }
    // Thrown before the pending entry is erased, so after a mistyped code the client can try again
    // with the same secret.
    if (!codeMatches(ctx, secret, code)) throw HttpError(400, "Invalid code", "invalid_totp_code");
    ctx.accounts.setTotpSecret(userId, secret);
    ctx.security.pendingTotpSecrets.erase(pending);
    Json codes = Json::array();
    for (int i = 0; i < 8; ++i) codes.push_back(recoveryCode());
    return jsonResponse(200, Json{{"data", {{"recovery_codes", codes}}}});
  });

  router.add("POST", "/api/v1/security/totp/disable", [&ctx](const RouteRequest& req) {
    const auto userId = ctx.requireUserId(req);
    const Json body = parseJsonObject(req.raw);
    const auto account = ctx.accounts.findById(userId);
    // An empty stored secret means two-factor is off, as in the status reply; it is ruled out here
    // before a code is checked against it.
    if (account->totpSecret.empty()) throw HttpError(400, "Two-factor authentication is not enabled", "totp_off");
    if (!codeMatches(ctx, account->totpSecret, requireText(body, "code"))) {
      throw HttpError(400, "Invalid code", "invalid_totp_code");
    }
    ctx.accounts.setTotpSecret(userId, "");
    return jsonResponse(200, Json{{"detail", "Two-factor authentication disabled"}});
  });

  router.add("POST", "/api/v1/auth/change-password", [&ctx](const RouteRequest& req) {
    const auto userId = ctx.requireUserId(req);
    const Json body = parseJsonObject(req.raw);
    const std::string current = requireText(body, "old_password");
    const std::string next = requireText(body, "new_password");
    const auto account = ctx.accounts.findById(userId);
    // Checked before the new password's length, so a wrong current password is reported first when
    // both are bad.
    if (!AccountStore::checkPassword(account->passwordHash, current)) {
      throw HttpError(400, "Current password is incorrect", "invalid_password");
    }
    if (next.size() < 8) throw validationError("password must be at least 8 characters");
    ctx.accounts.setPassword(userId, AccountStore::hashPassword(next));
    // Recorded only once the password has been set; refused attempts leave no event in the
    // history.
    ctx.security.recordEvent(userId, Json{{"event_type", "PASSWORD_CHANGE"},
                                          {"auth_method", "PASSWORD"},
                                          {"success", true},
                                          {"created_at", ctx.nowIso()}});
    return jsonResponse(200, Json{{"detail", "Password changed"}});
  });

  router.add("GET", "/api/v1/users/me/login-history", [&ctx](const RouteRequest& req) {
    const auto userId = ctx.requireUserId(req);
    const auto& events = ctx.security.events(userId);
    // A missing or malformed limit means 50, and larger ones are cut to 100: "500" gives 100.
    const std::size_t limit = std::min<std::size_t>(100, queryCount(req.queryParam("limit"), 50));
    const std::size_t offset = queryCount(req.queryParam("offset"), 0);
    Json items = Json::array();
    // Events are stored newest first, so offset 0 starts at the latest. With 120 events, limit 50
    // and offset 100 return 20 items and a total of 120; an offset past the end returns no items.
    for (std::size_t i = offset; i < events.size() && items.size() < limit; ++i) {
      items.push_back(events[i]);
    }
    return jsonResponse(200, Json{{"data", {{"items", items}, {"total", events.size()}}}});
  });

  router.add("POST", "/api/v1/security/passkeys/register/begin", [&ctx](const RouteRequest& req) {
    const auto userId = ctx.requireUserId(req);
    const auto account = ctx.accounts.findById(userId);
    const std::string sessionId = randomToken(16);
    // One registration per account: beginning again makes the earlier session id invalid.
    ctx.security.passkeyRegistrations[userId] = sessionId;
    const Json options{{"challenge", randomToken(32)},
                       {"rp", {{"id", "brelmvpn.com"}, {"name", "BrelmVPN"}}},
                       {"user", {{"id", std::to_string(userId)}, {"name", account->email}}},
                       {"pubKeyCredParams", Json::array({{{"type", "public-key"}, {"alg", -7}}})}};
    return jsonResponse(200, Json{{"data", {{"session_id", sessionId}, {"options", options}}}});
  });

  router.add("POST", "/api/v1/security/passkeys/register/finish", [&ctx](const RouteRequest& req) {
    const auto userId = ctx.requireUserId(req);
    const Json body = parseJsonObject(req.raw);
    const auto pending = ctx.security.passkeyRegistrations.find(userId);
    if (pending == ctx.security.passkeyRegistrations.end() || pending->second != requireText(body, "session_id")) {
      throw HttpError(400, "Unknown registration session", "invalid_session");
    }
    const auto response = body.find("response");
    // Checked while the registration is still pending, so a malformed response does not use up the
    // session.
    if (response == body.end() || !response->is_object()) throw validationError("response must be an object");
    // The session id works once; finishing again with it gets the 400 above.
    ctx.security.passkeyRegistrations.erase(pending);
    // The id counter is shared by all accounts, so ids do not repeat while the process runs.
    SecurityState::Passkey passkey{std::to_string(ctx.security.nextPasskeyId++), requireText(body, "name"),
                                   optionalText(*response, "id"), ctx.nowIso()};
    ctx.security.passkeys[userId].push_back(passkey);
    return jsonResponse(200, Json{{"data", passkeyJson(passkey)}});
  });

  router.add("PUT", "/api/v1/security/passkeys/{id}", [&ctx](const RouteRequest& req) {
    const auto userId = ctx.requireUserId(req);
    const Json body = parseJsonObject(req.raw);
    auto& list = ctx.security.passkeys[userId];
    // The iterator points into the stored list, so the assignment renames the passkey in place.
    findPasskey(list, req.params.at("id"))->name = requireText(body, "name");
    return jsonResponse(200, Json{{"detail", "Passkey renamed"}});
  });

  router.add("DELETE", "/api/v1/security/passkeys/{id}", [&ctx](const RouteRequest& req) {
    const auto userId = ctx.requireUserId(req);
    auto& list = ctx.security.passkeys[userId];
    // An unknown id throws before erase is reached, so deleting the same passkey twice gives 404
    // the second time.
    list.erase(findPasskey(list, req.params.at("id")));
    return emptyResponse(204);
  });
}

}  // namespace brelmvpn::devserver
