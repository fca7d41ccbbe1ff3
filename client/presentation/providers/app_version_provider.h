#pragma once

#include <QObject>
#include <QString>
#include <chrono>
#include <memory>

#include "core/utils/clock.h"
#include "data/models/app_version_check_result.h"
#include "data/services/app_version_service.h"

namespace brelmx {

// The last answer of the app-version check, asked at start and then every six hours. It
// starts with the no-update result and notifies after every check, also when nothing changed.
class AppVersionProvider : public QObject {
  Q_OBJECT
  Q_PROPERTY(bool updateRequired READ updateRequired NOTIFY changed)
  Q_PROPERTY(bool updateRecommended READ updateRecommended NOTIFY changed)
  Q_PROPERTY(QString latestVersion READ latestVersion NOTIFY changed)

 public:
  static constexpr std::chrono::seconds kRecheckPeriod{21600};

  // Without a service (a start-up that failed before the REST client) nothing is ever asked.
  explicit AppVersionProvider(std::unique_ptr<AppVersionService> service, Clock& clock = Clock::current(),
                              QObject* parent = nullptr);
  ~AppVersionProvider() override;

  const AppVersionCheckResult& result() const { return m_result; }
  bool updateRequired() const { return m_result.updateRequired; }
  bool updateRecommended() const { return m_result.updateRecommended; }
  QString latestVersion() const { return m_result.latestVersion; }

  // One check, then the periodic re-check. Started, not awaited, by whoever makes the provider.
  QCoro::Task<void> initialize();

 signals:
  void changed();

 private:
  // A check still running when the next one starts goes on; each one's answer replaces the
  // result when it arrives.
  QCoro::Task<void> doCheck();

  // Shared with the checks under way, which may outlive the provider.
  std::shared_ptr<AppVersionService> m_service;
  Clock& m_clock;
  AppVersionCheckResult m_result = AppVersionCheckResult::neutral();
  std::unique_ptr<ClockTimer> m_timer;
};

}  // namespace brelmx
