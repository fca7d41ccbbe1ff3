/*
 * Checks the typed passwords on submit and, when they pass, has the provider change the password;
 * the outcome becomes a snackbar, and success also asks for the sheet to close.
 */
#include "presentation/screens/account/security_sheets/change_password_sheet_controller.h"

#include <QPointer>

#include "presentation/providers/security_provider.h"
#include "presentation/screens/account/security_sheets/security_sheet_text.h"

namespace brelmx {

void ChangePasswordSheetController::set(QString& field, const QString& text) {
  // An unchanged text sends no signal, so a view that writes back what it has just read starts no
  // loop.
  if (field == text) return;
  field = text;
  emit changed();
}

bool ChangePasswordSheetController::isChanging() const { return security().isChangingPassword(); }

void ChangePasswordSheetController::toggleShown(const QString& field) {
  if (field == QLatin1String("current")) m_currentShown = !m_currentShown;
  if (field == QLatin1String("next")) m_nextShown = !m_nextShown;
  if (field == QLatin1String("confirmation")) m_confirmationShown = !m_confirmationShown;
  emit changed();
}

QCoro::Task<void> ChangePasswordSheetController::handleSubmit() {
  if (isChanging()) co_return;
  const security_sheet_text::PasswordFormErrors errors =
      security_sheet_text::validatePasswordForm(m_current, m_next, m_confirmation, messages());
  // Stored even when no error was found, which clears the messages of the previous attempt.
  m_errors = {errors.current, errors.next, errors.confirmation};
  emit changed();
  if (!errors.ok()) co_return;
  // The sheet can be closed or deleted during the wait. The pointer is tested first, as shown()
  // needs a live object.
  QPointer<ChangePasswordSheetController> self(this);
  const bool done = co_await security().changePassword(m_current, m_next);
  if (!self || !shown()) co_return;
  if (done) {
    showSnackBar(text("passwordChangedSuccessfully"), false);
    closeSheet(true);
  } else {
    showSnackBar(errorText("failedToChangePassword"), true);
  }
}

}  // namespace brelmx
