/*
 * Plays a timed sequence of scan steps, sends a fixed sample to the provider and shapes the stored
 * verdict for the screen. startScan() launches the run() coroutine, which advances the progress
 * and status key and emits changed after each move; heroState(), steps() and result() are then
 * read afresh. The verdict itself stays in the provider, while the progress lives here. The
 * coroutine can outlast the controller, so it checks its lifetime watch after each wait before
 * touching a member.
 */
#include "features/security/screens/pegasus_check_controller.h"

#include <array>

#include "app_localizations.h"
#include "core/platform/desktop_share.h"
#include "features/security/app_security_provider.h"
#include "rtl_helper.h"

namespace brelmx {

namespace {

struct Step {
  int percent;
  const char* statusKey;
};

// The percentages must rise, and their order must match the labels in steps(). The last one stops
// at 95 because 100 is set only after the provider's check has returned.
constexpr std::array<Step, 5> kSteps = {{{20, "collectingInstalledAppsProgress"},
                                         {40, "analyzingRunningProcesses"},
                                         {60, "checkingSystemFilesProgress"},
                                         {80, "scanningForIndicatorsProgress"},
                                         {95, "generatingReportProgress"}}};

// The fixed sample profile every run sends: a demonstration, not this machine.
nlohmann::ordered_json sampleDevice() {
  return {{"model", "Pixel 7"}, {"os_version", "Android 14"}, {"security_patch", "2024-01-01"}};
}

}  // namespace

PegasusCheckController::PegasusCheckController(AppSecurityProvider& provider, Clock& clock, QObject* parent)
    : QObject(parent), m_provider(provider), m_clock(clock) {
  connect(&provider, &AppSecurityProvider::changed, this, &PegasusCheckController::changed);
}

void PegasusCheckController::setLanguage(const QString& language) {
  if (m_language.set(language)) emit changed();
}

QString PegasusCheckController::number(int value) const {
  return ui::RtlHelper::formatNumber(m_language.code(), QVariant(value));
}

QString PegasusCheckController::heroState() const {
  // Scanning is tested first, so a verdict from an earlier run stays hidden while a new one is
  // under way.
  if (m_isScanning) return QStringLiteral("scanning");
  const auto& result = m_provider.pegasusResult();
  if (!result) return QStringLiteral("none");
  return result->isPegasusDetected ? QStringLiteral("detected") : QStringLiteral("clean");
}

PegasusView PegasusCheckController::result() const {
  const auto& result = m_provider.pegasusResult();
  if (!result) return {};
  const qsizetype indicators = result->indicators.size();
  // The values are matched to the fields of PegasusView by position, so a field added or moved
  // there must be added or moved here too. A score of exactly 50 does not count as high.
  return {true,
          result->isPegasusDetected,
          number(int(result->riskScore)),
          result->riskScore > 50,
          number(int(indicators)),
          indicators > 0,
          result->indicators,
          result->suspiciousProcesses,
          result->suspiciousPackages,
          result->recommendation,
          m_language.texts().lastScanned(
              ui::RtlHelper::formatDateTime(m_language.code(), result->checkedAt.toLocalTime()))};
}

QVariantList PegasusCheckController::steps() const {
  const auto& l = m_language.texts();
  // Paired with kSteps by index: a step added there needs a label here, or the loop reads past the
  // end of this array.
  const QString labels[] = {l.collectingInstalledApps(), l.analyzingProcesses(), l.checkingSystemFiles(),
                            l.scanningForIndicators(), l.generatingReport()};
  QVariantList rows;
  for (std::size_t i = 0; i < kSteps.size(); ++i) {
    // At progress 60 the first three rows are done. Progress stays at 100 after a run, so all rows
    // remain done until the next run resets it.
    rows.append(QVariant::fromValue(PegasusStep{labels[i], m_scanProgress >= kSteps[i].percent}));
  }
  return rows;
}

void PegasusCheckController::copy(const QString& text) {
  copyTextToClipboard(text);
  emit messageShown(m_language.texts().copiedToClipboard());
}

// Ending the lifetime makes a suspended run() return at its next check instead of using destroyed
// members.
PegasusCheckController::~PegasusCheckController() { m_lifetime.end(); }

void PegasusCheckController::startScan() {
  if (m_isScanning) return;
  // The task is not awaited; the coroutine runs on by itself. It starts at once, so m_isScanning
  // is already set when this call returns and a second click is turned away.
  run();
}

QCoro::Task<void> PegasusCheckController::run() {
  const Lifetime::Watch alive = m_lifetime.watch();
  m_isScanning = true;
  m_scanProgress = 0;
  m_scanStatusKey = QStringLiteral("initializingScanStatus");
  emit changed();
  for (const Step& step : kSteps) {
    // Five waits of 800 ms put the provider's check about 4 seconds after the start.
    co_await m_clock.sleep(kStepDelay);
    if (!alive.alive()) co_return;
    m_scanProgress = step.percent;
    m_scanStatusKey = QString::fromLatin1(step.statusKey);
    emit changed();
  }
  const QStringList packages = {QStringLiteral("com.whatsapp"), QStringLiteral("com.facebook.orca"),
                                QStringLiteral("com.google.android.gm"), QStringLiteral("com.instagram.android")};
  const QStringList processes = {QStringLiteral("system_server"), QStringLiteral("com.android.systemui")};
  // The provider outlives every screen; it stores the reply even when this one has gone.
  AppSecurityProvider& provider = m_provider;
  Clock& clock = m_clock;
  co_await provider.checkForPegasus(sampleDevice(), packages, processes);
  if (!alive.alive()) co_return;
  m_scanProgress = 100;
  m_scanStatusKey = QStringLiteral("scanCompleteStatus");
  emit changed();
  // The flag is still set during this hold, so the finished progress stays visible for 500 ms
  // before heroState() moves on to the verdict.
  co_await clock.sleep(kCompleteHold);
  if (!alive.alive()) co_return;
  m_isScanning = false;
  emit changed();
}

}  // namespace brelmx
