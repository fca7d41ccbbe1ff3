/*
 * Turns bearer headers into users and devices, builds the answer that ends a sign-in, and derives
 * the origins that links start with. requireUserId strips the "Bearer " prefix and leaves the
 * token to userIdOfToken, which verifies it and then looks the account up, so a deactivated
 * account is refused even while its token still verifies. The id signInDevice yields goes into
 * tokenAnswer, which writes it as the claim currentDeviceId later reads back. The HTTPS port is
 * process-wide and must be set before secureRequestOrigin can give an https origin.
 */
#include "api/api_context.h"

#include "core/json_reply.h"

#include <atomic>

namespace brelmvpn::devserver {

ApiContext::ApiContext(const DevConfig& config_, AccountStore& accounts_, const JwtSigner& signer_, RequestLog& log_,
                       FailureScript& failures_, DevOutbox& outbox_, const TestCa* ca_,
                       std::function<std::int64_t()> now_)
    : config(config_),
      accounts(accounts_),
      signer(signer_),
      log(log_),
      failures(failures_),
      outbox(outbox_),
      ca(ca_),
      m_now(std::move(now_)) {}

std::string ApiContext::nowIso() const {
  return isoTime(std::chrono::system_clock::time_point(std::chrono::seconds(now())));
}

std::int64_t ApiContext::requireUserId(const RouteRequest& request) const {
  const std::string header = request.header("Authorization");
  constexpr std::string_view kBearer = "Bearer ";
  // The length test refuses a bare "Bearer " with nothing after it before any token is verified.
  if (header.size() > kBearer.size() && header.compare(0, kBearer.size(), kBearer) == 0) {
    // 0 stands for "no user" here, so no account may have the id 0.
    if (const std::int64_t id = userIdOfToken(header.substr(kBearer.size()))) return id;
  }
  throw HttpError(401, "Not authenticated", "not_authenticated");
}

bool ApiContext::isSecondDemoAccount(std::int64_t userId) {
  const auto account = accounts.findById(userId);
  return account && account->email == AccountStore::normaliseEmail(config.secondDemoEmail);
}

std::int64_t ApiContext::userIdOfToken(const std::string& token) const {
  const auto claims = signer.verify(token, now());
  if (!claims) return 0;
  const auto id = claims->find("user_id");
  if (id == claims->end() || !id->is_number_integer()) return 0;
  const auto account = accounts.findById(id->get<std::int64_t>());
  return account && account->active ? account->id : 0;
}

void ApiContext::checkAttempts(const std::string& key) {
  // The limiter gives the seconds still to wait, 0 when the key is free; the wait travels with the
  // 429.
  if (const auto wait = signInFailures.retryAfter(key, now()); wait > 0) {
    throw HttpError(429, "Too many attempts. Please wait.", "rate_limited", wait);
  }
}

// A missing header, a token that does not verify and a token without the claim all give the same
// empty string. The account is not looked up, so this does not replace requireUserId.
std::string ApiContext::currentDeviceId(const RouteRequest& request) const {
  const std::string header = request.header("Authorization");
  constexpr std::string_view kBearer = "Bearer ";
  if (header.size() <= kBearer.size() || header.compare(0, kBearer.size(), kBearer) != 0) return {};
  const auto claims = signer.verify(header.substr(kBearer.size()), now());
  if (!claims) return {};
  const auto device = claims->find("device_id");
  return device != claims->end() && device->is_string() ? device->get<std::string>() : std::string();
}

std::string ApiContext::signInDevice(std::int64_t userId, const Json& body) {
  // Runs before the id is looked at, so malformed facts are refused even when no device id was
  // sent.
  AccountStore::checkDeviceFacts(body);
  const std::string deviceId = optionalText(body, "device_id");
  if (deviceId.empty()) return deviceId;
  try {
    accounts.upsertDevice(userId, body);
  } catch (const HttpError& e) {
    // A full device list does not block signing in; the device is simply not recorded.
    if (e.status() != 403) throw;
  }
  return deviceId;
}

Json ApiContext::tokenAnswer(std::int64_t userId, const std::string& deviceId) const {
  // Read once, so "exp" minus "iat" is exactly the "expires_in" sent: issued at 1000 with a
  // lifetime of 900, the token ends at 1900.
  const std::int64_t issued = now();
  Json claims{{"user_id", userId}, {"type", "access"}, {"iat", issued}, {"exp", issued + config.accessTokenTtl}};
  if (!deviceId.empty()) claims["device_id"] = deviceId;
  accounts.touchLogin(userId);
  return Json{{"data",
               {{"access_token", signer.sign(claims)},
                {"refresh_token", accounts.issueRefreshToken(userId)},
                {"token_type", "bearer"},
                {"expires_in", config.accessTokenTtl},
                {"user", accounts.userJson(userId)}}}};
}

namespace {
std::atomic<std::uint16_t> g_securePort{0};
}  // namespace

std::string requestOrigin(const RouteRequest& req) {
  const std::string host = req.header("host");
  return "http://" + (host.empty() ? std::string("127.0.0.1") : host);
}

void setSecurePort(std::uint16_t port) { g_securePort = port; }

std::string secureRequestOrigin(const RouteRequest& req) {
  const std::uint16_t port = g_securePort;
  if (port == 0) return requestOrigin(req);
  std::string host = req.header("host");
  // The port follows the last colon that is not inside an IPv6 literal's brackets.
  const auto colon = host.rfind(':');
  if (colon != std::string::npos && (host.find(']') == std::string::npos || colon > host.rfind(']'))) host.resize(colon);
  if (host.empty()) host = "127.0.0.1";
  return "https://" + host + ":" + std::to_string(port);
}

}  // namespace brelmvpn::devserver
