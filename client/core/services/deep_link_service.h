#pragma once

#include <QString>
#include <QUrl>
#include <functional>
#include <optional>

#include "core/utils/logger.h"

namespace brelmx {

// The links that open the client from outside. So far only password-reset links
// ("brelmvpn://reset-password?token=…"): their token goes to the reset screen's callback, or
// waits until a screen registers one. Only the latest waiting token is kept.
class DeepLinkService {
 public:
  using PasswordResetCallback = std::function<void(const QString& token)>;

  DeepLinkService() = default;

  // Handles one received link; links of other kinds are logged and dropped.
  void handleLink(const QUrl& link);

  const std::optional<QString>& pendingPasswordResetToken() const { return m_pendingPasswordResetToken; }
  void clearPendingPasswordResetToken() { m_pendingPasswordResetToken.reset(); }
  // Replaces any earlier callback; a waiting token is handed to it at once.
  void setPasswordResetCallback(PasswordResetCallback callback);
  void clearPasswordResetCallback() { m_passwordResetCallback = nullptr; }

 private:
  void handlePasswordResetLink(const QUrl& link);

  Logger m_log{QStringLiteral("DeepLinkService")};
  PasswordResetCallback m_passwordResetCallback;
  std::optional<QString> m_pendingPasswordResetToken;
};

}  // namespace brelmx
