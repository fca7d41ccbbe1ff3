/*
 * Presents the pairing flow to a view as strings, lists and flags, and keeps the camera in step
 * with the flow's state. Codes the scanner detects go straight to the flow; its stateChanged comes
 * back through followState, which starts or stops the camera and then makes the view read again.
 * The claim and the failure are not copied here: the getters read them from the flow at each call.
 */
#include "features/mesh/screens/pairing_screen_controller.h"

#include "app_localizations.h"
#include "presentation/theme/rtl_helper.h"

namespace brelmx {

// An empty factory, or one that returns null, leaves the page without a camera, so every later use
// of m_scanner checks it first.
PairingScreenController::PairingScreenController(RestApiClient& client, Clock& clock, ScannerFactory scanners,
                                                 Actions actions, QObject* parent)
    : QObject(parent), m_flow(client, clock), m_scanner(scanners ? scanners() : nullptr), m_actions(std::move(actions)) {
  connect(&m_flow, &DevicePairingController::stateChanged, this, &PairingScreenController::followState);
  connect(&m_flow, &DevicePairingController::progressChanged, this, &PairingScreenController::progressChanged);
  if (m_scanner) {
    connect(m_scanner.get(), &QrCameraScanner::detected, &m_flow, &DevicePairingController::onCodesDetected);
    connect(m_scanner.get(), &QrCameraScanner::changed, this, &PairingScreenController::changed);
    // Started by hand, because followState runs only when the state changes.
    m_scanner->start();
  }
}

PairingScreenController::~PairingScreenController() = default;

PairingScreenController::ScannerFactory PairingScreenController::cameraScanner() {
  return [] {
    return std::make_unique<QrCameraScanner>(
        QrCameraScanner::Options{true, true, std::chrono::milliseconds(250), false, true});
  };
}

// The camera runs only while the page scans.
void PairingScreenController::followState() {
  if (m_scanner) {
    if (m_flow.state() == PairingState::scanning) {
      if (!m_scanner->isRunning()) m_scanner->start();
    } else {
      m_scanner->stop();
    }
  }
  // Both signals are needed: the remaining time, the expiry flags and the poll count are bound to
  // progressChanged, the rest to changed.
  emit changed();
  emit progressChanged();
}

QString PairingScreenController::state() const {
  switch (m_flow.state()) {
    case PairingState::processing:
      return QStringLiteral("processing");
    case PairingState::showingCode:
      return QStringLiteral("showingCode");
    case PairingState::waitingForDevice:
      return QStringLiteral("waitingForDevice");
    case PairingState::success:
      return QStringLiteral("success");
    case PairingState::error:
      return QStringLiteral("error");
    // Scanning leaves the switch for the final return, so that a value comes back on every path.
    case PairingState::scanning:
      break;
  }
  return QStringLiteral("scanning");
}

// Converts digit by digit so that leading zeros and the colon survive: "04:59" passes 0, 4, 5 and
// 9 through formatNumber and copies the ":" as it is.
QString PairingScreenController::remainingTime() const {
  QString text;
  for (const QChar c : m_flow.remainingTimeText()) {
    text += c.isDigit() ? ui::RtlHelper::formatNumber(m_language.code(), c.digitValue()) : QString(c);
  }
  return text;
}

QString PairingScreenController::errorText() const {
  const std::optional<PairingFailure>& failure = m_flow.failure();
  if (!failure) return {};
  const l10n::AppLocalizations& t = m_language.texts();
  return failure->step == PairingFailure::Step::readingCode ? t.invalidDeviceQrCode(failure->detail)
                                                            : t.failedToClaimDevice(failure->detail);
}

QString PairingScreenController::claimingId() const {
  return m_flow.parsedCode() ? m_flow.parsedCode()->identifier : QString();
}

QString PairingScreenController::message() const { return m_flow.claim() ? m_flow.claim()->message : QString(); }

// Empty until there is a claim; a six-character setup code gives six entries.
QStringList PairingScreenController::codeCharacters() const {
  QStringList characters;
  if (m_flow.claim()) {
    for (const QChar c : m_flow.claim()->setupCode) characters << QString(c);
  }
  return characters;
}

QString PairingScreenController::deviceModel() const {
  return m_flow.claim() ? m_flow.claim()->model.value_or(QString()) : QString();
}

QString PairingScreenController::deviceId() const { return m_flow.claim() ? m_flow.claim()->deviceId : QString(); }

void PairingScreenController::toggleTorch() {
  if (m_scanner) m_scanner->setTorch(!m_scanner->torchOn());
}

// Without a claim there is neither a copy nor a message. Both callbacks are called unchecked, so
// the creator must set them.
void PairingScreenController::copyCode() {
  if (!m_flow.claim()) return;
  m_actions.copy(m_flow.claim()->setupCode);
  m_actions.message(m_language.texts().setupCodeCopied());
}

}  // namespace brelmx
