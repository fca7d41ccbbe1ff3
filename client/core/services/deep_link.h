#pragma once

#include <QSet>
#include <QString>
#include <QUrl>
#include <optional>

namespace brelmx {

// What an incoming link asks for, read from its scheme, host, path and decoded query; the
// values it carries (tokens, codes) are never part of its log form.
struct DeepLink {
  enum class Kind {
    verifyCode,            // a one-time sign-in code: `value`
    tokenSignIn,           // an access token in `value`, maybe a refresh token
    signInError,           // `value` is the error text for the sign-in callback
    passwordReset,         // a reset token: `value`
    invalidPasswordReset,  // a reset link without a token
    referral,              // a referral code: `value`
    invalidReferral,       // a referral path without a code
    route,                 // a screen of the app: `value` is the route name ("/support/tutorials")
    unknown,
  };

  Kind kind = Kind::unknown;
  QString value;
  std::optional<QString> refreshToken;
  // A "login" link ends any redemption that is still marked as running.
  bool fromLoginHost = false;

  static DeepLink parse(const QUrl& link, const QSet<QString>& referralHosts);
  // Scheme, host and path only: the query carries the secrets.
  static QString logForm(const QUrl& link);
};

}  // namespace brelmx
