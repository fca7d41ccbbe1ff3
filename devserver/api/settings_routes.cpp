/*
 * Reads and updates one settings record per account, created with defaults the first time either
 * route needs it. Both routes go through the same lookup function, whose shared map is the only
 * storage. An update changes just the fields present in the body and answers a value of the wrong
 * type with 422.
 */
#include <map>
#include <memory>

#include "api/routes.h"

namespace brelmvpn::devserver {

namespace {

// The 422 message in the PUT route spells out these words again, so a new one has to be added
// there too.
const char* const kAutoClaimWords[] = {"disabled", "to_wallet", "as_credits"};

bool isAutoClaimWord(const std::string& word) {
  for (const char* known : kAutoClaimWords) {
    if (word == known) return true;
  }
  return false;
}

}  // namespace

// The settings feature's backend: the account's server-side settings (the hub's auto-claim
// choice), kept for the life of the process.
void registerSettingsRoutes(Router& router, ApiContext& ctx) {
  // Shared ownership keeps the map alive after this function returns, because the route handlers
  // hold copies of the pointer.
  auto settings = std::make_shared<std::map<std::int64_t, Json>>();
  // Returns a reference to the stored record, so writing through it is what saves a change. Adding
  // other accounts to a std::map does not invalidate it.
  const auto current = [&ctx, settings](std::int64_t userId) -> Json& {
    auto found = settings->find(userId);
    if (found == settings->end()) {
      const std::string now = ctx.nowIso();
      // The second demo account has chosen its own: an earlier warning and claims as credits.
      const bool second = ctx.isSecondDemoAccount(userId);
      found = settings->emplace(userId, Json{{"id", userId}, {"user_id", userId},
                                             {"low_balance_warning_minutes", second ? 30 : 10},
                                             {"auto_claim_type", second ? "as_credits" : "disabled"},
                                             {"auto_claim_threshold", second ? 25.0 : 10.0},
                                             {"created_at", now}, {"updated_at", now}})
                  .first;
    }
    return found->second;
  };
  router.add("GET", "/api/v1/user/settings", [&ctx, current](const RouteRequest& req) {
    return jsonResponse(200, Json{{"data", current(ctx.requireUserId(req))}});
  });
  router.add("PUT", "/api/v1/user/settings", [&ctx, current](const RouteRequest& req) {
    Json& stored = current(ctx.requireUserId(req));
    const Json body = parseJsonObject(req.raw);
    if (body.contains("auto_claim_type")) {
      // A field that is present but null fails the check as well; only leaving it out keeps the
      // old value.
      const Json& word = body.at("auto_claim_type");
      if (!word.is_string() || !isAutoClaimWord(word.get<std::string>())) {
        throw HttpError(422, "auto_claim_type must be disabled, to_wallet or as_credits", "validation_error");
      }
      stored["auto_claim_type"] = word;
    }
    if (body.contains("auto_claim_threshold")) {
      if (!body.at("auto_claim_threshold").is_number()) {
        throw HttpError(422, "auto_claim_threshold must be a number", "validation_error");
      }
      stored["auto_claim_threshold"] = body.at("auto_claim_threshold");
    }
    if (body.contains("low_balance_warning_minutes")) {
      // Stricter than the threshold, which may have a fraction: 10 passes, while 10.5 and 10.0 are
      // refused because both parse as floating point.
      if (!body.at("low_balance_warning_minutes").is_number_integer()) {
        throw HttpError(422, "low_balance_warning_minutes must be a whole number", "validation_error");
      }
      stored["low_balance_warning_minutes"] = body.at("low_balance_warning_minutes");
    }
    // Moves forward even when the body held none of the known fields.
    stored["updated_at"] = ctx.nowIso();
    return jsonResponse(200, stored);
  });
}

}  // namespace brelmvpn::devserver
