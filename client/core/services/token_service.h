#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

#include "core/utils/clock.h"
#include "core/utils/logger.h"

namespace brelmx {

class TokenStore;

// Keeps the access token usable: hands the VPN code a valid token, refreshes shortly
// before expiry while signed in, and every 60 s checks that the backend still accepts the
// session, ending it after three authentication failures in a row.
class TokenService : public QObject {
  Q_OBJECT

 public:
  explicit TokenService(TokenStore& store, Clock& clock = Clock::current(), QObject* parent = nullptr);
  ~TokenService() override;

  // The claims object, or nothing for an empty or malformed token.
  std::optional<nlohmann::ordered_json> parseJwt(const std::optional<QString>& token) const;
  std::optional<QDateTime> getTokenExpiration(const std::optional<QString>& token) const;
  // Zero when the expiry is unknown or past.
  std::chrono::milliseconds timeUntilExpiration(const std::optional<QString>& token) const;
  bool isTokenExpired(const std::optional<QString>& token) const;
  // True when the expiry is unknown or less than 1800 s away.
  bool needsRefresh(const std::optional<QString>& token) const;
  std::optional<qint64> getUserId(const std::optional<QString>& token) const;
  std::optional<QString> getRefreshToken() const;

  // A usable access token, refreshed first when it is close to expiry; fails with a
  // PlainException the connection engine shows.
  QCoro::Task<QString> ensureValidToken();

  // Called by the sign-in state after every sign-in and restore, and at sign-out.
  void startProactiveRefresh();
  void stopProactiveRefresh();

  // Set by the sign-in state; may be called more than once.
  std::function<void()> onSessionExpired;

  bool isRefreshScheduled() const;
  bool isSessionCheckRunning() const;
  int sessionFailureCount() const { return m_authFailureCount; }

 private:
  using Action = void (TokenService::*)();

  void scheduleNextRefresh();
  void armRefreshTimer(std::chrono::milliseconds delay, Action action);
  void startProactiveRefreshNow();
  QCoro::Task<void> performProactiveRefresh();
  void handleRefreshFailure();
  void startSessionValidityChecks();
  void startSessionCheckNow();
  QCoro::Task<void> checkSessionValidity();
  void expireSession();

  TokenStore& m_store;
  Clock& m_clock;
  Logger m_log{QStringLiteral("TokenService")};
  // Both timers live as long as the service; stopping one cancels what it would run.
  std::unique_ptr<ClockTimer> m_refreshTimer;
  Action m_refreshAction = nullptr;
  std::unique_ptr<ClockTimer> m_sessionTimer;
  std::optional<QDateTime> m_startTime;
  // Moves on at every start and stop, so a refresh that finishes after a stop schedules nothing.
  quint64 m_generation = 0;
  // The schedule follows a refresh that succeeded.
  bool m_justRefreshed = false;
  bool m_checkRunning = false;
  int m_authFailureCount = 0;
};

}  // namespace brelmx
