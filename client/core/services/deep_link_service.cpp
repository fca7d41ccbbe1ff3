#include "core/services/deep_link_service.h"

#include <QUrlQuery>

namespace brelmx {

void DeepLinkService::handleLink(const QUrl& link) {
  if (link.scheme() == QLatin1String("brelmvpn") && link.host() == QLatin1String("reset-password")) {
    handlePasswordResetLink(link);
    return;
  }
  // The query may carry secrets: the link is logged without it.
  m_log.warning(QStringLiteral("Unknown deep link scheme/host: %1")
                    .arg(link.toString(QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo)));
}

void DeepLinkService::handlePasswordResetLink(const QUrl& link) {
  const QString token = QUrlQuery(link).queryItemValue(QStringLiteral("token"), QUrl::FullyDecoded);
  if (token.isEmpty()) {
    m_log.error(QStringLiteral("Password reset link without a token"));
    return;
  }
  m_log.info(QStringLiteral("Password reset link received (token length %1)").arg(token.size()));
  if (m_passwordResetCallback) {
    m_passwordResetCallback(token);
  } else {
    m_pendingPasswordResetToken = token;
  }
}

void DeepLinkService::setPasswordResetCallback(PasswordResetCallback callback) {
  m_passwordResetCallback = std::move(callback);
  if (m_passwordResetCallback && m_pendingPasswordResetToken) {
    const QString token = *m_pendingPasswordResetToken;
    m_pendingPasswordResetToken.reset();
    m_passwordResetCallback(token);
  }
}

}  // namespace brelmx
