#include "core/error/error_localizer.h"

#include <QStringList>

namespace brelmx {

QString localizeErrorKey(const MessageLookup& localizations, const std::optional<QString>& key) {
  if (!key) return {};
  static const QStringList known = {
      QStringLiteral("errorNetworkConnection"),  QStringLiteral("errorRequestTimeout"),
      QStringLiteral("errorInvalidCredentials"), QStringLiteral("errorEmailExists"),
      QStringLiteral("errorInvalidInput"),       QStringLiteral("errorSessionExpired"),
      QStringLiteral("errorServerError"),        QStringLiteral("tooManyAttemptsPleaseWait"),
      QStringLiteral("errorGeneric"),            QStringLiteral("errorSignInFailed"),
      QStringLiteral("statusSignedIn"),          QStringLiteral("statusSignedOut"),
      QStringLiteral("statusSessionRefreshed"),  QStringLiteral("statusPasswordReset"),
      QStringLiteral("statusPasswordChanged"),   QStringLiteral("errorCurrentPasswordIncorrect"),
      QStringLiteral("errorInvalidVerificationCode"),
  };
  if (!known.contains(*key)) return *key;
  return localizations.message(*key).value_or(*key);
}

}  // namespace brelmx
