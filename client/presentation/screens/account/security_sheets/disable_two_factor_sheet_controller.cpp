/*
 * Filters the typed code and sends it to the provider, turning the answer into a snackbar and, on
 * success, a close request.
 */
#include "presentation/screens/account/security_sheets/disable_two_factor_sheet_controller.h"

#include <QPointer>

#include "presentation/providers/security_provider.h"
#include "presentation/screens/account/security_sheets/security_sheet_text.h"

namespace brelmx {

void DisableTwoFactorSheetController::setCode(const QString& typed) {
  m_code = security_sheet_text::codeFieldText(typed);
  // Emitted even if filtering leaves the code as it was: "12a" typed after "12" stays "12", and a
  // bound field has to read that back.
  emit changed();
}

bool DisableTwoFactorSheetController::isDisabling() const { return security().isDisablingTOTP(); }

QCoro::Task<void> DisableTwoFactorSheetController::handleDisable() {
  if (m_code.size() != 6 || isDisabling()) co_return;
  QPointer<DisableTwoFactorSheetController> self(this);
  const bool disabled = co_await security().disableTOTP(m_code);
  // The sheet may have been deleted or closed during the wait.
  if (!self || !shown()) co_return;
  if (disabled) {
    showSnackBar(text("twoFaDisabledSuccessfully"), false);
    closeSheet(true);
  } else {
    showSnackBar(errorText("invalidCode"), true);
  }
}

}  // namespace brelmx
