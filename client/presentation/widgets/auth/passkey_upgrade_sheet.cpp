/*
 * Shows one passkey offer and waits for its end. The shared flag goes up before open is called, so
 * whoever polls it already holds back while the sheet is being made, and comes down before show
 * returns or reports a sheet that could not open.
 */
#include "presentation/widgets/auth/passkey_upgrade_sheet.h"

#include <QCoroSignal>
#include <QPointer>
#include <stdexcept>

#include "presentation/widgets/auth/passkey_upgrade_sheet_controller.h"

namespace brelmx {

PasskeyUpgradeSheet& PasskeyUpgradeSheet::instance() {
  static PasskeyUpgradeSheet sheet;
  return sheet;
}

void PasskeyUpgradeSheet::setNudgeActive(bool active) {
  if (active == m_nudgeActive) return;
  m_nudgeActive = active;
  emit nudgeActiveChanged();
}

QCoro::Task<bool> PasskeyUpgradeSheet::show(std::function<PasskeyUpgradeSheetController*()> open) {
  PasskeyUpgradeSheet& flag = instance();
  flag.setNudgeActive(true);
  QPointer<PasskeyUpgradeSheetController> sheet(open ? open() : nullptr);
  if (!sheet) {
    flag.setNudgeActive(false);
    throw std::runtime_error("the passkey upgrade sheet could not be opened");
  }
  bool registered = false;
  // A sheet that has already finished has emitted its signal, and waiting for it here would miss
  // it.
  if (!sheet->isFinished()) {
    // A controller destroyed with its sheet reports false as it goes.
    registered = co_await qCoro(sheet.data(), &PasskeyUpgradeSheetController::finished);
  }
  flag.setNudgeActive(false);
  co_return registered;
}

}  // namespace brelmx
