#include "api/routes.h"

namespace brelmvpn::devserver {

namespace {

// The release the devserver offers; any other version is told an update is recommended.
constexpr const char* kLatestVersion = "0.1.0";

// Reports must be a list of objects; each counts as processed.
Json batchAnswer(const Json& body) {
  const auto reports = body.find("reports");
  if (reports == body.end() || !reports->is_array()) throw validationError("field 'reports' must be a list");
  for (const Json& report : *reports) {
    if (!report.is_object()) throw validationError("every report must be an object");
  }
  return Json{{"data", {{"success", true}, {"processed", reports->size()}, {"failed", 0}}}};
}

}  // namespace

void registerAppReportsRoutes(Router& router, ApiContext& ctx) {
  router.add("GET", "/api/v1/settings/app-version", [](const RouteRequest& req) {
    const std::string platform = req.queryParam("platform");
    const std::string version = req.queryParam("version");
    if (platform.empty() || version.empty()) throw validationError("query 'platform' and 'version' are required");
    return jsonResponse(200, Json{{"data",
                                   {{"update_required", false},
                                    {"update_recommended", version != kLatestVersion},
                                    {"latest_version", kLatestVersion},
                                    {"minimum_version", "0.0.0"}}}});
  });
  router.add("POST", "/api/v1/diagnostic/batch", [&ctx](const RouteRequest& req) {
    ctx.requireUserId(req);
    return jsonResponse(200, batchAnswer(parseJsonObject(req.raw)));
  });
}

}  // namespace brelmvpn::devserver
