/*
 * Runs both ways of signing in by QR. On the Display side generate() or refresh() fetches a
 * session, adopt() stores it and restarts the poll and countdown timers, and poll() turns a
 * confirmation into finish(true). On the Scan side setTabIndex() creates the camera, and a
 * detected text goes through onQrCodeScanned() to signInWith(), which ends in finish(true) or
 * failScan(). Handlers start the coroutines without awaiting them, so after a co_await a coroutine
 * checks a QPointer to the controller and m_shown before touching a member. Once cleared, m_shown
 * stays false: one controller serves one showing.
 */
#include "presentation/screens/auth/qr_login_dialog_controller.h"

#include <QPointer>

#include "core/error/error_localizer.h"
#include "core/utils/json_reader.h"
#include "data/models/qr_login_payload.h"
#include "presentation/providers/auth_provider.h"
#include "rtl_helper.h"

namespace brelmx {

namespace {

// Only a JSON boolean true counts; a missing field, the text "true" or a non-object answer reads
// as not confirmed yet.
bool isConfirmed(const nlohmann::ordered_json& answer) {
  const auto& data = JsonReader::envelopeOf(answer);
  auto confirmed = data.is_object() ? data.find("confirmed") : data.end();
  return confirmed != data.end() && confirmed->is_boolean() && confirmed->get<bool>();
}

}  // namespace

QrLoginDialogController::QrLoginDialogController(AuthProvider& auth, ScannerFactory scanners, Clock& clock,
                                                 QObject* parent)
    : QObject(parent),
      m_auth(auth),
      m_scanners(std::move(scanners)),
      m_clock(clock),
      m_messages(std::make_unique<AppMessageLookup>(m_language)),
      m_pollTimer(clock.createTimer(this)),
      m_countdownTimer(clock.createTimer(this)) {
  connect(m_pollTimer.get(), &ClockTimer::timeout, this, &QrLoginDialogController::pollTick);
  connect(m_countdownTimer.get(), &ClockTimer::timeout, this, &QrLoginDialogController::countdownTick);
}

QrLoginDialogController::~QrLoginDialogController() = default;

QrLoginDialogController::ScannerFactory QrLoginDialogController::cameraScanners() {
  return [](bool torchOn) {
    return std::make_unique<QrCameraScanner>(
        QrCameraScanner::Options{true, true, std::chrono::milliseconds(100), torchOn, true});
  };
}

void QrLoginDialogController::setLanguage(const QString& language) {
  if (language == m_language) return;
  m_language = language;
  // The catalogue is chosen by the part before the underscore, "pt" for "pt_BR", while m_language
  // keeps the full value.
  m_messages = std::make_unique<AppMessageLookup>(language.section(QLatin1Char('_'), 0, 0));
  emit changed();
}

// A message key of the sheet's own, an error key of the sign-in state, or a plain text.
QString QrLoginDialogController::localized(const std::optional<QString>& key) const {
  if (!key) return {};
  if (std::optional<QString> own = m_messages->message(*key)) return *own;
  return localizeErrorKey(*m_messages, key);
}

// Errors are stored as keys and translated on each read, so a language change also retranslates an
// error already showing.
QString QrLoginDialogController::errorText() const { return localized(m_error); }
QString QrLoginDialogController::scanErrorText() const { return localized(m_scanError); }

QString QrLoginDialogController::countdownText() const {
  const QString code = m_language.section(QLatin1Char('_'), 0, 0);
  // A code that arrives already expired starts at 0 and its first tick makes the count -1; the
  // clamp keeps that off the screen. 125 seconds split into 2 and 5.
  const int seconds = std::max(0, m_secondsRemaining);
  return ui::RtlHelper::formatIntPadded(code, seconds / 60) + QLatin1Char(':') +
         ui::RtlHelper::formatIntPadded(code, seconds % 60);
}

bool QrLoginDialogController::isPolling() const { return m_pollTimer->isActive(); }

void QrLoginDialogController::opened() {
  if (m_shown && !m_finished) generate();
}

// May run twice, from finish() and again from the view: stopping and disposing a second time
// changes nothing.
void QrLoginDialogController::sheetClosed() {
  m_shown = false;
  m_pollTimer->stop();
  m_countdownTimer->stop();
  disposeScanner();
}

void QrLoginDialogController::tryAgain() {
  if (m_shown) generate();
}

void QrLoginDialogController::generateNewCode() {
  if (m_shown) refresh();
}

void QrLoginDialogController::closeButton() { finish(false); }

// The flag is set before anything else, so a close tap after a sign-in, or the reverse, cannot
// send a second result. Timers and camera are stopped before the view hears of it.
void QrLoginDialogController::finish(bool signedIn) {
  if (m_finished) return;
  m_finished = true;
  sheetClosed();
  emit closeRequested(signedIn);
}

QCoro::Task<void> QrLoginDialogController::generate() {
  m_isLoading = true;
  m_error.reset();
  emit changed();
  QPointer<QrLoginDialogController> self(this);
  const std::optional<Json> answer = co_await m_auth.generateQrCode();
  // The controller may have been destroyed during the wait, so self is tested before m_shown,
  // which is itself a member.
  if (!self || !m_shown) co_return;
  if (!answer || !adopt(*answer)) {
    m_error = m_auth.error().value_or(QStringLiteral("failedToGenerateQrCode"));
    m_isLoading = false;
    emit changed();
  }
}

// Renews the current session where there is one. A failed renewal shows no error of its own but
// falls back to a new session, and generate() reports if that fails too.
QCoro::Task<void> QrLoginDialogController::refresh() {
  if (!m_sessionId) {
    co_await generate();
    co_return;
  }
  m_isLoading = true;
  m_error.reset();
  emit changed();
  QPointer<QrLoginDialogController> self(this);
  const std::optional<Json> answer = co_await m_auth.refreshQrCode(*m_sessionId);
  if (!self || !m_shown) co_return;
  if (!answer || !adopt(*answer)) co_await generate();
}

bool QrLoginDialogController::adopt(const Json& answer) {
  try {
    // All three fields are read into locals first, so an exception while reading leaves the
    // previous session and its code as they were.
    const JsonReader read(JsonReader::envelopeOf(answer));
    const std::optional<QString> sessionId = read.text({"sessionId", "session_id"});
    const std::optional<QString> qr = read.text({"qrCodeValue", "qr_data", "deepLinkUrl"});
    const std::optional<QString> expires = read.text({"expiresAt", "expires_at"});
    m_sessionId = sessionId;
    m_qrData = qr.value_or(QString());
    if (expires) {
      m_expiresAt = QDateTime::fromString(*expires, Qt::ISODateWithMs);
      // Whole seconds, rounded down: an expiry 90,500 ms ahead gives 90. A date that cannot be
      // parsed or has passed gives 0, which expired() reports as expired.
      const qint64 left = m_expiresAt->isValid() ? m_clock.now().msecsTo(*m_expiresAt) / 1000 : 0;
      m_secondsRemaining = static_cast<int>(std::max<qint64>(0, left));
    }
  } catch (const std::exception& e) {
    m_log.warning(QStringLiteral("Unreadable QR login session: %1").arg(QString::fromUtf8(e.what())));
    return false;
  }
  // Must move on before polling restarts: checks still under way carry the old number and are
  // dropped in poll(). Clearing m_completing lets the new code complete even while an older
  // completion is pending.
  ++m_codeGeneration;
  m_completing = false;
  m_isLoading = false;
  emit changed();
  startPolling();
  startCountdown();
  return true;
}

void QrLoginDialogController::startPolling() {
  m_pollTimer->stop();
  m_pollTimer->start(kPollInterval);
}

void QrLoginDialogController::startCountdown() {
  m_countdownTimer->stop();
  m_countdownTimer->start(std::chrono::seconds(1));
}

// adopt() also accepts an answer without a session id; polling then ends at the first tick.
void QrLoginDialogController::pollTick() {
  if (!m_shown || !m_sessionId) {
    m_pollTimer->stop();
    return;
  }
  poll(*m_sessionId, m_codeGeneration);
}

// The id is taken by value because m_sessionId may be replaced while the check is waiting.
QCoro::Task<void> QrLoginDialogController::poll(QString sessionId, quint64 generation) {
  QPointer<QrLoginDialogController> self(this);
  const std::optional<Json> answer = co_await m_auth.checkQrLoginStatus(sessionId);
  if (!self || !m_shown || m_finished || !answer) co_return;
  // Ticks do not wait for each other: an answer about a replaced code, or one that arrives
  // after polling stopped for a confirmation already taken, completes nothing.
  if (generation != m_codeGeneration || m_completing || !m_pollTimer->isActive()) co_return;
  if (!isConfirmed(*answer)) co_return;
  m_pollTimer->stop();
  m_completing = true;
  m_log.info(QStringLiteral("QR login confirmed on another device"));
  const bool signedIn = co_await m_auth.completeQrLogin(*answer);
  if (!self || !m_shown) co_return;
  // If generation 3 is still completing when adopt() moves to 4, the flag now belongs to 4 and
  // must not be cleared here. A successful sign-in still closes the sheet, whichever code it came
  // from.
  if (generation == m_codeGeneration) m_completing = false;
  if (signedIn) finish(true);
}

// Counts its own ticks rather than reading m_expiresAt again. Reaching 0 stops this timer only;
// the poll timer is left alone.
void QrLoginDialogController::countdownTick() {
  if (!m_shown) {
    m_countdownTimer->stop();
    return;
  }
  --m_secondsRemaining;
  if (m_secondsRemaining <= 0) m_countdownTimer->stop();
  emit changed();
}

// Switching tabs affects the camera only, so a displayed code goes on being polled while Scan is
// selected.
void QrLoginDialogController::setTabIndex(int index) {
  if (index == m_tabIndex || index < 0 || index > 1) return;
  m_tabIndex = index;
  if (index == 1 && !m_isScannerActive) initScanner();
  if (index == 0 && m_isScannerActive) disposeScanner();
  emit changed();
}

void QrLoginDialogController::initScanner() {
  // An empty factory would throw when called; a factory that returns null leaves the scanner
  // inactive.
  if (!m_shown || !m_scanners) return;
  m_scanner = m_scanners(m_torchOn);
  if (!m_scanner) return;
  connect(m_scanner.get(), &QrCameraScanner::detected, this, [this](const QStringList& texts) {
    // Only the first non-empty text of a detection is used.
    for (const QString& found : texts) {
      if (!found.isEmpty()) {
        onQrCodeScanned(found);
        return;
      }
    }
  });
  m_isScannerActive = true;
  m_scanError.reset();
  m_scanner->start();
  emit changed();
}

void QrLoginDialogController::disposeScanner() {
  const bool had = m_scanner != nullptr;
  m_scanner.reset();
  m_isScannerActive = false;
  if (had) emit changed();
}

// The choice is kept without a scanner too, and initScanner() passes it to the next one.
void QrLoginDialogController::toggleTorch() {
  m_torchOn = !m_torchOn;
  if (m_scanner) m_scanner->setTorch(m_torchOn);
  emit changed();
}

void QrLoginDialogController::onQrCodeScanned(const QString& text) {
  if (m_isProcessing || m_finished || !m_shown) return;
  // Blocks further scans until failScan() clears it; after a successful sign-in it stays set.
  m_isProcessing = true;
  m_scanError.reset();
  emit changed();
  signInWith(text);
}

QCoro::Task<void> QrLoginDialogController::signInWith(QString scanned) {
  QPointer<QrLoginDialogController> self(this);
  const QrLoginPayload::SignIn code = QrLoginPayload::signIn(scanned);
  if (code.kind == QrLoginPayload::Kind::rejected) {
    m_log.info(QStringLiteral("Scanned QR code is not a login code"));
    failScan(QStringLiteral("qrCodeNotLoginQr"));
    co_return;
  }
  const bool direct = code.kind == QrLoginPayload::Kind::directSession;
  m_log.info(direct ? QStringLiteral("Scanned a direct-login QR code") : QStringLiteral("Scanned a QR code with tokens"));
  bool signedIn = false;
  if (direct) {
    signedIn = co_await m_auth.validateDirectQrLogin(code.sessionId);
  } else {
    signedIn = co_await m_auth.completeScannedTokenLogin(code.token, code.refreshToken);
  }
  if (!self || !m_shown) co_return;
  if (signedIn) {
    finish(true);
    co_return;
  }
  // The fallback may be a plain sentence or a key; localized() accepts both.
  failScan(m_auth.error().value_or(direct ? QStringLiteral("Direct QR login failed") : QStringLiteral("loginFailed")));
}

void QrLoginDialogController::failScan(const QString& error) {
  m_scanError = error;
  m_isProcessing = false;
  // The scanner may be gone by now, if the user went back to Display during the sign-in.
  if (m_scanner) m_scanner->start();
  emit changed();
}

}  // namespace brelmx
