#pragma once

#include <QString>
#include <optional>

namespace brelmx {

// The two readings of a scanned QR text: the value a signed-in device confirms, and what a
// device that is not signed in can sign in with.
class QrLoginPayload {
 public:
  enum class Kind { directSession, tokens, rejected };

  // What a sign-in scan found. `link` is kept for the diagnostics of the kind only.
  struct SignIn {
    Kind kind = Kind::rejected;
    QString sessionId;
    QString token;
    std::optional<QString> refreshToken;
  };

  // The value sent as `qr_code` to confirm another device's sign-in.
  static QString confirmValue(const QString& text);
  // A direct-login session, tokens, or a text that cannot sign in.
  static SignIn signIn(const QString& text);
  // Whether the text counts as a JSON object (begins with "{" and ends with "}").
  static bool looksLikeJsonObject(const QString& text);
};

}  // namespace brelmx
