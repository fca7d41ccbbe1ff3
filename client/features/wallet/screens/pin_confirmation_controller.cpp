/*
 * Gathers PIN digits and has the security service check them. Success emits closed(true), while a
 * failed check empties the entry and leaves the sheet open for another try. m_busy blocks the
 * number pad while a check runs, and m_done records that an answer was given, so the destructor
 * need not cancel.
 */
#include "features/wallet/screens/pin_confirmation_controller.h"

#include "features/wallet/security/wallet_security_provider.h"

namespace brelmx {

PinConfirmationController::PinConfirmationController(WalletSecurityProvider& security, QObject* parent)
    : QObject(parent), m_security(security) {}

// A sheet that goes without an answer refuses.
PinConfirmationController::~PinConfirmationController() {
  m_lifetime.end();
  if (!m_done) m_security.cancelConfirmation();
}

void PinConfirmationController::digit(int value) {
  if (value < 0 || value > 9 || m_busy || entered() >= maxDigits) return;
  m_errorKey.clear();
  m_pin.append(QChar(u'0' + value));
  emit changed();
}

void PinConfirmationController::backspace() {
  if (m_busy) return;
  m_errorKey.clear();
  m_pin.chop(1);
  emit changed();
}

void PinConfirmationController::verify() {
  if (!canVerify()) return;
  m_busy = true;
  emit changed();
  // The object and the PIN are parameters, not captures: the closure is a temporary that is gone
  // while the coroutine waits, whereas parameters live in the coroutine's own frame.
  [](PinConfirmationController* self, QString pin) -> QCoro::Task<void> {
    const auto watch = self->m_lifetime.watch();
    const AuthResult result = co_await self->m_security.verifyPin(pin);
    if (!watch.alive()) co_return;
    self->m_busy = false;
    self->m_pin.clear();
    if (result == AuthResult::success) {
      self->m_done = true;
      emit self->changed();
      emit self->closed(true);
      co_return;
    }
    self->m_errorKey = result == AuthResult::lockedOut ? QStringLiteral("tooManyAttemptsPleaseWait")
                                                       : QStringLiteral("authenticationFailedTryAgain");
    emit self->changed();
  }(this, m_pin);
}

void PinConfirmationController::cancel() {
  if (m_done) return;
  m_done = true;
  m_security.cancelConfirmation();
  emit closed(false);
}

}  // namespace brelmx
