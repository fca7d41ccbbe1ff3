/*
 * Answers whether an app version is still good enough, and accepts batches of diagnostic reports.
 * The version route needs no token, the batch route a signed-in user; both check their input
 * before a helper builds the "data" envelope. Reports are only checked and counted, not stored.
 */
#include "api/routes.h"
#include "core/dotted_version.h"

namespace brelmvpn::devserver {

namespace {

// A version below the minimum must update, one below the latest should; a version that is
// not numbers joined by dots is refused.
Json versionAnswer(const DevConfig& config, const std::string& version) {
  const auto running = parseVersion(version);
  if (!running) throw validationError("query 'version' must be numbers joined by dots");
  // With minimum 2.0 and latest 2.3, version 1.9 must update, 2.1 only should, and 2.3 need not. A
  // required update is also reported as recommended, whatever the latest version is. Both
  // configured versions have to parse.
  const bool required = versionBefore(*running, *parseVersion(config.appMinimumVersion));
  Json data{{"update_required", required},
            {"update_recommended", required || versionBefore(*running, *parseVersion(config.appLatestVersion))},
            {"latest_version", config.appLatestVersion},
            {"minimum_version", config.appMinimumVersion}};
  // Left out when not configured, so clients must expect the field to be missing.
  if (!config.appUpdateUrl.empty()) data["update_url"] = config.appUpdateUrl;
  if (!config.appReleaseNotes.empty()) data["release_notes"] = config.appReleaseNotes;
  return Json{{"data", data}};
}

// Reports must be a list of objects; each counts as processed.
Json batchAnswer(const Json& body) {
  const auto reports = body.find("reports");
  if (reports == body.end() || !reports->is_array()) throw validationError("field 'reports' must be a list");
  // One bad entry refuses the whole batch; an empty list passes with 0 processed.
  for (const Json& report : *reports) {
    if (!report.is_object()) throw validationError("every report must be an object");
  }
  return Json{{"data", {{"success", true}, {"processed", reports->size()}, {"failed", 0}}}};
}

}  // namespace

void registerAppReportsRoutes(Router& router, ApiContext& ctx) {
  router.add("GET", "/api/v1/settings/app-version", [&ctx](const RouteRequest& req) {
    const std::string platform = req.queryParam("platform");
    const std::string version = req.queryParam("version");
    if (platform.empty() || version.empty()) throw validationError("query 'platform' and 'version' are required");
    return jsonResponse(200, versionAnswer(ctx.config, version));
  });
  router.add("POST", "/api/v1/diagnostic/batch", [&ctx](const RouteRequest& req) {
    // Called for its 401 alone; the id is not used.
    ctx.requireUserId(req);
    return jsonResponse(200, batchAnswer(parseJsonObject(req.raw)));
  });
}

}  // namespace brelmvpn::devserver
