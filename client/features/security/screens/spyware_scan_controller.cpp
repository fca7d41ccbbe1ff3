/*
 * Plays a timed sequence of scan phases and then asks the provider for one stalkerware check of a
 * fixed package list. startScan launches the coroutine run, which moves the phase, progress and
 * status key forward and emits changed after each step, so that the getters can be read again.
 * Findings are not stored here: they are read from the provider, whose changed signal is passed
 * on.
 */
#include "features/security/screens/spyware_scan_controller.h"

#include <array>

#include "app_localizations.h"
#include "features/security/app_security_provider.h"
#include "features/security/screens/spyware_scan_values.h"
#include "presentation/localization/app_message_lookup.h"
#include "rtl_helper.h"

namespace brelmx {

namespace {

struct Phase {
  const char* nameKey;
  const char* descriptionKey;
  const char* icon;
};

// The index is the phase number used by run, phases and the key getters, so the order here is the
// order on screen.
constexpr std::array<Phase, SpywareScanController::kPhaseCount> kPhases = {{
    {"systemAnalysis", "analyzingSystemServices", "settings"},
    {"packageScan", "scanningInstalledPackages", "widget"},
    {"permissionCheck", "checkingDangerousPermissions", "shield"},
    {"behaviorAnalysis", "detectingSuspiciousBehaviors", "dna"},
    {"networkAudit", "auditingNetworkConnections", "wifi_find"},
    {"signatureMatch", "matchingKnownSignatures", "fingerprint"},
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
    : QObject(parent), m_provider(provider), m_clock(clock) {
  connect(&provider, &AppSecurityProvider::changed, this, &SpywareScanController::changed);
}

void SpywareScanController::setLanguage(const QString& language) {
  if (m_language.set(language)) emit changed();
}

QVariantList SpywareScanController::detected() const {
  const auto& l = m_language.texts();
  QVariantList list;
  for (const AppScanResult& app : m_provider.detected()) {
    // Stalkerware takes precedence when an app carries both flags; an app with neither is labelled
    // suspicious.
    const QString kind = app.isStalkerware ? l.stalkerwareLabel() : (app.isSpyware ? l.spywareLabel() : l.suspicious());
    // The package name stands in for a missing app name, and at most the first three threats are
    // passed on.
    list.append(QVariant::fromValue(SpywareThreat{app.appName.value_or(app.packageName), app.packageName, kind,
                                                  l.riskLabelScore(app.riskScore), app.threats.mid(0, 3)}));
  }
  return list;
}

bool SpywareScanController::hasAppResults() const { return !m_provider.results().empty(); }

// The cast cuts the fraction off: one phase of six gives 16, five give 83, and all six give 100.
QString SpywareScanController::percentText() const {
  return ui::RtlHelper::formatNumber(m_language.code(), QVariant(int(m_progress * 100))) + QLatin1Char('%');
}

QVariantList SpywareScanController::phases() const {
  const AppMessageLookup lookup(m_language.name());
  QVariantList rows;
  for (int i = 0; i < kPhaseCount; ++i) {
    // With phase 2 running, 0 and 1 are done and 3 to 5 pending. Once scanning stops, all six read
    // pending again, whatever m_currentPhase holds.
    const QString state = !m_isScanning || i > m_currentPhase ? QStringLiteral("pending")
                          : i < m_currentPhase              ? QStringLiteral("done")
                                                            : QStringLiteral("running");
    rows.append(QVariant::fromValue(
        SpywarePhase{lookup.message(QString::fromLatin1(kPhases[i].nameKey)).value_or(QString()),
                     lookup.message(QString::fromLatin1(kPhases[i].descriptionKey)).value_or(QString()),
                     QString::fromLatin1(kPhases[i].icon), state}));
  }
  return rows;
}

// Marks the lifetime as over, so a suspended run returns at its next check instead of writing to a
// destroyed object.
SpywareScanController::~SpywareScanController() { m_lifetime.end(); }

QString SpywareScanController::phaseNameKey(int phase) {
  return phase >= 0 && phase < kPhaseCount ? QString::fromLatin1(kPhases[phase].nameKey) : QString();
}

QString SpywareScanController::phaseDescriptionKey(int phase) {
  return phase >= 0 && phase < kPhaseCount ? QString::fromLatin1(kPhases[phase].descriptionKey) : QString();
}

// The task is dropped on purpose: a QCoro task starts at once and continues on its own. run sets
// m_isScanning before its first wait, so a second call during a scan returns here.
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
    // Must precede every member access after the wait, since the controller may have been
    // destroyed meanwhile.
    if (!alive.alive()) co_return;
    m_progress = static_cast<double>(i + 1) / kPhaseCount;
    emit changed();
  }
  // Progress is already 1 here, but the last phase stays running and m_isScanning true until the
  // check returns.
  co_await m_provider.checkForStalkerware(samplePackages());
  if (!alive.alive()) co_return;
  m_isScanning = false;
  m_statusKey = QStringLiteral("scanCompleteStatus");
  emit changed();
}

}  // namespace brelmx
