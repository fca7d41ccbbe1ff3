/*
 * Takes a new PIN twice on the same number pad, with m_confirming deciding which entry current()
 * returns. The second entry needs no button: digit() compares after each digit and calls submit()
 * itself on a match. If storing fails, the first entry is kept and only the confirmation has to be
 * typed again.
 */
#include "features/wallet/screens/pin_setup_controller.h"

#include "features/wallet/security/wallet_security_provider.h"

namespace brelmx {

PinSetupController::PinSetupController(WalletSecurityProvider& security, QObject* parent)
    : QObject(parent), m_security(security) {}

PinSetupController::~PinSetupController() {
  m_lifetime.end();
  m_first.fill(QChar(u'0'));
  m_confirmation.fill(QChar(u'0'));
}

void PinSetupController::clearError() {
  m_error.clear();
  m_errorKey.clear();
}

void PinSetupController::digit(int value) {
  if (value < 0 || value > 9 || m_busy || m_done || current().size() >= maxDigits) return;
  clearError();
  current().append(QChar(u'0' + value));
  emit changed();
  // With 123456 as the first entry, 1234 and 12345 are long enough but differ, so nothing happens
  // until the sixth digit matches.
  if (m_confirming && m_confirmation.size() >= minDigits && m_confirmation == m_first) submit();
}

void PinSetupController::backspace() {
  if (m_busy || m_done) return;
  clearError();
  current().chop(1);
  emit changed();
}

void PinSetupController::continueToConfirm() {
  if (!canContinue()) return;
  m_confirming = true;
  emit changed();
}

void PinSetupController::submit() {
  m_busy = true;
  emit changed();
  [](PinSetupController* self, QString pin) -> QCoro::Task<void> {
    const auto watch = self->m_lifetime.watch();
    const bool stored = co_await self->m_security.setupPin(pin);
    if (!watch.alive()) co_return;
    self->m_busy = false;
    if (stored) {
      self->m_done = true;
      emit self->changed();
      emit self->closed(true);
      co_return;
    }
    self->m_error = self->m_security.error();
    if (self->m_error.isEmpty()) self->m_errorKey = QStringLiteral("failedToSetUpPin");
    self->m_confirmation.clear();
    emit self->changed();
  }(this, m_first);
}

void PinSetupController::close() {
  // A store under way cannot be called off here; its own result decides.
  if (m_done || m_busy) return;
  m_done = true;
  emit closed(false);
}

}  // namespace brelmx
