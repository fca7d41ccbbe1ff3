/*
 * Drives device pairing from a scanned or typed code to a paired device. The code is parsed and
 * claimed at the backend, and the claim supplies the setup code and its expiry; checkStatus() then
 * polls until the device reports itself activated. State changes go through setState(), which also
 * runs the one-second expiry ticker. Requests are coroutines, so after each wait they check that
 * the controller still exists, and polls also check that their generation is current.
 */
#include "features/mesh/screens/device_pairing_controller.h"

#include <chrono>

#include "core/utils/clock.h"
#include "features/mesh/records/device_pairing_status_details.h"

namespace brelmx {

DevicePairingController::DevicePairingController(RestApiClient& client, Clock& clock, QObject* parent)
    : QObject(parent), m_api(client), m_clock(clock), m_expiryTicker(clock.createTimer()) {
  connect(m_expiryTicker.get(), &ClockTimer::timeout, this, [this] {
    // The signal comes before the stop, so the page also gets the tick on which the time reaches
    // zero.
    emit progressChanged();
    if (isExpired()) m_expiryTicker->stop();
  });
}

DevicePairingController::~DevicePairingController() {
  // The lifetime ends first, so a coroutine that resumes later sees it and leaves without touching
  // members.
  m_lifetime.end();
  m_pollTimer.reset();
  m_expiryTicker.reset();
}

void DevicePairingController::setState(PairingState state) {
  m_state = state;
  const bool codeShown = state == PairingState::showingCode || state == PairingState::waitingForDevice;
  // An active ticker is left running, so going from the code to waiting does not restart its
  // second. The expiry test reads m_claim, so a new claim must be stored before this is called.
  if (codeShown && !m_expiryTicker->isActive() && !isExpired()) m_expiryTicker->start(std::chrono::seconds(1));
  if (!codeShown) m_expiryTicker->stop();
  emit stateChanged();
}

void DevicePairingController::fail(PairingFailure::Step step, QString detail) {
  m_failure = PairingFailure{step, std::move(detail)};
  // Cleared before the state signal, so a listener that reacts to the error can start a new claim.
  m_processing = false;
  setState(PairingState::error);
}

void DevicePairingController::onCodesDetected(const QStringList& texts) {
  // The camera may report the same code repeatedly; while a claim is under way further detections
  // are ignored.
  if (m_processing) return;
  for (const QString& text : texts) {
    if (text.startsWith(QLatin1String(kDevicePrefix))) {
      processQrCode(text);
      return;
    }
  }
}

bool DevicePairingController::submitTypedIdentifier(const QString& typed) {
  if (typed.isEmpty()) return false;
  processQrCode(BrelmMeshQrData::uriOfTypedIdentifier(typed));
  return true;
}

void DevicePairingController::claimDiscoveredDevice(const QString& deviceId) { submitTypedIdentifier(deviceId); }

QCoro::Task<void> DevicePairingController::processQrCode(QString text) {
  if (m_processing) co_return;
  const Lifetime::Watch alive = m_lifetime.watch();
  m_processing = true;
  setState(PairingState::processing);
  std::optional<BrelmMeshQrData> parsed;
  try {
    parsed = BrelmMeshQrData::fromQrString(text);
  } catch (const MeshUriFormatError& e) {
    fail(PairingFailure::Step::readingCode, QString::fromUtf8(e.what()));
    co_return;
  }
  // Kept after the claim because polling needs the identifier and claimAgain() needs both
  // identifier and model.
  m_parsedCode = parsed;
  co_await claimDevice(parsed->identifier, parsed->model);
  if (!alive.alive()) co_return;
}

QCoro::Task<void> DevicePairingController::claimDevice(QString deviceId, std::optional<QString> model) {
  const Lifetime::Watch alive = m_lifetime.watch();
  try {
    const BrelmMeshApi::Json answer = co_await m_api.claimDevice(deviceId, model);
    // This check has to precede any member access, since the controller may have been destroyed
    // during the wait.
    if (!alive.alive()) co_return;
    // An answer that cannot be read throws before the assignment and is reported below as a
    // claiming failure, like a failed request.
    m_claim = ClaimDeviceResponse::fromJson(answer);
    m_processing = false;
    setState(PairingState::showingCode);
  } catch (const std::exception& e) {
    if (!alive.alive()) co_return;
    fail(PairingFailure::Step::claiming, QString::fromUtf8(e.what()));
  }
}

void DevicePairingController::checkStatus() {
  if (m_state != PairingState::showingCode) return;
  // The state is set first because pollOnce() discards an answer unless the controller is waiting.
  setState(PairingState::waitingForDevice);
  startPolling();
}

void DevicePairingController::startPolling() {
  stopPolling();
  m_pollCount = 0;
  emit progressChanged();
  m_pollTimer = m_clock.createTimer();
  // Taken after stopPolling() has raised the number, so answers to earlier polls no longer match.
  const quint64 generation = m_pollGeneration;
  connect(m_pollTimer.get(), &ClockTimer::timeout, this, [this, generation] {
    ++m_pollCount;
    emit progressChanged();
    // The count is of ticks, including those skipped for a slow answer. Ticks 1 to 100 may send a
    // request; tick 101, about 303 seconds in, gives up and shows the code again.
    if (m_pollCount > kMaxPolls) {
      stopPolling();
      setState(PairingState::showingCode);
      return;
    }
    // A slow answer is waited for rather than joined by a second request.
    if (!m_requestInFlight) pollOnce(generation);
  });
  m_pollTimer->start(std::chrono::seconds(3));
}

void DevicePairingController::stopPolling() {
  ++m_pollGeneration;
  m_pollTimer.reset();
}

QCoro::Task<void> DevicePairingController::pollOnce(quint64 generation) {
  const Lifetime::Watch alive = m_lifetime.watch();
  if (!m_parsedCode) co_return;
  m_requestInFlight = true;
  std::optional<DevicePairingStatus> status;
  try {
    const BrelmMeshApi::Json answer = co_await m_api.getDevicePairingStatus(m_parsedCode->identifier);
    if (!alive.alive()) co_return;
    status = DevicePairingStatusDetails::fromJson(answer).status;
  } catch (const std::exception&) {
    // A failed or unreadable poll is silent; the next tick asks again.
    if (!alive.alive()) co_return;
  }
  // Cleared before the generation check, because a stale request also blocks the current poll's
  // ticks until it finishes.
  m_requestInFlight = false;
  if (generation != m_pollGeneration || m_state != PairingState::waitingForDevice) co_return;
  // After a failed poll status is empty, which never equals activated, so polling simply goes on.
  if (status == DevicePairingStatus::activated) {
    stopPolling();
    setState(PairingState::success);
  }
}

void DevicePairingController::backToSetupCode() {
  if (m_state != PairingState::waitingForDevice) return;
  stopPolling();
  setState(PairingState::showingCode);
}

void DevicePairingController::claimAgain() {
  if (!m_parsedCode || m_processing) return;
  stopPolling();
  // Set before the state signal, so codes detected meanwhile are ignored; claimDevice() clears it
  // again.
  m_processing = true;
  setState(PairingState::processing);
  claimDevice(m_parsedCode->identifier, m_parsedCode->model);
}

void DevicePairingController::resetScanner() {
  stopPolling();
  m_parsedCode.reset();
  m_claim.reset();
  m_failure.reset();
  m_processing = false;
  setState(PairingState::scanning);
}

qint64 DevicePairingController::remainingSeconds() const {
  if (!m_claim) return 0;
  // secsTo() drops fractions, so less than one second left already counts as zero.
  return std::max<qint64>(0, m_clock.now().secsTo(m_claim->expiresAt));
}

QString DevicePairingController::remainingTimeText() const {
  const qint64 seconds = remainingSeconds();
  // 125 seconds gives "02:05"; the width is only a minimum, so 6000 seconds gives "100:00".
  return QStringLiteral("%1:%2").arg(seconds / 60, 2, 10, QLatin1Char('0')).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

// Whole minutes are compared, so this turns true at 299 seconds (4:59), not at 240, and is also
// true without a claim.
bool DevicePairingController::isExpiryUrgent() const { return remainingSeconds() / 60 <= 4; }

// Without a claim the remaining time is 0 too, so the claim is tested to keep "no code yet" from
// counting as expired.
bool DevicePairingController::isExpired() const { return m_claim && remainingSeconds() == 0; }

}  // namespace brelmx
