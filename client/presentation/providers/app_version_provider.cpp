/*
 * Keeps the newest version answer: initialize() awaits one check and then starts a timer whose
 * ticks start further checks, each replacing the result and emitting changed().
 */
#include "presentation/providers/app_version_provider.h"

#include <QPointer>

namespace brelmx {

AppVersionProvider::AppVersionProvider(std::unique_ptr<AppVersionService> service, Clock& clock, QObject* parent)
    : QObject(parent), m_service(std::move(service)), m_clock(clock) {}

AppVersionProvider::~AppVersionProvider() = default;

QCoro::Task<void> AppVersionProvider::initialize() {
  if (!m_service) co_return;
  QPointer<AppVersionProvider> self(this);
  co_await doCheck();
  // Checked after the await: the provider may be gone, or another initialize() may have made the
  // timer meanwhile.
  if (!self || m_timer) co_return;
  m_timer = m_clock.createTimer(this);
  connect(m_timer.get(), &ClockTimer::timeout, this, [this] { doCheck(); });
  m_timer->start(std::chrono::duration_cast<std::chrono::milliseconds>(kRecheckPeriod));
}

QCoro::Task<void> AppVersionProvider::doCheck() {
  QPointer<AppVersionProvider> self(this);
  // This copy keeps the service alive while the check is suspended, even if the provider is
  // destroyed.
  const std::shared_ptr<AppVersionService> service = m_service;
  AppVersionCheckResult answer = co_await service->check();
  if (!self) co_return;
  m_result = std::move(answer);
  emit changed();
}

}  // namespace brelmx
