#pragma once

#include <QCoroTask>
#include <QObject>
#include <QSet>
#include <QUrl>
#include <chrono>
#include <functional>
#include <optional>

#include "core/services/deep_link.h"
#include "core/utils/clock.h"
#include "core/utils/logger.h"

namespace brelmx {

class RouteOpener;

class DeepLinkReceiver;

// Routes the links that open the client: magic-link sign-in by token or by code, password
// reset and referral links. It signs in nobody itself: tokens and codes go to the callbacks
// of the sign-in gate and the password-reset screen, and what arrives before its callback
// waits (only the latest). While a token or code is being redeemed other links are dropped.
class DeepLinkService : public QObject {
  Q_OBJECT

 public:
  using MagicLinkCallback =
      std::function<QCoro::Task<void>(QString accessToken, std::optional<QString> refreshToken, std::optional<QString> error)>;
  using MagicVerifyCallback = std::function<QCoro::Task<void>(QString code)>;
  using PasswordResetCallback = std::function<void(QString token)>;

  static constexpr std::chrono::milliseconds kLaunchLinkDelay{300};
  static constexpr std::chrono::milliseconds kPendingLinkDelay{500};
  static constexpr std::chrono::milliseconds kProcessingLimit{15000};

  // Without a receiver links arrive only through handleLink.
  explicit DeepLinkService(DeepLinkReceiver* receiver = nullptr, Clock& clock = Clock::current(),
                           QSet<QString> referralHosts = defaultReferralHosts(), QObject* parent = nullptr);

  // The service's web site, bare and with "www.", and the parent domain of the production API.
  static QSet<QString> defaultReferralHosts();

  // Starts listening (again) and handles the launch link.
  QCoro::Task<void> initialize();
  // Restarts listening when the link stream has ended.
  QCoro::Task<void> ensureActive();
  bool isListening() const { return m_listening; }
  bool isProcessing() const { return m_isProcessing; }

  // A link that waited for this callback is handled kPendingLinkDelay later.
  void setMagicLinkCallback(MagicLinkCallback callback);
  // A code that waited is handed over at once.
  void setMagicVerifyCallback(MagicVerifyCallback callback);
  void setPasswordResetCallback(PasswordResetCallback callback);
  void clearPasswordResetCallback();
  const std::optional<QString>& pendingPasswordResetToken() const { return m_pendingPasswordResetToken; }
  void clearPendingPasswordResetToken() { m_pendingPasswordResetToken.reset(); }

  // Ends the processing state and drops a waiting link.
  void forceReset();
  // forceReset, then ensureActive without waiting.
  void resetState();

  // One received link; before the sign-in gate registers its callback every link waits.
  void handleLink(const QUrl& link);
  // Where a link to a screen of the app opens; without one such links are only logged.
  void setRouteOpener(RouteOpener* routes) { m_routes = routes; }

 private:
  void stopListening();
  void handleMagicVerifyCode(const QString& code);
  void handleTokenSignIn(const QString& token, const std::optional<QString>& refreshToken);
  void handlePasswordReset(const QString& token);
  void reportSignInError(const QString& error);
  void openRoute(const QString& route, const QString& shown);
  void startSafetyTimer();
  QCoro::Task<void> handleLater(QUrl link, std::chrono::milliseconds delay);
  QCoro::Task<void> clearAfterLimit();
  QCoro::Task<void> awaitRedemption(QCoro::Task<void> redemption, QString failureLine);

  DeepLinkReceiver* m_receiver;
  Clock& m_clock;
  const QSet<QString> m_referralHosts;
  RouteOpener* m_routes = nullptr;
  Logger m_log{QStringLiteral("DeepLinkService")};
  bool m_listening = false;
  QList<QMetaObject::Connection> m_listener;
  MagicLinkCallback m_magicLinkCallback;
  MagicVerifyCallback m_magicVerifyCallback;
  PasswordResetCallback m_passwordResetCallback;
  std::optional<QUrl> m_pendingDeepLink;
  bool m_isProcessing = false;
  std::optional<QString> m_pendingMagicVerifyCode;
  std::optional<QString> m_pendingPasswordResetToken;
};

}  // namespace brelmx
