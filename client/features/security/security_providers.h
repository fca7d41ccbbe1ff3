#pragma once

#include <QCoroTask>
#include <QObject>

#include "core/utils/lifetime.h"
#include "features/security/app_security_provider.h"
#include "features/security/threat_intel_provider.h"
#include "features/security/vozu_zadur_provider.h"

namespace brelmx {

// The security area's three providers for the life of the root view, over the one client.
// The first dashboard opening initialises them; later openings refresh the statistics only,
// so reopening never appends another feed page.
class SecurityProviders : public QObject {
  Q_OBJECT

 public:
  explicit SecurityProviders(BrelmGuardClient& client, QObject* parent = nullptr);
  ~SecurityProviders() override;

  ThreatIntelProvider& threatIntel() { return m_threatIntel; }
  AppSecurityProvider& appSecurity() { return m_appSecurity; }
  VozuZadurProvider& scamGuard() { return m_scamGuard; }
  bool isInitialized() const { return m_initialized; }

  // What a dashboard runs when it opens.
  QCoro::Task<void> openDashboard();

 private:
  ThreatIntelProvider m_threatIntel;
  AppSecurityProvider m_appSecurity;
  VozuZadurProvider m_scamGuard;
  bool m_initialized = false;
  bool m_initializing = false;
  Lifetime m_lifetime;
};

}  // namespace brelmx
