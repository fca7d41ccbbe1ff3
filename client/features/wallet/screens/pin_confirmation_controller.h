#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <QString>

#include "core/utils/lifetime.h"

namespace brelmx {

class WalletSecurityProvider;

// The PIN step of the confirmation sheet: digits from the number pad, Verify through the security
// service (a wrong PIN counts towards the lockout), and the sheet's answer.
class PinConfirmationController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by WalletFeature")
  Q_PROPERTY(int entered READ entered NOTIFY changed)
  Q_PROPERTY(bool canVerify READ canVerify NOTIFY changed)
  Q_PROPERTY(bool busy READ busy NOTIFY changed)
  Q_PROPERTY(QString errorKey READ errorKey NOTIFY changed)

 public:
  static constexpr int maxDigits = 6;
  static constexpr int minDigits = 4;

  explicit PinConfirmationController(WalletSecurityProvider& security, QObject* parent = nullptr);
  ~PinConfirmationController() override;

  int entered() const { return static_cast<int>(m_pin.size()); }
  bool canVerify() const { return entered() >= minDigits && !m_busy; }
  bool busy() const { return m_busy; }
  // The message key of the last failure, empty for none.
  QString errorKey() const { return m_errorKey; }

  Q_INVOKABLE void digit(int value);
  Q_INVOKABLE void backspace();
  Q_INVOKABLE void verify();
  Q_INVOKABLE void cancel();

 signals:
  void changed();
  void closed(bool confirmed);

 private:
  WalletSecurityProvider& m_security;
  QString m_pin;
  bool m_busy = false;
  bool m_done = false;
  QString m_errorKey;
  Lifetime m_lifetime;
};

}  // namespace brelmx
