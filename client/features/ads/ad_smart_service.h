#pragma once

#include <QCoroTask>
#include <QObject>
#include <functional>
#include <memory>
#include <optional>

#include "core/platform/connectivity_monitor.h"
#include "core/utils/clock_timer.h"
#include "core/utils/lifetime.h"
#include "features/ads/pending_verification_file.h"
#include "features/ads/records/ad_reward_response.h"
#include "features/ads/records/user_ad_stats.h"

namespace brelmx {

class AdApi;
class Clock;
class PreferencesStore;

// Makes an ad verification survive bad networks: it retries at once a few times, else queues
// the verification in its file and works the queue off when the network returns, on a
// one-minute retry and at the next start; an entry goes after 24 whole hours or five passes.
// It also keeps the last ad statistics as a preload cache for the next start-up.
class AdSmartService : public QObject {
  Q_OBJECT

 public:
  enum class RetryResult { success, failed, noNetwork };

  AdSmartService(AdApi& api, ConnectivityMonitor& connectivity, PreferencesStore& preferences,
                 PendingVerificationFile queueFile, Clock& clock, QObject* parent = nullptr);
  ~AdSmartService() override;

  // Follows connectivity, starts the preload timer and, when online, starts a pass over the
  // queue without waiting for it.
  void initialize();
  QCoro::Task<void> preloadData();
  std::optional<UserAdStats> getCachedStats() const;
  // The cached figures are the signed-in account's: gone at sign-out.
  void forgetCachedStats();
  // The backend's answer, or nothing when the verification was queued instead.
  QCoro::Task<std::optional<AdRewardResponse>> smartVerify(qint64 sessionId, QString token);
  void queueVerification(qint64 sessionId, const QString& token);
  // One pass; a second call while one runs returns at once.
  QCoro::Task<void> processPendingQueue();
  void dispose();

  std::function<void(const AdRewardResponse&)> onVerificationSuccess;
  std::function<void(const QString&)> onVerificationFailed;

  bool isOnline() const { return m_isOnline; }
  bool isProcessingQueue() const { return m_isProcessingQueue; }
  bool retryArmed() const { return m_retryTimer && m_retryTimer->isActive(); }
  std::vector<PendingVerification> storedQueue() const { return m_queueFile.load(); }

  static constexpr auto kPreloadCacheKey = "ad_preload_cache";
  static constexpr auto kLastPreloadKey = "ad_last_preload";

 private:
  void onConnectivityChanged(const QList<ConnectivityResult>& kinds);
  QCoro::Task<RetryResult> retryVerification(PendingVerification entry);
  QCoro::Task<void> checkAndPreload();
  void scheduleRetry();
  void saveQueue(const std::vector<PendingVerification>& queue);
  static bool anyNetwork(const QList<ConnectivityResult>& kinds);

  AdApi& m_api;
  ConnectivityMonitor& m_connectivity;
  PreferencesStore& m_preferences;
  PendingVerificationFile m_queueFile;
  Clock& m_clock;
  bool m_isOnline = true;
  bool m_isProcessingQueue = false;
  QMetaObject::Connection m_connectivitySubscription;
  std::unique_ptr<ClockTimer> m_preloadTimer;
  std::unique_ptr<ClockTimer> m_retryTimer;
  Lifetime m_lifetime;
};

}  // namespace brelmx
