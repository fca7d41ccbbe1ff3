#include "features/security/screens/pegasus_check_controller.h"

#include <array>

#include "features/security/app_security_provider.h"

namespace brelmx {

namespace {

struct Step {
  int percent;
  const char* statusKey;
};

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
    : QObject(parent), m_provider(provider), m_clock(clock) {}

PegasusCheckController::~PegasusCheckController() { m_lifetime.end(); }

void PegasusCheckController::startScan() {
  if (m_isScanning) return;
  run();
}

QCoro::Task<void> PegasusCheckController::run() {
  const Lifetime::Watch alive = m_lifetime.watch();
  m_isScanning = true;
  m_scanProgress = 0;
  m_scanStatusKey = QStringLiteral("initializingScanStatus");
  emit changed();
  for (const Step& step : kSteps) {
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
  co_await clock.sleep(kCompleteHold);
  if (!alive.alive()) co_return;
  m_isScanning = false;
  emit changed();
}

}  // namespace brelmx
