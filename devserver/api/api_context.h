#pragma once

#include "api/account_store.h"
#include "api/qr_login_state.h"
#include "api/security_state.h"
#include "core/attempt_limiter.h"
#include "core/dev_config.h"
#include "core/dev_outbox.h"
#include "core/failure_script.h"
#include "core/jwt_signer.h"
#include "core/request_log.h"
#include "core/router.h"
#include "core/test_ca.h"

#include <cstdint>
#include <functional>

namespace brelmvpn::devserver {

// What every route area shares: the stores, the token signer, the dev-only state and the clock.
class ApiContext {
 public:
  ApiContext(const DevConfig& config, AccountStore& accounts, const JwtSigner& signer, RequestLog& log,
             FailureScript& failures, DevOutbox& outbox, const TestCa* ca, std::function<std::int64_t()> now);

  const DevConfig& config;
  AccountStore& accounts;
  const JwtSigner& signer;
  RequestLog& log;
  FailureScript& failures;
  DevOutbox& outbox;
  const TestCa* ca;  // null without a TLS listener
  AttemptLimiter signInFailures{10, 15 * 60};
  SecurityState security;
  QrLoginState qrLogins;
  // Keeps an ended live chat as a closed ticket of the user: the ticket number the chat
  // announced, the subject, and the transcript lines ({user_name, is_staff, content, created_at}).
  // Set by the support routes; unset, a transcript is dropped.
  std::function<void(std::int64_t userId, const std::string& ticketNumber, const std::string& subject, Json lines)>
      fileChatTranscript;

  // A 429 "Too many attempts. Please wait." while `key` has too many recent failures.
  void checkAttempts(const std::string& key);

  std::int64_t now() const { return m_now(); }
  std::string nowIso() const;
  // The user of a valid bearer access token, else a 401 "Not authenticated".
  std::int64_t requireUserId(const RouteRequest& request) const;
  // The second demo account, whose areas seed data of their own (DevConfig::secondDemoEmail).
  bool isSecondDemoAccount(std::int64_t userId);
  // The active account a valid access token names, else 0.
  std::int64_t userIdOfToken(const std::string& token) const;
  // The device a bearer token was issued to (its "device_id" claim), empty when none.
  std::string currentDeviceId(const RouteRequest& request) const;
  // Signs in: a fresh access and refresh token with the account, in the "data" envelope; a
  // sign-in that named its device carries it in the access token.
  Json tokenAnswer(std::int64_t userId, const std::string& deviceId = {}) const;
  // The device facts a sign-in sent (`device_id`, `platform`, `fcm_token`, `client_metadata`):
  // checked (422 when malformed) and recorded for the account unless its device list is full.
  // Yields the device id for tokenAnswer, empty when none was sent.
  std::string signInDevice(std::int64_t userId, const Json& body);

 private:
  std::function<std::int64_t()> m_now;
};

// Where the client reached this server, as "http://" and the Host header; the demo's clients
// sit on this machine, so an absent header means 127.0.0.1.
std::string requestOrigin(const RouteRequest& req);
// The HTTPS listener's bound port, set once before the first request (0: none), and the same host
// as the request's on it ("https://HOST:PORT") for what clients take only over TLS (pictures,
// media); the plain origin without an HTTPS listener.
void setSecurePort(std::uint16_t port);
std::string secureRequestOrigin(const RouteRequest& req);

}  // namespace brelmvpn::devserver
