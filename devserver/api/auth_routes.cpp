/*
 * Serves password login, registration, token refresh, logout, magic codes and password reset.
 * Login, registration, refresh and magic-code verification all end in tokenAnswer, so clients get
 * the same envelope from each. Magic codes and reset tokens take two steps: a request stores a
 * one-time code under its kind and puts it in the outbox, and a second route consumes it to find
 * the address again. Failed logins and failed magic codes are counted in one shared limiter under
 * separate keys, and login also writes the account's sign-in history.
 */
#include "api/routes.h"

#include "core/base64url.h"
#include "core/totp.h"

#include <sodium.h>

namespace brelmvpn::devserver {

namespace {
constexpr std::int64_t kMagicCodeTtl = 15 * 60;
constexpr std::int64_t kResetTokenTtl = 60 * 60;
constexpr std::size_t kMinPasswordLength = 8;

// Draws evenly from 0 to 999999 and pads on the left, so 42 becomes "000042" and the code has six
// digits in every case.
std::string sixDigits() {
  const std::string digits = std::to_string(randombytes_uniform(1000000));
  return std::string(6 - digits.size(), '0') + digits;
}

void requireValidPassword(const std::string& password) {
  if (password.size() < kMinPasswordLength) {
    throw validationError("password must be at least 8 characters");
  }
}

// One entry of the account's sign-in history; an empty reason is a success.
void recordSignIn(ApiContext& ctx, std::int64_t userId, const Json& body, const char* method,
                  const std::string& failureReason) {
  Json event{{"event_type", failureReason.empty() ? "LOGIN_SUCCESS" : "LOGIN_FAILED"},
             {"auth_method", method},
             {"success", failureReason.empty()},
             {"created_at", ctx.nowIso()}};
  if (!failureReason.empty()) event["failure_reason"] = failureReason;
  // Blank or absent facts are left out of the event instead of being stored as empty text.
  for (const char* field : {"device_name", "platform", "device_id"}) {
    if (const std::string value = optionalText(body, field); !value.empty()) event[field] = value;
  }
  ctx.security.recordEvent(userId, std::move(event));
}

// Checks in a fixed order: attempt limit, password, account state, second factor. Only when all
// have passed is the failure count cleared, the success recorded and a token issued.
Response login(ApiContext& ctx, const RouteRequest& req) {
  const Json body = parseJsonObject(req.raw);
  const std::string email = AccountStore::normaliseEmail(requireText(body, "email"));
  const std::string password = requireText(body, "password");
  const std::string totpCode = optionalText(body, "totp_code");
  // Built from the normalised address, so different spellings of it share one count; the prefix
  // keeps it apart from the magic-code key.
  const std::string attemptKey = "login:" + email;
  ctx.checkAttempts(attemptKey);
  const auto account = ctx.accounts.findByEmail(email);
  // Same answer for an unknown address and a wrong password.
  if (!account || !AccountStore::checkPassword(account->passwordHash, password)) {
    // Counted for unknown addresses too, so the limit behaves the same for them; the history needs
    // an account id and is written only for a real account.
    ctx.signInFailures.fail(attemptKey, ctx.now());
    if (account) recordSignIn(ctx, account->id, body, "PASSWORD", "Invalid email or password");
    throw HttpError(401, "Invalid email or password", "invalid_credentials");
  }
  // Comes after the password check, so only someone who knows the password learns that the account
  // is disabled.
  if (!account->active) throw HttpError(403, "Account is disabled", "account_disabled");
  if (!account->totpSecret.empty()) {
    // Not a failure but a request for the second step: a 200 without tokens, after which the
    // client repeats the login with the code added. The failure count is neither raised nor
    // cleared.
    if (totpCode.empty()) {
      return jsonResponse(200, Json{{"requires_2fa", true},
                                    {"detail", "Two-factor authentication required"},
                                    {"code", "two_factor_required"}});
    }
    const auto secret = Totp::decodeBase32(account->totpSecret);
    // A stored secret that cannot be decoded is treated like a wrong code, so sign-in stays
    // closed.
    if (!secret || !Totp::verify(*secret, totpCode, ctx.now())) {
      ctx.signInFailures.fail(attemptKey, ctx.now());
      recordSignIn(ctx, account->id, body, "TOTP", "Invalid two-factor code");
      throw HttpError(401, "Invalid two-factor code", "invalid_totp_code");
    }
  }
  // Must wait until the second factor has passed. Cleared after the password alone, the count
  // would start over with each guess at the code and never reach its limit.
  ctx.signInFailures.succeed(attemptKey);
  recordSignIn(ctx, account->id, body, account->totpSecret.empty() ? "PASSWORD" : "TOTP", {});
  // Has to come before tokenAnswer, which writes the device id into the access token.
  const std::string deviceId = ctx.signInDevice(account->id, body);
  return jsonResponse(200, ctx.tokenAnswer(account->id, deviceId));
}
}  // namespace

// The handlers keep a reference to the context, so it must outlive the router.
void registerAuthRoutes(Router& router, ApiContext& ctx) {
  router.add("POST", "/api/v1/auth/login", [&ctx](const RouteRequest& req) { return login(ctx, req); });

  router.add("POST", "/api/v1/auth/register", [&ctx](const RouteRequest& req) {
    const Json body = parseJsonObject(req.raw);
    const std::string email = AccountStore::normaliseEmail(requireText(body, "email"));
    const std::string password = requireText(body, "password");
    if (email.find('@') == std::string::npos) throw validationError("not an e-mail address");
    requireValidPassword(password);
    if (ctx.accounts.findByEmail(email)) throw HttpError(409, "Email already registered", "email_taken");
    const auto id = ctx.accounts.create(email, AccountStore::hashPassword(password), optionalText(body, "display_name"));
    return jsonResponse(201, ctx.tokenAnswer(id));
  });

  router.add("POST", "/api/v1/auth/refresh", [&ctx](const RouteRequest& req) {
    const Json body = parseJsonObject(req.raw);
    const std::string token = optionalText(body, "refresh_token");
    const auto userId = token.empty() ? std::nullopt : ctx.accounts.consumeRefreshToken(token);
    const auto account = userId ? ctx.accounts.findById(*userId) : std::nullopt;
    // The account is looked up afresh, so one disabled since the token was issued gets the same
    // 401 as an unknown token.
    if (!account || !account->active) throw HttpError(401, "Invalid or expired refresh token", "invalid_refresh_token");
    return jsonResponse(200, ctx.tokenAnswer(account->id));
  });

  router.add("POST", "/api/v1/auth/logout", [&ctx](const RouteRequest& req) {
    const auto userId = ctx.requireUserId(req);
    const Json body = parseJsonObject(req.raw);
    // The refresh token is optional; without it the call still answers "Logged out" but revokes
    // nothing.
    if (const std::string token = optionalText(body, "refresh_token"); !token.empty()) {
      ctx.accounts.revokeRefreshToken(userId, token);
    }
    return jsonResponse(200, Json{{"detail", "Logged out"}});
  });

  router.add("POST", "/api/v1/auth/magic-link/request", [&ctx](const RouteRequest& req) {
    const Json body = parseJsonObject(req.raw);
    const std::string email = AccountStore::normaliseEmail(requireText(body, "email"));
    if (email.find('@') == std::string::npos) throw validationError("not an e-mail address");
    const auto allow = body.find("allow_registration");
    // Only a JSON true allows registration; the text "true" or the number 1 counts as no.
    const bool allowRegistration = allow != body.end() && allow->is_boolean() && allow->get<bool>();
    bool isNew = false;
    if (!ctx.accounts.findByEmail(email) && allowRegistration) {
      ctx.accounts.create(email, "", "");
      isNew = true;
    }
    // Looked up again so that an account created just above gets its code as well. An unknown
    // address without registration skips this block and still gets the "Magic link sent" answer.
    if (ctx.accounts.findByEmail(email)) {
      std::string code = sixDigits();
      // A code that cannot be stored is replaced and tried again: the first one and 20
      // replacements, so the 503 follows the 21st refusal. Verification finds the address from the
      // code alone, so a live code must not belong to two addresses.
      for (int attempt = 0; !ctx.accounts.storeOneTimeCode("magic_code", email, code, kMagicCodeTtl); ++attempt) {
        if (attempt == 20) throw HttpError(503, "Too many live codes, try again later", "service_unavailable");
        code = sixDigits();
      }
      ctx.outbox.add({"magic_code", email, code, ctx.nowIso()});
    }
    return jsonResponse(200, Json{{"detail", "Magic link sent"}, {"is_new_user", isNew}});
  });

  router.add("POST", "/api/v1/auth/magic-link/verify", [&ctx](const RouteRequest& req) {
    const Json body = parseJsonObject(req.raw);
    // The code carries no address, so guesses are counted across all of them.
    ctx.checkAttempts("magic-code");
    const auto email = ctx.accounts.consumeOneTimeCode("magic_code", requireText(body, "token"));
    const auto account = email ? ctx.accounts.findByEmail(*email) : std::nullopt;
    if (!account || !account->active) {
      // A later success does not clear this count, since that would also wipe the guesses made at
      // other addresses' codes.
      ctx.signInFailures.fail("magic-code", ctx.now());
      throw HttpError(400, "Invalid or expired code", "invalid_magic_code");
    }
    const std::string deviceId = ctx.signInDevice(account->id, body);
    return jsonResponse(200, ctx.tokenAnswer(account->id, deviceId));
  });

  router.add("POST", "/api/v1/auth/forgot-password", [&ctx](const RouteRequest& req) {
    const Json body = parseJsonObject(req.raw);
    const std::string email = AccountStore::normaliseEmail(requireText(body, "email"));
    // The answer does not tell whether the address has an account.
    if (ctx.accounts.findByEmail(email)) {
      // Stored under its own kind, so it is redeemed by the reset route and not as a magic code.
      const std::string token = randomToken(32);
      ctx.accounts.storeOneTimeCode("reset_token", email, token, kResetTokenTtl);
      ctx.outbox.add({"reset_token", email, token, ctx.nowIso()});
    }
    return jsonResponse(200, Json{{"detail", "If the account exists, a reset link has been sent"}});
  });

  router.add("POST", "/api/v1/auth/reset-password", [&ctx](const RouteRequest& req) {
    const Json body = parseJsonObject(req.raw);
    const std::string token = requireText(body, "token");
    const std::string password = requireText(body, "new_password");
    // Checked before the token is consumed, so a password that is too short does not cost the user
    // the reset token.
    requireValidPassword(password);
    const auto email = ctx.accounts.consumeOneTimeCode("reset_token", token);
    const auto account = email ? ctx.accounts.findByEmail(*email) : std::nullopt;
    if (!account) throw HttpError(400, "Invalid or expired reset token", "invalid_reset_token");
    ctx.accounts.setPassword(account->id, AccountStore::hashPassword(password));
    // Sessions opened with the old password end with it.
    ctx.accounts.revokeAllRefreshTokens(account->id);
    return jsonResponse(200, Json{{"detail", "Password has been reset"}});
  });
}

}  // namespace brelmvpn::devserver
