/*
 * Turns connectivity lists into one delayed signal: a list is stripped of the VPN kind and
 * compared with the last one kept, and a difference restarts a single-shot timer whose timeout
 * emits networkChanged.
 */
#include "presentation/providers/network_change_monitor.h"

#include "core/utils/clock.h"

namespace brelmx {

namespace {

QList<ConnectivityResult> withoutVpn(QList<ConnectivityResult> kinds) {
  kinds.removeAll(ConnectivityResult::vpn);
  return kinds;
}

bool sameKinds(const QList<ConnectivityResult>& before, const QList<ConnectivityResult>& after) {
  // Order does not count: the same kinds listed the other way round are no change.
  if (before.size() != after.size()) return false;
  return std::all_of(after.begin(), after.end(), [&](ConnectivityResult kind) { return before.contains(kind); });
}

}  // namespace

NetworkChangeMonitor::NetworkChangeMonitor(ConnectivityMonitor& connectivity, Clock& clock, QObject* parent)
    : QObject(parent), m_connectivity(connectivity), m_clock(clock) {}

NetworkChangeMonitor::~NetworkChangeMonitor() = default;

void NetworkChangeMonitor::start() {
  if (m_started || m_disposed) return;
  m_started = true;
  // The baseline is read before connecting, so the first notification is compared with the state
  // at start.
  m_lastKinds = withoutVpn(m_connectivity.current());
  m_subscription = connect(&m_connectivity, &ConnectivityMonitor::changed, this, &NetworkChangeMonitor::onConnectivity);
}

void NetworkChangeMonitor::dispose() {
  if (m_disposed) return;
  m_disposed = true;
  if (m_debounce) m_debounce->stop();
  disconnect(m_subscription);
}

void NetworkChangeMonitor::onConnectivity(const QList<ConnectivityResult>& results) {
  if (m_disposed) return;
  const QList<ConnectivityResult> kinds = withoutVpn(results);
  const std::optional<QList<ConnectivityResult>> before = std::exchange(m_lastKinds, kinds);
  if (before && sameKinds(*before, kinds)) return;
  if (!m_debounce) {
    m_debounce = m_clock.createTimer(this);
    m_debounce->setSingleShot(true);
    connect(m_debounce.get(), &ClockTimer::timeout, this, [this] {
      if (!m_disposed) emit networkChanged();
    });
  }
  // Restarting pushes the signal back: changes at 0 and 300 ms give one networkChanged at 800 ms.
  m_debounce->stop();
  m_debounce->start(kDebounce);
}

}  // namespace brelmx
