/*
 * Plays both sides of a Google sign-in: a small provider that issues codes and ID tokens, and the
 * login route that accepts those tokens. The authorize route stores a grant under a fresh code,
 * the token route takes that grant out and checks it against the request before signing an ID
 * token, and the login route verifies the token and answers with the server's own tokens. The
 * routes share the grant map, guarded by its mutex, and one signer, so the login accepts what the
 * token route has signed.
 */
#include "api/routes.h"

#include "core/base64url.h"

#include <sodium.h>

#include <cctype>
#include <map>
#include <mutex>

namespace brelmvpn::devserver {

namespace {

// A small OpenID provider in Google's place: it approves every authorization for the demo
// account at once, hands out one-use codes bound to their PKCE challenge, and signs ID
// tokens that POST /auth/oauth/login accepts.
constexpr std::int64_t kCodeTtl = 60;
// In seconds; it sets both the exp claim and the expires_in answer, so the two agree.
constexpr std::int64_t kIdTokenTtl = 3600;

// What the authorize request stated, kept so that the token request can be held against it.
// expires is in seconds on the clock of ctx.now().
struct Grant {
  std::string clientId;
  std::string redirectUri;
  std::string challenge;
  std::string email;
  std::int64_t expires = 0;
};

// The mutex guards byCode and has to be held for each access to it; the route handlers share one
// instance.
struct Grants {
  std::mutex mutex;
  std::map<std::string, Grant> byCode;
};

// Built from the Host header, so the advertised endpoints lead back to the address under which the
// client reached the server.
std::string issuerOf(const RouteRequest& req) { return "http://" + req.header("host"); }

// Encodes the raw digest bytes, not their hex form, as the S256 method of PKCE demands. The length
// is passed along because a digest may contain zero bytes.
std::string s256(const std::string& verifier) {
  unsigned char digest[crypto_hash_sha256_BYTES];
  crypto_hash_sha256(digest, reinterpret_cast<const unsigned char*>(verifier.data()), verifier.size());
  return base64UrlEncode(std::string_view(reinterpret_cast<const char*>(digest), sizeof digest));
}

// Only a loopback redirect of a desktop client (RFC 8252 7.3).
bool isLoopbackRedirect(const std::string& uri) {
  // rfind with position 0 can match only at the start, which makes it a prefix test. The host name
  // localhost does not match.
  return uri.rfind("http://127.0.0.1:", 0) == 0 || uri.rfind("http://[::1]:", 0) == 0;
}

// Splits at '&' and then at the first '='. Pairs without '=' are dropped and a repeated name keeps
// its last value: "a=1&b&a=2" gives only a = "2". The last pair ends at body.size(), so start
// becomes size + 1 and the loop stops; an empty body passes once and yields nothing.
std::map<std::string, std::string> parseForm(const std::string& body) {
  std::map<std::string, std::string> fields;
  std::size_t start = 0;
  while (start <= body.size()) {
    const std::size_t end = std::min(body.find('&', start), body.size());
    const std::string pair = body.substr(start, end - start);
    const std::size_t eq = pair.find('=');
    if (eq != std::string::npos) {
      fields[Router::percentDecode(pair.substr(0, eq), true)] = Router::percentDecode(pair.substr(eq + 1), true);
    }
    start = end + 1;
  }
  return fields;
}

// The provider's routes return errors in the OAuth shape, whereas the login route throws the
// server's own error types.
Response oauthError(unsigned status, const std::string& error, const std::string& description) {
  return jsonResponse(status, Json{{"error", error}, {"error_description", description}});
}

std::string queryEncode(const std::string& text) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  // The unsigned type matters: a negative char would be invalid for isalnum and would give a
  // negative index into hex. The byte 0x2F ('/') becomes "%2F", from 0x2F >> 4 = 2 and 0x2F & 15 =
  // 15.
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

}  // namespace

void registerOAuthRoutes(Router& router, ApiContext& ctx) {
  auto grants = std::make_shared<Grants>();
  // The suffix gives ID tokens a signing key that differs from signingKey() itself.
  auto idSigner = std::make_shared<JwtSigner>(ctx.accounts.signingKey() + "/oauth-id-token");

  router.add("GET", "/.well-known/openid-configuration", [](const RouteRequest& req) {
    const std::string issuer = issuerOf(req);
    return jsonResponse(200, Json{{"issuer", issuer},
                                  {"authorization_endpoint", issuer + "/oauth2/authorize"},
                                  {"token_endpoint", issuer + "/oauth2/token"},
                                  {"code_challenge_methods_supported", Json::array({"S256"})}});
  });

  router.add("GET", "/oauth2/authorize", [&ctx, grants](const RouteRequest& req) {
    const std::string redirectUri = req.queryParam("redirect_uri");
    // Checked before anything else, since the answer further down sends the browser to this
    // address.
    if (!isLoopbackRedirect(redirectUri)) return oauthError(400, "invalid_request", "redirect_uri must be loopback");
    if (req.queryParam("response_type") != "code" || req.queryParam("client_id").empty() ||
        req.queryParam("code_challenge").empty() || req.queryParam("code_challenge_method") != "S256") {
      return oauthError(400, "invalid_request", "code flow with an S256 challenge and a client_id required");
    }
    const std::string code = randomToken(24);
    {
      std::lock_guard lock(grants->mutex);
      grants->byCode[code] = Grant{req.queryParam("client_id"), redirectUri, req.queryParam("code_challenge"),
                                   ctx.config.demoEmail, ctx.now() + kCodeTtl};
    }
    Response res = emptyResponse(302);
    res.set(boost::beast::http::field::location,
            redirectUri + "?code=" + queryEncode(code) + "&state=" + queryEncode(req.queryParam("state")));
    return res;
  });

  router.add("POST", "/oauth2/token", [&ctx, grants, idSigner](const RouteRequest& req) {
    auto form = parseForm(req.raw.body());
    // [] creates missing fields as empty text, so an absent field fails the comparisons below
    // instead of throwing.
    if (form["grant_type"] != "authorization_code") return oauthError(400, "unsupported_grant_type", "");
    Grant grant;
    {
      // Lookup and erase happen under one lock, so two requests with the same code cannot both get
      // the grant. The grant is copied first because erase invalidates found.
      std::lock_guard lock(grants->mutex);
      const auto found = grants->byCode.find(form["code"]);
      if (found == grants->byCode.end()) return oauthError(400, "invalid_grant", "unknown or used code");
      grant = found->second;
      grants->byCode.erase(found);  // one use, also when the rest is wrong
    }
    // The last second still counts: a code issued at 1000 expires at 1060, is accepted at 1060 and
    // refused at 1061.
    if (grant.expires < ctx.now()) return oauthError(400, "invalid_grant", "code expired");
    if (form["client_id"] != grant.clientId || form["redirect_uri"] != grant.redirectUri) {
      return oauthError(400, "invalid_grant", "client_id or redirect_uri differs from the authorization");
    }
    if (form["code_verifier"].empty() || s256(form["code_verifier"]) != grant.challenge) {
      return oauthError(400, "invalid_grant", "code_verifier does not match the challenge");
    }
    // sub is cut from a hash of the email, so the same account gets the same subject at each
    // sign-in.
    const Json claims{{"iss", issuerOf(req)}, {"aud", grant.clientId}, {"sub", sha256Hex(grant.email).substr(0, 21)},
                      {"email", grant.email},  {"email_verified", true}, {"iat", ctx.now()},
                      {"exp", ctx.now() + kIdTokenTtl}};
    return jsonResponse(200, Json{{"access_token", randomToken(24)},
                                  {"id_token", idSigner->sign(claims)},
                                  {"token_type", "Bearer"},
                                  {"expires_in", kIdTokenTtl},
                                  {"scope", "openid email profile"}});
  });

  router.add("POST", "/api/v1/auth/oauth/login", [&ctx, idSigner](const RouteRequest& req) {
    const Json body = parseJsonObject(req.raw);
    if (requireText(body, "provider") != "google") throw validationError("field 'provider' must be google");
    const auto claims = idSigner->verify(requireText(body, "token"), ctx.now());
    // verify may yield no claims; that is tested before they are read, and the type of email
    // before it is taken as text.
    if (!claims || !claims->contains("email") || !(*claims)["email"].is_string()) {
      throw HttpError(401, "Invalid Google token", "invalid_oauth_token");
    }
    const std::string email = AccountStore::normaliseEmail((*claims)["email"].get<std::string>());
    auto account = ctx.accounts.findByEmail(email);
    // The first sign-in with an unknown address creates the account, under the same normalised
    // email that the lookup uses.
    const std::int64_t userId = account ? account->id : ctx.accounts.create(email, "", "");
    const std::string deviceId = ctx.signInDevice(userId, body);
    ctx.accounts.touchLogin(userId);
    return jsonResponse(200, ctx.tokenAnswer(userId, deviceId));
  });
}

}  // namespace brelmvpn::devserver
