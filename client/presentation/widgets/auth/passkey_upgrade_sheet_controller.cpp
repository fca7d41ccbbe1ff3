/*
 * Runs the offer from the first tap to the report that it has gone. Setting up and declining only
 * ask the view to close, through closeRequested; the view answers with sheetClosed, which emits
 * finished, and destruction emits it if the view did not. m_busy blocks further taps during a
 * registration, and m_finished keeps finished to a single emission.
 */
#include "presentation/widgets/auth/passkey_upgrade_sheet_controller.h"

#include "core/error/error_localizer.h"
#include "presentation/providers/security_provider.h"

namespace brelmx {

PasskeyUpgradeSheetController::PasskeyUpgradeSheetController(SecurityProvider& security, std::optional<QString> email,
                                                             QObject* parent)
    : QObject(parent),
      m_security(security),
      m_email(std::move(email)),
      m_messages(std::make_unique<AppMessageLookup>(m_language)) {}

PasskeyUpgradeSheetController::~PasskeyUpgradeSheetController() {
  // Whoever waits for the sheet learns that it has gone.
  if (!m_finished) {
    m_finished = true;
    emit finished(false);
  }
}

void PasskeyUpgradeSheetController::setLanguage(const QString& language) {
  if (language == m_language) return;
  m_language = language;
  // Only the part before the underscore picks the messages, so "de_AT" reads those of "de".
  m_messages = std::make_unique<AppMessageLookup>(language.section(QLatin1Char('_'), 0, 0));
  emit changed();
}

void PasskeyUpgradeSheetController::setUpPasskey() {
  if (m_busy || m_finished) return;
  runSetUp();
}

QCoro::Task<void> PasskeyUpgradeSheetController::runSetUp() {
  m_busy = true;
  m_error.reset();
  emit changed();
  QPointer<PasskeyUpgradeSheetController> self(this);
  // An empty name: the security state names the passkey after the device.
  const auto [error, registered] = co_await m_security.registerPasskeyWithBiometrics(QString(), m_email);
  // A sheet dragged away meanwhile shows nothing of the outcome.
  if (!self || m_finished) co_return;
  // m_busy stays true on success, so neither button acts again before the sheet closes.
  if (registered) {
    emit successMessage(m_messages->message(QStringLiteral("passkeyRegisteredSuccessfully")).value_or(QString()));
    emit closeRequested(true);
    co_return;
  }
  m_busy = false;
  m_error = localizeErrorKey(*m_messages, error);
  emit changed();
}

void PasskeyUpgradeSheetController::maybeLater() {
  if (m_busy || m_finished) return;
  emit closeRequested(QVariant());
}

void PasskeyUpgradeSheetController::sheetClosed(const QVariant& result) {
  if (m_finished) return;
  m_finished = true;
  // A decline arrives as an invalid variant and counts as false; so does a value that is no bool,
  // such as the number 1.
  emit finished(result.typeId() == QMetaType::Bool && result.toBool());
}

}  // namespace brelmx
