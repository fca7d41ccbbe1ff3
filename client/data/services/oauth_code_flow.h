#pragma once

#include <QCoroTask>
#include <QStringList>
#include <QUrl>
#include <chrono>
#include <functional>
#include <optional>

#include "core/network/http_client.h"
#include "core/utils/clock.h"

namespace brelmx {

struct OAuthRequest {
  QString clientId;
  QUrl issuer;
  QStringList scopes;
  QString redirectPath;
};

struct OAuthTokenAnswer {
  std::optional<QString> idToken;
};

// OAuth 2 authorization code with PKCE through the system browser: the endpoints come from
// the issuer's discovery document, the code arrives at a loopback redirect, and the code is
// exchanged at the token endpoint with its verifier. Fails with a std::runtime_error whose
// text says what failed; a sign-in the user refused says "cancelled".
class OAuthCodeFlow {
 public:
  using BrowserOpener = std::function<bool(const QUrl&)>;
  static constexpr std::chrono::minutes kBrowserWindow{5};

  explicit OAuthCodeFlow(Clock& clock = Clock::current());

  // Default: the desktop's browser (QDesktopServices).
  void setBrowserOpener(BrowserOpener opener) { m_openBrowser = std::move(opener); }

  QCoro::Task<OAuthTokenAnswer> authorizeAndExchangeCode(OAuthRequest request);

 private:
  // Insecure connections are refused except to a loopback host (the development provider).
  static void requireSecure(const QUrl& url, const char* what);

  Clock& m_clock;
  BrowserOpener m_openBrowser;
  HttpClient m_http;
};

}  // namespace brelmx
