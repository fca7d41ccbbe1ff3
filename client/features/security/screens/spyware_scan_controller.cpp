#include "features/security/screens/spyware_scan_controller.h"

#include <array>

#include "features/security/app_security_provider.h"

namespace brelmx {

namespace {

struct Phase {
  const char* nameKey;
  const char* descriptionKey;
};

constexpr std::array<Phase, SpywareScanController::kPhaseCount> kPhases = {{
    {"systemAnalysis", "analyzingSystemServices"},
    {"packageScan", "scanningInstalledPackages"},
    {"permissionCheck", "checkingDangerousPermissions"},
    {"behaviorAnalysis", "detectingSuspiciousBehaviors"},
    {"networkAudit", "auditingNetworkConnections"},
    {"signatureMatch", "matchingKnownSignatures"},
}};

// The sample list every run sends: a demonstration, not this machine's packages.
QStringList samplePackages() {
  return {QStringLiteral("com.whatsapp"),          QStringLiteral("com.facebook.katana"),
          QStringLiteral("com.instagram.android"), QStringLiteral("com.twitter.android"),
          QStringLiteral("com.google.android.gm"), QStringLiteral("com.android.chrome"),
          QStringLiteral("com.spotify.music"),     QStringLiteral("com.netflix.mediaclient")};
}

}  // namespace

SpywareScanController::SpywareScanController(AppSecurityProvider& provider, Clock& clock, QObject* parent)
    : QObject(parent), m_provider(provider), m_clock(clock) {}

SpywareScanController::~SpywareScanController() { m_lifetime.end(); }

QString SpywareScanController::phaseNameKey(int phase) {
  return phase >= 0 && phase < kPhaseCount ? QString::fromLatin1(kPhases[phase].nameKey) : QString();
}

QString SpywareScanController::phaseDescriptionKey(int phase) {
  return phase >= 0 && phase < kPhaseCount ? QString::fromLatin1(kPhases[phase].descriptionKey) : QString();
}

void SpywareScanController::startScan() {
  if (m_isScanning) return;
  run();
}

QCoro::Task<void> SpywareScanController::run() {
  const Lifetime::Watch alive = m_lifetime.watch();
  m_isScanning = true;
  m_progress = 0;
  m_currentPhase = 0;
  emit changed();
  for (int i = 0; i < kPhaseCount; ++i) {
    m_currentPhase = i;
    m_statusKey = phaseDescriptionKey(i);
    emit changed();
    co_await m_clock.sleep(kPhaseDelay);
    if (!alive.alive()) co_return;
    m_progress = static_cast<double>(i + 1) / kPhaseCount;
    emit changed();
  }
  co_await m_provider.checkForStalkerware(samplePackages());
  if (!alive.alive()) co_return;
  m_isScanning = false;
  m_statusKey = QStringLiteral("scanCompleteStatus");
  emit changed();
}

}  // namespace brelmx
