#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

#include "core/utils/logger.h"

namespace brelmx {

class AuthProvider;
class DeepLinkService;

// The sign-in gate's side of the deep links: magic-link tokens and codes are redeemed through
// AuthProvider while nobody is signed in (the gate then shows home), a failed redemption is
// reported, and each sign-out resets the links' state so the next link is heard.
class DeepLinkSignIn : public QObject {
  Q_OBJECT
  Q_PROPERTY(bool isProcessing READ isProcessing NOTIFY processingChanged)

 public:
  // `languageCode` gives the interface language of the failure messages.
  DeepLinkSignIn(DeepLinkService& links, AuthProvider& auth, std::function<QString()> languageCode,
                 QObject* parent = nullptr);

  bool isProcessing() const { return m_isProcessing; }
  // Registers the callbacks and starts listening; once, after the first frame.
  void start();

 signals:
  void processingChanged();
  // A redemption failed; the text is in the interface language.
  void failed(const QString& message);

 private:
  QCoro::Task<void> onMagicLink(QString accessToken, std::optional<QString> refreshToken, std::optional<QString> error);
  QCoro::Task<void> onMagicVerify(QString code);
  QCoro::Task<void> redeem(std::function<QCoro::Task<bool>()> attempt);
  bool acceptsLinks() const;
  void setProcessing(bool processing);
  void followAuth();

  DeepLinkService& m_links;
  AuthProvider& m_auth;
  std::function<QString()> m_languageCode;
  Logger m_log{QStringLiteral("DeepLinkSignIn")};
  bool m_isProcessing = false;
  bool m_wasAuthenticated = false;
};

}  // namespace brelmx
