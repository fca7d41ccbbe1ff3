/*
 * Drives the two-factor set-up sheet as a small state machine: the security provider fetches the
 * secret, the user's code enables it, and the recovery codes follow. The step and the typed code
 * live here, while the secret, the codes and the busy flag are read from the provider on demand. A
 * provider call may outlast the sheet, so its result is used only if the controller still exists
 * and is shown.
 */
#include "presentation/screens/account/security_sheets/two_factor_setup_sheet_controller.h"

#include <QMetaEnum>
#include <QPointer>

#include "presentation/clipboard/secret_clipboard.h"
#include "presentation/providers/security_provider.h"
#include "presentation/screens/account/security_sheets/security_sheet_text.h"

namespace brelmx {

QString TwoFactorSetupSheetController::stepName() const {
  // The key is the enumerator's spelling, so renaming a step changes the string that QML receives.
  return QString::fromLatin1(QMetaEnum::fromType<Step>().valueToKey(static_cast<int>(m_step)));
}

QString TwoFactorSetupSheetController::subtitle() const {
  return m_step == Step::recoveryCodes ? text("saveYourRecoveryCodes") : text("setUpAuthenticatorApp");
}

QString TwoFactorSetupSheetController::qrText() const {
  const std::optional<TOTPSetup>& setup = security().totpSetup();
  if (!setup) return {};
  return setup->otpauthUrl.isEmpty() ? setup->qrCodeUrl : setup->otpauthUrl;
}

bool TwoFactorSetupSheetController::isEnabling() const { return security().isEnablingTOTP(); }

QStringList TwoFactorSetupSheetController::recoveryCodes() const {
  return security().recoveryCodes().value_or(QStringList());
}

QString TwoFactorSetupSheetController::failureText() const { return errorText("failedToSetup2fa"); }

void TwoFactorSetupSheetController::setStep(Step step) {
  m_step = step;
  emit changed();
}

void TwoFactorSetupSheetController::setCode(const QString& typed) {
  const QString digits = security_sheet_text::codeFieldText(typed);
  // Submits on the change to six digits, not on having six. Going from "12345" to "123456"
  // verifies; pasting "654321" over a full field does not, and waits for verify().
  const bool reached = digits.size() == 6 && m_code.size() != 6;
  m_code = digits;
  // Always notify: the field shows the filtered text even when it did not change.
  emit changed();
  // Runs last, because verifyCode reads m_code.
  if (reached) verifyCode();
}

QCoro::Task<void> TwoFactorSetupSheetController::initSetup() {
  QPointer<TwoFactorSetupSheetController> self(this);
  const bool obtained = co_await security().setupTOTP();
  // The pointer is tested first: shown() may not be called on a deleted controller.
  if (!self || !shown()) co_return;
  setStep(obtained ? Step::qrCode : Step::failed);
}

void TwoFactorSetupSheetController::retry() {
  setStep(Step::loading);
  // The task is not awaited; a QCoro task starts at once and continues without its handle.
  initSetup();
}

QCoro::Task<void> TwoFactorSetupSheetController::verifyCode() {
  if (m_code.size() != 6) co_return;
  QPointer<TwoFactorSetupSheetController> self(this);
  const bool enabled = co_await security().enableTOTP(m_code);
  if (!self || !shown()) co_return;
  if (enabled) {
    setStep(Step::recoveryCodes);
  } else {
    // The step and the code stay as they are, so the user can correct a digit; retyping the sixth
    // submits again.
    showSnackBar(errorText("invalidCode"), true);
  }
}

void TwoFactorSetupSheetController::copySecret() {
  const std::optional<TOTPSetup>& setup = security().totpSetup();
  if (!setup) return;
  SecretClipboard::copy(setup->secret);
  showSnackBar(text("secretKeyCopiedToClipboard"), false);
}

void TwoFactorSetupSheetController::copyAllCodes() {
  SecretClipboard::copy(recoveryCodes().join(QLatin1Char('\n')));
  showSnackBar(text("recoveryCodesCopiedToClipboard"), false);
}

void TwoFactorSetupSheetController::savedCodes() {
  security().clearRecoveryCodes();
  closeSheet(true);
}

// By the recovery step two-factor is already enabled, so closing there reports success even
// without savedCodes.
void TwoFactorSetupSheetController::closeButton() { closeSheet(m_step == Step::recoveryCodes); }

void TwoFactorSetupSheetController::closed() {
  SecuritySheetController::closed();
  security().discardTotpSecrets();
}

}  // namespace brelmx
