#pragma once

#include <QtQml/qqmlregistration.h>
#include <QCoroTask>

#include "presentation/screens/account/security_sheets/security_sheet_controller.h"

namespace brelmx {

// The sheet that switches two-factor authentication off after one more code.
class DisableTwoFactorSheetController : public SecuritySheetController {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by SecuritySheets")
  Q_PROPERTY(QString code READ code WRITE setCode NOTIFY changed)
  Q_PROPERTY(bool isDisabling READ isDisabling NOTIFY changed)

 public:
  using SecuritySheetController::SecuritySheetController;

  QString code() const { return m_code; }
  // Keeps six digits at most; nothing is sent until the button is pressed.
  void setCode(const QString& typed);
  bool isDisabling() const;

  // Acts only on exactly six digits.
  Q_INVOKABLE void disable() { handleDisable(); }
  Q_INVOKABLE void cancel() { closeSheet(false); }

  QCoro::Task<void> handleDisable();

 private:
  QString m_code;
};

}  // namespace brelmx
