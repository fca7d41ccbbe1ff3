/*
 * Signs devices in by QR code in two ways. In the display flow a device asks for a code and shows
 * it, a signed-in device confirms it, and the first device polls the status until it gets its
 * tokens. In the direct flow a code issued for a known account is exchanged for tokens in one
 * request. The sessions live in ctx.qrLogins, and the handlers here decide on expiry and reuse of
 * display sessions.
 */
#include "api/routes.h"

namespace brelmvpn::devserver {

namespace {

// The query member `name` of a "brelmvpn://qr?..." code, decoded; empty when absent.
std::string codeParam(const std::string& code, const std::string& name) {
  const auto start = code.find('?');
  if (start == std::string::npos) return {};
  std::string_view rest(code);
  rest.remove_prefix(start + 1);
  while (!rest.empty()) {
    const auto end = rest.find('&');
    const std::string_view pair = rest.substr(0, end);
    const auto equals = pair.find('=');
    if (equals != std::string_view::npos && pair.substr(0, equals) == name) {
      return Router::percentDecode(pair.substr(equals + 1), false);
    }
    // Without a further '&' this was the last pair; end + 1 would otherwise wrap around to 0 and
    // the loop would not advance.
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  return {};
}

Response status(ApiContext& ctx, const RouteRequest& req) {
  const std::string id = req.params.at("id");
  QrLoginState::DisplaySession* session = ctx.qrLogins.findDisplay(id);
  if (!session) throw HttpError(404, "QR login session not found", "qr_session_not_found");
  // Looked at before the expiry, so a session confirmed in time still yields its tokens when the
  // next poll comes late.
  if (session->confirmedBy) {
    // The tokens go out once; the session ends with them.
    Json answer = ctx.tokenAnswer(*session->confirmedBy);
    answer["data"]["confirmed"] = true;
    // Removed only once the answer is built: session points into the map and dangles from here on.
    ctx.qrLogins.removeDisplay(id);
    return jsonResponse(200, answer);
  }
  // An expired session is still found and reported with status 200, so the display can tell it
  // from an unknown id, which gives 404.
  const bool expired = session->expiresAt <= ctx.now();
  return jsonResponse(200, Json{{"data", {{"confirmed", false}, {"expired", expired}}}});
}

Response confirm(ApiContext& ctx, const RouteRequest& req) {
  const std::int64_t userId = ctx.requireUserId(req);
  const Json body = parseJsonObject(req.raw);
  const std::string code = requireText(body, "qr_code");
  // A direct-login code passes this prefix test too, but its id is not among the display sessions,
  // so it ends in the 404 below.
  if (code.rfind("brelmvpn://qr", 0) != 0) throw HttpError(400, "Not a login QR code", "invalid_qr_code");
  QrLoginState::DisplaySession* session = ctx.qrLogins.findByCode(codeParam(code, "id"), codeParam(code, "secret"));
  if (!session) throw HttpError(404, "QR login session not found", "qr_session_not_found");
  // Expiry comes before reuse, so a code that is both expired and confirmed gives 410. A session
  // made at 1000 expires at 1300 and is refused from 1300 on.
  if (session->expiresAt <= ctx.now()) throw HttpError(410, "QR code expired", "qr_code_expired");
  // Keeps a second account from replacing the one that confirmed first.
  if (session->confirmedBy) throw HttpError(409, "QR code already used", "qr_code_used");
  session->confirmedBy = userId;
  return jsonResponse(200, Json{{"success", true}, {"detail", "Device authorized"}});
}

}  // namespace

void registerQrLoginRoutes(Router& router, ApiContext& ctx) {
  router.add("POST", "/api/v1/qr-login/generate", [&ctx](const RouteRequest&) {
    auto [id, session] = ctx.qrLogins.createDisplay(ctx.now());
    // The answer carries the secret only inside the QR text; a confirming device needs it together
    // with the id.
    const std::string qr = "brelmvpn://qr?id=" + id + "&secret=" + session.secret;
    const auto expires = std::chrono::system_clock::time_point(std::chrono::seconds(session.expiresAt));
    return jsonResponse(200, Json{{"data", {{"session_id", id}, {"qr_data", qr}, {"expires_at", isoTime(expires)}}}});
  });

  router.add("GET", "/api/v1/qr-login/status/{id}", [&ctx](const RouteRequest& req) { return status(ctx, req); });
  router.add("POST", "/api/v1/qr-login/confirm", [&ctx](const RouteRequest& req) { return confirm(ctx, req); });

  router.add("POST", "/api/v1/qr-login/validate-direct", [&ctx](const RouteRequest& req) {
    const Json body = parseJsonObject(req.raw);
    // Taking the session removes it, so an attempt that then fails on a missing or inactive
    // account uses up the code as well.
    const auto session = ctx.qrLogins.takeDirect(requireText(body, "session_id"), ctx.now());
    const auto account = session ? ctx.accounts.findById(session->userId) : std::nullopt;
    if (!account || !account->active) throw HttpError(400, "Invalid or expired QR session", "invalid_qr_session");
    const std::string deviceId = ctx.signInDevice(account->id, body);
    return jsonResponse(200, ctx.tokenAnswer(account->id, deviceId));
  });

  // The administration panel's direct-login code for an account.
  router.add("POST", "/__dev/qr-direct", [&ctx](const RouteRequest& req) {
    const Json body = parseJsonObject(req.raw);
    const auto account = ctx.accounts.findByEmail(AccountStore::normaliseEmail(requireText(body, "email")));
    if (!account) throw HttpError(404, "No such account", "not_found");
    const std::string id = ctx.qrLogins.createDirect(account->id, ctx.now());
    return jsonResponse(200, Json{{"session_id", id}, {"qr_data", "brelmvpn://qr/direct?id=" + id}});
  });
}

}  // namespace brelmvpn::devserver
