/*
 * Runs the browse service and the timer that starts it again. Both operations are coroutines that
 * may resume after this object is gone, so each takes a lifetime watch before its first wait.
 */
#include "features/mesh/screens/mdns_discovery_controller.h"

#include <chrono>

#include "core/utils/clock.h"

namespace brelmx {

MdnsDiscoveryController::MdnsDiscoveryController(MdnsBrowser& browser, Clock& clock, QObject* parent)
    : QObject(parent), m_clock(clock), m_service(browser, clock) {}

MdnsDiscoveryController::~MdnsDiscoveryController() {
  m_lifetime.end();
  m_restartTimer.reset();
}

QCoro::Task<void> MdnsDiscoveryController::startDiscovery() {
  const Lifetime::Watch alive = m_lifetime.watch();
  co_await m_service.startDiscovery();
  if (!alive.alive()) co_return;
  // Replacing the timer drops the former one, so repeated starts leave a single tick.
  m_restartTimer = m_clock.createTimer();
  connect(m_restartTimer.get(), &ClockTimer::timeout, this, [this] { m_service.startDiscovery(); });
  m_restartTimer->start(std::chrono::seconds(5));
}

QCoro::Task<void> MdnsDiscoveryController::stopDiscovery() {
  const Lifetime::Watch alive = m_lifetime.watch();
  m_restartTimer.reset();
  co_await m_service.stopDiscovery();
  if (!alive.alive()) co_return;
}

}  // namespace brelmx
