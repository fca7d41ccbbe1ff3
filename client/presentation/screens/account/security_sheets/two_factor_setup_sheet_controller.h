#pragma once

#include <QtQml/qqmlregistration.h>
#include <QCoroTask>
#include <QStringList>

#include "presentation/screens/account/security_sheets/security_sheet_controller.h"

namespace brelmx {

// The two-factor set-up sheet: the secret and its QR code, the first code, the recovery
// codes. The secret and the codes are dropped from the provider however the sheet closes.
class TwoFactorSetupSheetController : public SecuritySheetController {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by SecuritySheets")
  Q_PROPERTY(QString stepName READ stepName NOTIFY changed)
  Q_PROPERTY(QString subtitle READ subtitle NOTIFY changed)
  Q_PROPERTY(QString qrText READ qrText NOTIFY changed)
  Q_PROPERTY(QString code READ code WRITE setCode NOTIFY changed)
  Q_PROPERTY(bool isEnabling READ isEnabling NOTIFY changed)
  Q_PROPERTY(QStringList recoveryCodes READ recoveryCodes NOTIFY changed)
  Q_PROPERTY(QString failureText READ failureText NOTIFY changed)

 public:
  // loading → qrCode or failed; qrCode ⇄ codeEntry; codeEntry → recoveryCodes; failed → loading.
  enum class Step { loading, qrCode, codeEntry, recoveryCodes, failed };
  Q_ENUM(Step)

  using SecuritySheetController::SecuritySheetController;

  Step step() const { return m_step; }
  QString stepName() const;
  QString subtitle() const;
  // What the QR code encodes: the server's otpauth URI, else its QR text; empty without a set-up.
  QString qrText() const;
  QString code() const { return m_code; }
  // Keeps six digits at most; the sixth submits the code.
  void setCode(const QString& typed);
  bool isEnabling() const;
  QStringList recoveryCodes() const;
  QString failureText() const;

  void opened() override { initSetup(); }
  void closed() override;

  Q_INVOKABLE void continueToCode() { setStep(Step::codeEntry); }
  Q_INVOKABLE void backToQrCode() { setStep(Step::qrCode); }
  Q_INVOKABLE void verify() { verifyCode(); }
  Q_INVOKABLE void retry();
  Q_INVOKABLE void copySecret();
  Q_INVOKABLE void copyAllCodes();
  Q_INVOKABLE void savedCodes();
  // The header's close button: true once the codes were shown, false before.
  Q_INVOKABLE void closeButton();

  QCoro::Task<void> initSetup();
  QCoro::Task<void> verifyCode();

 private:
  void setStep(Step step);

  Step m_step = Step::loading;
  QString m_code;
};

}  // namespace brelmx
