/*
 * Answers the threat-intelligence, app-check and scam-check calls of the client with made-up but
 * repeatable data. The indicator feed is not stored: each request that needs it builds it again
 * from an index and the current time, so ids and values stay the same while the timestamps move
 * along. The app, SMS and URL checks are plain keyword heuristics that turn a request body into a
 * verdict object. Handlers are wrapped by guarded(), which resolves the signed-in user first and
 * turns an HttpError into the {"error": text} shape. Only the protection toggles and the counters
 * persist between requests, per account and under one mutex.
 */
#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <mutex>

#include "api/routes.h"
#include "core/text_case.h"

namespace brelmvpn::devserver {

namespace {

// The BrelmGuard threat-intelligence service as the client sees it, under its own origin
// "/brelmguard" of the devserver. Its answers carry their failures as {"error": text}.
constexpr const char* kPrefix = "/brelmguard/api/v1";

// The type texts double as filter values and as the branch keys of indicatorValue(), where a type
// without a branch of its own ends up as a hash. Keep them in lower case, because the query filter
// is folded before it is compared.
constexpr std::array<const char*, 5> kTypes = {"ip", "domain", "url", "hash", "email"};
constexpr std::array<const char*, 5> kSeverities = {"critical", "high", "medium", "low", "info"};
constexpr std::array<const char*, 4> kSources = {"AbuseFeed", "PhishWatch", "MalwareBazaar", "BrelmGuard Labs"};
// With entries three hours apart, the last of the 62 is 183 hours old, so the feed reaches past
// the seven-day window and last_7d differs from the total.
constexpr int kFeedSize = 62;

// What each account changed: the protection toggles and the counters of its checks.
struct GuardAccount {
  // The keys here are also the list of settings the client may change: the settings route refuses
  // any other key, so the map keeps exactly these four.
  std::map<std::string, bool> protection{
      {"sms_protection", true}, {"url_protection", true}, {"qr_protection", true}, {"call_protection", true}};
  // The counters start above zero, so a new account already shows figures. Two of the seven scams
  // are reported as lottery by the stats route, which is why this start value must not drop below
  // two.
  std::int64_t messagesScanned = 41;
  std::int64_t scamsDetected = 7;
  std::int64_t urlsChecked = 23;
};

// Shared by the scam and URL routes through a shared_ptr. The mutex guards the map and the
// accounts in it; an account comes into being with its defaults the first time a handler indexes
// it.
struct GuardState {
  std::mutex mutex;
  std::map<std::int64_t, GuardAccount> accounts;
};

// The value depends only on the index and the type, which lets a lookup find an indicator that an
// earlier request listed. For an address the index is added to 10, so index 5 gives 203.0.113.15.
std::string indicatorValue(int i, const std::string& type) {
  const std::string n = std::to_string(i);
  if (type == "ip") return "203.0.113." + std::to_string(10 + i);
  if (type == "domain") return "login-verify-" + n + ".example";
  if (type == "url") return "http://secure-update-" + n + ".example/account";
  if (type == "email") return "billing" + n + "@invoice-alerts.example";
  std::string hash;
  // Builds 64 hex digits. For index 3 the positions 21, 34 and 47 modulo 16 give "52f" as the
  // start. Two indexes share a hash only when they differ by a multiple of 16; hash entries are
  // five apart, so the first repeat would come 80 entries later, beyond the feed size.
  for (int k = 0; k < 64; ++k) hash += "0123456789abcdef"[(i * 7 + k * 13) % 16];
  return hash;
}

// Maps a severity to the score shown by the lookup. "info" has no branch and takes the final 15,
// as would an unknown text.
int riskOfSeverity(const std::string& severity) {
  if (severity == "critical") return 95;
  if (severity == "high") return 80;
  if (severity == "medium") return 60;
  if (severity == "low") return 35;
  return 15;
}

// The seeded feed, newest first: every kind and severity, one indicator an hour.
Json seededFeed(std::int64_t now) {
  Json feed = Json::array();
  for (int i = 0; i < kFeedSize; ++i) {
    const std::string type = kTypes[i % kTypes.size()];
    // Halving the index makes the severity change every second entry while the type changes every
    // entry. Type and severity together repeat after ten entries, so ten of the 25 pairs occur:
    // index 7 is a "url" of severity "low", and a filter for "ip" with "high" finds nothing.
    const std::string severity = kSeverities[(i / 2) % kSeverities.size()];
    // Each step back is three hours, so index 8 is exactly 24 hours old. The stats route computes
    // the ages as i * 3 instead of reading the timestamps, so both places must change together.
    const auto at = std::chrono::system_clock::time_point(std::chrono::seconds(now - i * 3600LL * 3));
    feed.push_back(Json{{"id", "ioc-" + std::to_string(1000 + i)},
                        {"type", type},
                        {"value", indicatorValue(i, type)},
                        {"severity", severity},
                        {"source", kSources[i % kSources.size()]},
                        {"tags", i % 3 == 0 ? Json::array({"phishing", "credential-theft"}) : Json::array({"malware"})},
                        {"created_at", isoTime(at)}});
  }
  return feed;
}

Response guardError(unsigned status, const std::string& text) { return jsonResponse(status, Json{{"error", text}}); }

// Every route signed in, failures in the service's own shape.
Router::Handler guarded(ApiContext& ctx, std::function<Response(const RouteRequest&, std::int64_t user)> handler) {
  // The user is resolved inside the try, so an HttpError from the sign-in check takes the same
  // shape as one from the handler, and the handler does not run. Other exception types pass
  // through to the caller. The context is held by reference and must outlive the router.
  return [&ctx, handler = std::move(handler)](const RouteRequest& req) {
    try {
      return handler(req, ctx.requireUserId(req));
    } catch (const HttpError& e) {
      return guardError(e.status(), e.what());
    }
  };
}

// Reads an optional list of texts. A missing or null key counts as an empty list, while another
// type, or a single element that is not a text, rejects the whole request.
std::vector<std::string> textsUnder(const Json& body, const char* key) {
  std::vector<std::string> texts;
  const auto found = body.find(key);
  if (found == body.end() || found->is_null()) return texts;
  if (!found->is_array()) throw validationError(std::string(key) + " must be a list");
  for (const Json& element : *found) {
    if (!element.is_string()) throw validationError(std::string(key) + " must hold texts");
    texts.push_back(element.get<std::string>());
  }
  return texts;
}

// Only the text is folded, so needles must be written in lower case. They match anywhere inside
// it: "call_log" hits "android.permission.READ_CALL_LOG".
bool containsAny(const std::string& text, std::initializer_list<const char*> needles) {
  const std::string folded = lowerCase(text);
  return std::any_of(needles.begin(), needles.end(), [&](const char* n) { return folded.find(n) != std::string::npos; });
}

Json appVerdict(const Json& app) {
  const std::string package = app.value("package_name", std::string());
  Json verdict{{"package_name", package}};
  if (app.contains("app_name") && app["app_name"].is_string()) verdict["app_name"] = app["app_name"];
  const std::vector<std::string> permissions = textsUnder(app, "permissions");
  Json dangerous = Json::array();
  for (const std::string& p : permissions) {
    // A permission is listed once even when several needles match it, and keeps its original
    // spelling. An entry sent twice counts twice towards the score.
    if (containsAny(p, {"location", "sms", "contacts", "microphone", "record_audio", "camera", "call_log"})) {
      dangerous.push_back(p);
    }
  }
  const bool stalker = containsAny(package, {"stalker", "spyphone", "mspy"});
  const bool tracker = containsAny(package, {"tiktok", "musically"});
  // The base is 20 plus 10 for each dangerous permission, capped at 60. None gives 20 ("safe"),
  // one gives 30 ("low"), three give 50 ("medium"), and five would give 70 but stop at 60.
  // Permissions alone therefore cannot reach the upper levels.
  int score = std::min<int>(20 + static_cast<int>(dangerous.size()) * 10, 60);
  Json threats = Json::array();
  // A stalkerware name replaces the permission score and wins over a tracker name. A tracker only
  // raises the score to at least 55, so one with four dangerous permissions keeps its 60.
  if (stalker) {
    score = 92;
    threats = Json::array({"Stalkerware", "Covert location tracking"});
  } else if (tracker) {
    score = std::max(score, 55);
    threats = Json::array({"Aggressive data collection"});
  }
  verdict["is_malicious"] = stalker;
  verdict["is_spyware"] = stalker;
  verdict["is_stalkerware"] = stalker;
  verdict["risk_score"] = score;
  verdict["risk_level"] = score >= 90 ? "critical" : score >= 70 ? "high" : score >= 50 ? "medium" : score >= 25 ? "low" : "safe";
  verdict["threats"] = threats;
  verdict["permissions"] = permissions;
  verdict["dangerous_permissions"] = dangerous;
  verdict["details"] = Json{{"analysis", "signature and permission heuristics"}};
  return verdict;
}

// Each group of words adds at most one indicator, however many of its words occur. "Your bank
// account is suspended" hits urgency, credentials and finance, which makes three.
Json smsVerdict(const std::string& message) {
  Json indicators = Json::array();
  if (containsAny(message, {"urgent", "immediately", "within 24 hours", "suspended"})) indicators.push_back("Urgency pressure");
  if (containsAny(message, {"http://", "https://", "bit.ly", "click"})) indicators.push_back("Contains a link");
  if (containsAny(message, {"password", "verify", "account", "pin", "otp"})) indicators.push_back("Asks for credentials");
  if (containsAny(message, {"prize", "won", "winner", "gift", "lottery"})) indicators.push_back("Too-good-to-be-true offer");
  if (containsAny(message, {"bank", "payment", "invoice", "refund"})) indicators.push_back("Financial lure");
  // Two indicators make a scam with 0.56 ("medium"), three give 0.78 ("high"), and from four on
  // the cap of 0.98 applies. A single indicator stays at 0.34 and "low".
  const double confidence = std::min(0.12 + 0.22 * static_cast<double>(indicators.size()), 0.98);
  const bool scam = indicators.size() >= 2;
  return Json{{"message", message},
              {"is_scam", scam},
              {"confidence_score", confidence},
              {"risk_level", scam ? (confidence > 0.7 ? "high" : "medium") : "low"},
              {"scam_indicators", indicators},
              {"scam_category", scam ? Json("phishing") : Json(nullptr)},
              {"recommendation", scam ? "Do not reply or open links. Delete the message and block the sender."
                                      : "No common scam signs were found. Stay careful with unexpected requests."}};
}

Json urlVerdict(const std::string& url, const Json& feed) {
  Json warnings = Json::array();
  bool listed = false;
  for (const Json& item : feed) {
    // An address counts as listed when it contains a feed value anywhere, so a listed domain also
    // covers the longer addresses under it. This comparison is case-sensitive, unlike the keyword
    // checks below.
    if (url.find(item.at("value").get<std::string>()) != std::string::npos) listed = true;
  }
  if (listed) warnings.push_back("Listed in the threat feed");
  if (url.rfind("http://", 0) == 0) warnings.push_back("Not encrypted (HTTP)");
  if (containsAny(url, {"login", "verify", "secure-update", "account"})) warnings.push_back("Credential-themed address");
  if (containsAny(url, {"bit.ly", "tinyurl"})) warnings.push_back("Shortened link hides the destination");
  const int score = std::min(100, static_cast<int>(warnings.size()) * 28 + (listed ? 40 : 0));
  const bool malicious = listed || score >= 80;
  return Json{{"url", url},
              {"is_malicious", malicious},
              {"threat_type", malicious ? Json("phishing") : Json(nullptr)},
              {"risk_level", malicious ? "high" : score > 50 ? "medium" : "low"},
              {"risk_score", score},
              {"warnings", warnings},
              {"details", Json{{"checked_against", kFeedSize}}},
              {"should_block", malicious}};
}

void registerIntelligence(Router& router, ApiContext& ctx) {
  const std::string p = kPrefix;
  router.add("GET", p + "/stats", guarded(ctx, [&ctx](const RouteRequest&, std::int64_t) {
    const Json feed = seededFeed(ctx.now());
    Json byType = Json::object();
    Json bySeverity = Json::object();
    std::int64_t last24h = 0;
    std::int64_t last7d = 0;
    for (int i = 0; i < kFeedSize; ++i) {
      const Json& item = feed[static_cast<std::size_t>(i)];
      // The default of 0 starts the count when a type is seen for the first time, so the object
      // holds just the types that occur.
      byType[item.at("type").get<std::string>()] = byType.value(item.at("type").get<std::string>(), 0) + 1;
      bySeverity[item.at("severity").get<std::string>()] = bySeverity.value(item.at("severity").get<std::string>(), 0) + 1;
      // Ages in hours come from the index: 0 to 7 fall into the last day (8 entries) and 0 to 55
      // into the last seven days (56 entries).
      if (i * 3 < 24) ++last24h;
      if (i * 3 < 24 * 7) ++last7d;
    }
    return jsonResponse(200, Json{{"total_indicators", kFeedSize}, {"last_24h", last24h}, {"last_7d", last7d},
                                  {"by_type", byType}, {"by_severity", bySeverity}, {"last_updated", ctx.nowIso()}});
  }));
  router.add("GET", p + "/intelligence", guarded(ctx, [&ctx](const RouteRequest& req, std::int64_t) {
    const std::string severity = req.queryParam("severity");
    const std::string type = req.queryParam("type");
    const std::string pageText = req.queryParam("page");
    const std::string sizeText = req.queryParam("page_size");
    // Pages count from 0 here. Without a page size 50 is used, and a given one is clamped to
    // between 1 and 200.
    const int page = pageText.empty() ? 0 : std::stoi(pageText);
    const int size = sizeText.empty() ? 50 : std::clamp(std::stoi(sizeText), 1, 200);
    if (page < 0) throw validationError("page must not be negative");
    Json matching = Json::array();
    for (const Json& item : seededFeed(ctx.now())) {
      // An unknown severity or type is no error; it simply matches nothing and gives an empty page
      // with a total of 0.
      if (!severity.empty() && item.at("severity") != lowerCase(severity)) continue;
      if (!type.empty() && item.at("type") != lowerCase(type)) continue;
      matching.push_back(item);
    }
    Json data = Json::array();
    // With 62 matches and a size of 50, page 1 starts at entry 50 and returns the remaining 12. A
    // page past the end is empty, while total still counts all matches.
    for (std::size_t i = static_cast<std::size_t>(page) * size; i < matching.size() && data.size() < static_cast<std::size_t>(size); ++i) {
      data.push_back(matching[i]);
    }
    return jsonResponse(200, Json{{"data", data}, {"page", page}, {"total", matching.size()}});
  }));
  router.add("GET", p + "/intelligence/lookup", guarded(ctx, [&ctx](const RouteRequest& req, std::int64_t) {
    const std::string indicator = req.queryParam("indicator");
    if (indicator.empty()) return guardError(400, "indicator is required");
    for (const Json& item : seededFeed(ctx.now())) {
      // The whole value must match, ignoring case, unlike the substring test of urlVerdict(). The
      // first match answers the request.
      if (lowerCase(item.at("value").get<std::string>()) != lowerCase(indicator)) continue;
      const std::string severity = item.at("severity").get<std::string>();
      // A feed entry of severity "info" is reported with its source and a score of 15, yet not as
      // malicious.
      return jsonResponse(200, Json{{"indicator", indicator}, {"is_malicious", severity != "info"},
                                    {"severity", severity}, {"risk_score", riskOfSeverity(severity)},
                                    {"sources", Json::array({item.at("source")})}, {"tags", item.at("tags")},
                                    {"details", Json{{"type", item.at("type")}, {"first_seen", item.at("created_at")}}}});
    }
    // An unknown indicator is a normal answer with status 200 and score 0, not a 404.
    return jsonResponse(200, Json{{"indicator", indicator}, {"is_malicious", false}, {"severity", nullptr},
                                  {"risk_score", 0}, {"sources", Json::array()}, {"tags", Json::array()},
                                  {"details", Json{{"note", "Not found in any feed"}}}});
  }));
}

void registerAppSecurity(Router& router, ApiContext& ctx) {
  const std::string p = kPrefix;
  router.add("POST", p + "/app/batch-analyze", guarded(ctx, [](const RouteRequest& req, std::int64_t) {
    const Json body = parseJsonObject(req.raw);
    const auto apps = body.find("apps");
    if (apps == body.end() || !apps->is_array()) return guardError(422, "apps must be a list");
    Json results = Json::array();
    for (const Json& app : *apps) {
      // One element of the wrong type refuses the whole batch, and the verdicts gathered so far
      // are dropped.
      if (!app.is_object()) return guardError(422, "every app must be an object");
      results.push_back(appVerdict(app));
    }
    return jsonResponse(200, Json{{"results", results}, {"total", results.size()}});
  }));
  router.add("POST", p + "/app/pegasus-check", guarded(ctx, [&ctx](const RouteRequest& req, std::int64_t) {
    const Json body = parseJsonObject(req.raw);
    Json processes = Json::array();
    for (const std::string& name : textsUnder(body, "running_processes")) {
      // Process names must match exactly, because a short one such as "bh" would turn up inside
      // unrelated names as a substring. Package names below are matched as case-insensitive
      // substrings.
      if (name == "bh" || name == "roleaccountd" || name == "stagingd" || name == "fmld") processes.push_back(name);
    }
    Json packages = Json::array();
    for (const std::string& name : textsUnder(body, "installed_packages")) {
      if (containsAny(name, {"com.network.android", "com.system.update.service"})) packages.push_back(name);
    }
    const bool detected = !processes.empty() || !packages.empty();
    Json indicators = Json::array();
    if (detected) indicators.push_back("Known Pegasus process or package names");
    return jsonResponse(200, Json{{"is_pegasus_detected", detected},
                                  {"risk_score", detected ? 90 : 4},
                                  {"indicators", indicators},
                                  {"suspicious_processes", processes},
                                  {"suspicious_packages", packages},
                                  {"recommendation", detected ? "Back up your data, reset the device and contact a security professional."
                                                              : "No Pegasus indicators were found in the data that was sent."},
                                  {"checked_at", ctx.nowIso()}});
  }));
  router.add("POST", p + "/app/stalkerware-check", guarded(ctx, [](const RouteRequest& req, std::int64_t) {
    const Json body = parseJsonObject(req.raw);
    Json detected = Json::array();
    for (const std::string& name : textsUnder(body, "installed_packages")) {
      // Reuses the app verdict with the package name alone, so the permissions are empty and the
      // name decides. Only matches are returned, while scanned counts every name sent.
      const Json verdict = appVerdict(Json{{"package_name", name}});
      if (verdict.at("is_stalkerware").get<bool>()) detected.push_back(verdict);
    }
    return jsonResponse(200, Json{{"detected", detected}, {"scanned", textsUnder(body, "installed_packages").size()}});
  }));
}

void registerScamGuard(Router& router, ApiContext& ctx, const std::shared_ptr<GuardState>& state) {
  const std::string p = kPrefix;
  router.add("GET", p + "/scam/status", guarded(ctx, [state](const RouteRequest&, std::int64_t user) {
    std::lock_guard lock(state->mutex);
    Json answer = Json::object();
    for (const auto& [key, on] : state->accounts[user].protection) answer[key] = on;
    return jsonResponse(200, answer);
  }));
  router.add("PUT", p + "/scam/settings", guarded(ctx, [state](const RouteRequest& req, std::int64_t user) {
    const Json body = parseJsonObject(req.raw);
    std::lock_guard lock(state->mutex);
    GuardAccount& account = state->accounts[user];
    // Checks every field before the second loop writes any, so a request with one bad field
    // changes nothing: a valid "url_protection" next to an unknown key leaves the toggle as it
    // was.
    for (const auto& [key, value] : body.items()) {
      if (!account.protection.contains(key)) return guardError(422, "unknown setting " + key);
      if (!value.is_boolean()) return guardError(422, key + " must be true or false");
    }
    Json answer = Json::object();
    for (const auto& [key, value] : body.items()) account.protection[key] = value.get<bool>();
    for (const auto& [key, on] : account.protection) answer[key] = on;
    return jsonResponse(200, answer);
  }));
  router.add("GET", p + "/scam/stats", guarded(ctx, [&ctx, state](const RouteRequest&, std::int64_t user) {
    std::lock_guard lock(state->mutex);
    const GuardAccount& a = state->accounts[user];
    return jsonResponse(200, Json{{"period", "30d"},
                                  {"total_scanned", a.messagesScanned + a.urlsChecked},
                                  {"scams_detected", a.scamsDetected},
                                  {"urls_checked", a.urlsChecked},
                                  {"qr_codes_scanned", 0},
                                  {"by_category", Json{{"phishing", a.scamsDetected - 2}, {"lottery", 2}}},
                                  {"last_updated", ctx.nowIso()}});
  }));
  router.add("POST", p + "/scam/sms/analyze", guarded(ctx, [&ctx, state](const RouteRequest& req, std::int64_t user) {
    const Json body = parseJsonObject(req.raw);
    const auto message = body.find("message");
    if (message == body.end() || !message->is_string()) return guardError(422, "message must be a text");
    // The verdict is worked out before the lock is taken, so the mutex covers only the counter
    // updates.
    Json verdict = smsVerdict(message->get<std::string>());
    if (body.contains("sender")) verdict["sender"] = body["sender"];
    verdict["analyzed_at"] = ctx.nowIso();
    std::lock_guard lock(state->mutex);
    GuardAccount& a = state->accounts[user];
    ++a.messagesScanned;
    if (verdict.at("is_scam").get<bool>()) ++a.scamsDetected;
    return jsonResponse(200, verdict);
  }));
  router.add("POST", p + "/url/check", guarded(ctx, [&ctx, state](const RouteRequest& req, std::int64_t user) {
    const Json body = parseJsonObject(req.raw);
    const auto url = body.find("url");
    // An empty address is refused like a missing one, before any counter moves.
    if (url == body.end() || !url->is_string() || url->get<std::string>().empty()) {
      return guardError(422, "url must be a text");
    }
    const Json verdict = urlVerdict(url->get<std::string>(), seededFeed(ctx.now()));
    std::lock_guard lock(state->mutex);
    GuardAccount& a = state->accounts[user];
    ++a.urlsChecked;
    if (verdict.at("is_malicious").get<bool>()) ++a.scamsDetected;
    return jsonResponse(200, verdict);
  }));
}

}  // namespace

// Creates one state that the scam and URL handlers share and keep alive. Calling this again would
// register handlers with fresh toggles and counters.
void registerBrelmGuardRoutes(Router& router, ApiContext& ctx) {
  const auto state = std::make_shared<GuardState>();
  registerIntelligence(router, ctx);
  registerAppSecurity(router, ctx);
  registerScamGuard(router, ctx, state);
}

}  // namespace brelmvpn::devserver
