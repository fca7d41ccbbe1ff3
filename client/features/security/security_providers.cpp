/*
 * Owns the three providers and decides what opening a dashboard loads: a full initialisation the
 * first time, statistics afterwards. Two flags keep overlapping openings from initialising twice.
 */
#include "features/security/security_providers.h"

#include "core/utils/console.h"

namespace brelmx {

SecurityProviders::SecurityProviders(BrelmGuardClient& client, QObject* parent)
    : QObject(parent), m_threatIntel(client), m_appSecurity(client), m_scamGuard(client) {}

SecurityProviders::~SecurityProviders() { m_lifetime.end(); }

QCoro::Task<void> SecurityProviders::openDashboard() {
  const Lifetime::Watch alive = m_lifetime.watch();
  if (m_initialized) {
    // Both loads are started before the first is awaited, so they overlap instead of running one
    // after the other.
    QCoro::Task<void> threats = m_threatIntel.loadStats();
    QCoro::Task<void> scams = m_scamGuard.loadStats();
    co_await std::move(threats);
    co_await std::move(scams);
    co_return;
  }
  // A second opening during initialisation returns at once and does not wait for the first to
  // finish.
  if (m_initializing) co_return;
  m_initializing = true;
  try {
    QCoro::Task<void> threats = m_threatIntel.initialize();
    QCoro::Task<void> apps = m_appSecurity.initialize();
    QCoro::Task<void> scams = m_scamGuard.initialize();
    co_await std::move(threats);
    co_await std::move(apps);
    co_await std::move(scams);
  } catch (const OwnerGone&) {
    // Passed on and not logged, because the flags below must not be touched once the owner is
    // gone.
    throw;
  } catch (const std::exception& e) {
    printConsoleLine(QStringLiteral("Error initializing security providers: ") + QString::fromUtf8(e.what()));
  }
  alive.ensureAlive();
  m_initializing = false;
  // Also reached after a logged failure, so later openings take the statistics path.
  m_initialized = true;
}

}  // namespace brelmx
