/*
 * Drives the approval of another device's sign-in as a state machine: handleBarcode() moves from
 * scanning to approving, approve() to processing, and confirm() to succeeded or failed. The camera
 * is not stopped in between; codes read outside scanning are dropped by the state check.
 * resetScanner() is the one way back to scanning.
 */
#include "presentation/screens/auth/qr_scanner_controller.h"

#include "core/error/error_localizer.h"
#include "data/models/qr_login_payload.h"
#include "presentation/providers/auth_provider.h"

namespace brelmx {

QrScannerController::QrScannerController(AuthProvider& auth, ScannerFactory scanners, QObject* parent)
    : QObject(parent), m_auth(auth), m_scanners(std::move(scanners)), m_messages(std::make_unique<AppMessageLookup>(m_language)) {}

QrScannerController::~QrScannerController() = default;

QrScannerController::ScannerFactory QrScannerController::cameraScanner() {
  return [] {
    return std::make_unique<QrCameraScanner>(
        QrCameraScanner::Options{false, false, std::chrono::milliseconds(250), false, true});
  };
}

void QrScannerController::setLanguage(const QString& language) {
  if (language == m_language) return;
  m_language = language;
  // Reduces "pt_BR" to "pt" for the catalogue. Result texts already set are finished strings and
  // keep their language.
  m_messages = std::make_unique<AppMessageLookup>(language.section(QLatin1Char('_'), 0, 0));
  emit changed();
}

// A key without a message is returned as it is, so the dialog is not left blank.
QString QrScannerController::text(const char* key) const {
  return m_messages->message(QString::fromLatin1(key)).value_or(QString::fromLatin1(key));
}

// Texts that belong to a state must be set before this call, since its changed() is what makes the
// view read them.
void QrScannerController::setState(State state) {
  m_state = state;
  emit changed();
}

// Calling it again while a scanner exists does nothing, and after screenGone() none is made.
void QrScannerController::opened() {
  if (!m_shown || m_scanner || !m_scanners) return;
  m_scanner = m_scanners();
  if (!m_scanner) return;
  connect(m_scanner.get(), &QrCameraScanner::detected, this, &QrScannerController::handleBarcode);
  m_scanner->setTorch(m_torchOn);
  m_scanner->start();
  emit changed();
}

void QrScannerController::screenGone() {
  m_shown = false;
  m_scanner.reset();
  emit changed();
}

void QrScannerController::handleBarcode(const QStringList& texts) {
  if (!m_shown || m_state != State::scanning) return;
  // Only the first code of a frame is looked at.
  const QString first = texts.value(0);
  // An empty list also ends here, as value(0) then gives an empty string.
  if (first.isEmpty() || first == m_lastScannedCode) return;
  m_lastScannedCode = first;
  m_pendingValue = QrLoginPayload::confirmValue(first);
  m_log.info(QStringLiteral("Login code scanned; waiting for the user's approval"));
  setState(State::approving);
}

void QrScannerController::approve() {
  // A second tap finds the state at processing, so one approval sends one confirmation.
  if (m_state != State::approving) return;
  setState(State::processing);
  confirm(m_pendingValue);
}

void QrScannerController::decline() {
  if (m_state == State::approving) resetScanner();
}

QCoro::Task<void> QrScannerController::confirm(QString value) {
  QPointer<QrScannerController> self(this);
  const bool confirmed = co_await m_auth.confirmQrLogin(value);
  // Leaving the screen does not cancel the request; its outcome is just no longer shown.
  if (!self || !m_shown) co_return;
  if (confirmed) {
    m_resultTitle = text("deviceAuthorized");
    m_resultMessage = text("deviceSuccessfullyLoggedIn");
    setState(State::succeeded);
    co_return;
  }
  m_resultTitle = text("authorizationFailed");
  m_resultMessage = m_auth.error() ? localizeErrorKey(*m_messages, m_auth.error()) : text("failedToConfirmLogin");
  setState(State::failed);
}

void QrScannerController::resultDialogClosed() {
  if (m_state == State::succeeded) {
    emit closeScreen();
  } else if (m_state == State::failed) {
    resetScanner();
  }
}

void QrScannerController::resetScanner() {
  // Forgetting the last code lets the same one be scanned again after a refusal or a failure.
  m_lastScannedCode.clear();
  m_pendingValue.clear();
  setState(State::scanning);
}

void QrScannerController::toggleTorch() {
  m_torchOn = !m_torchOn;
  if (m_scanner) m_scanner->setTorch(m_torchOn);
  emit changed();
}

}  // namespace brelmx
