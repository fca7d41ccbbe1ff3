/*
 * Registers the control routes under "/__dev/" that let a test look into the running backend and
 * steer it. The handlers share one ApiContext, captured by reference, so it must outlive the
 * router. Reads copy entries from the request log or the outbox into JSON, while the scripting
 * route turns a request body into a FailureScript rule. None of these routes asks for an account.
 */
#include "api/routes.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace brelmvpn::devserver {

namespace {
Json entryJson(const RequestLog::Entry& e) {
  Json headers = Json::object();
  for (const auto& [name, value] : e.headers) headers[name] = value;
  return Json{{"seq", e.seq},         {"time", e.time},       {"method", e.method}, {"path", e.path},
              {"query", e.query},     {"headers", headers},   {"body", e.body}};
}

// Builds the rule completely before the caller adds it, so a body that fails a check throws and
// leaves the scripted failures as they were.
FailureScript::Rule parseRule(const Json& body) {
  FailureScript::Rule rule;
  rule.method = optionalText(body, "method");
  // The lambda takes an unsigned char because toupper is undefined for the negative values a plain
  // char can hold.
  std::transform(rule.method.begin(), rule.method.end(), rule.method.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  rule.path = requireText(body, "path");
  rule.host = optionalText(body, "host");
  const auto status = body.find("status");
  if (status == body.end() || !status->is_number_integer() || status->get<int>() < 100 || status->get<int>() > 599) {
    throw validationError("field 'status' must be a whole number from 100 to 599");
  }
  rule.status = status->get<unsigned>();
  // A missing body gets the default JSON, an explicit null leaves the rule's own initial body, a
  // string goes out as it stands, and other JSON is serialised, so {"a":1} becomes that same text.
  if (const auto b = body.find("body"); b == body.end()) {
    rule.body = Json{{"detail", "Scripted failure"}, {"code", "scripted_failure"}}.dump();
  } else if (!b->is_null()) {
    rule.body = b->is_string() ? b->get<std::string>() : b->dump();
  }
  if (const auto c = body.find("count"); c != body.end()) {
    if (!c->is_number_integer() || c->get<std::int64_t>() < 1) {
      throw validationError("field 'count' must be a whole number of at least 1");
    }
    rule.count = c->get<std::int64_t>();
  }
  if (const auto d = body.find("delay_ms"); d != body.end()) {
    // The limit comes from kMaxDelay but the message spells out its number, so the two must change
    // together.
    if (!d->is_number_integer() || d->get<std::int64_t>() < 0 || d->get<std::int64_t>() > FailureScript::kMaxDelay.count()) {
      throw validationError("field 'delay_ms' must be a whole number from 0 to 60000");
    }
    rule.delay = std::chrono::milliseconds(d->get<std::int64_t>());
  }
  if (const auto h = body.find("headers"); h != body.end() && !h->is_null()) {
    if (!h->is_object()) throw validationError("field 'headers' must be an object");
    for (const auto& [name, value] : h->items()) {
      // A line break in a name or value, or a colon in a name, would change how the header is
      // split on the wire. The is_string test must come before get_ref, which throws on another
      // type.
      const bool printable = name.find_first_of("\r\n:") == std::string::npos &&
                             value.is_string() && value.get_ref<const std::string&>().find_first_of("\r\n") == std::string::npos;
      if (name.empty() || !printable) throw validationError("field 'headers' must map names to text");
      rule.headers.emplace_back(name, value.get<std::string>());
    }
  }
  return rule;
}

// The field argument names the JSON key that carries the secret, so both kinds of mail share this
// one answer shape.
Response outboxAnswer(ApiContext& ctx, const RouteRequest& req, const char* kind, const char* field) {
  Json list = Json::array();
  for (const auto& m : ctx.outbox.find(kind, AccountStore::normaliseEmail(req.queryParam("email")))) {
    list.push_back(Json{{"email", m.email}, {field, m.secret}, {"created_at", m.createdAt}});
  }
  return jsonResponse(200, Json{{"data", list}});
}
}  // namespace

void registerDevRoutes(Router& router, ApiContext& ctx) {
  router.add("GET", "/__dev/requests", [&ctx](const RouteRequest& req) {
    std::uint64_t since = 0;
    const std::string s = req.queryParam("since");
    if (!s.empty()) {
      // The whole text must be used up: "12x" stops at the x and is refused, as is "-1", since the
      // target is unsigned. An empty value keeps 0.
      const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), since);
      if (ec != std::errc{} || end != s.data() + s.size()) throw HttpError(400, "Invalid 'since'", "bad_request");
    }
    Json list = Json::array();
    for (const auto& e : ctx.log.since(since)) list.push_back(entryJson(e));
    return jsonResponse(200, list);
  });
  router.add("DELETE", "/__dev/requests", [&ctx](const RouteRequest&) {
    ctx.log.clear();
    return emptyResponse(204);
  });
  router.add("GET", "/__dev/ca.pem", [&ctx](const RouteRequest&) {
    if (!ctx.ca) throw HttpError(404, "No TLS listener, so no test CA", "not_found");
    Response res = emptyResponse(200);
    res.set(boost::beast::http::field::content_type, "application/x-pem-file");
    res.body() = ctx.ca->caPem();
    // Sets the content length from the body, so it has to follow the assignment above.
    res.prepare_payload();
    return res;
  });
  router.add("POST", "/__dev/fail", [&ctx](const RouteRequest& req) {
    ctx.failures.add(parseRule(parseJsonObject(req.raw)));
    return jsonResponse(200, Json{{"detail", "Failure scripted"}});
  });
  router.add("DELETE", "/__dev/fail", [&ctx](const RouteRequest&) {
    ctx.failures.clear();
    return emptyResponse(204);
  });
  router.add("GET", "/__dev/magic-codes", [&ctx](const RouteRequest& req) {
    return outboxAnswer(ctx, req, "magic_code", "code");
  });
  router.add("GET", "/__dev/reset-tokens", [&ctx](const RouteRequest& req) {
    return outboxAnswer(ctx, req, "reset_token", "token");
  });
}

}  // namespace brelmvpn::devserver
