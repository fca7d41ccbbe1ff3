#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <QString>

#include "core/utils/lifetime.h"

namespace brelmx {

class WalletSecurityProvider;

// The PIN set-up sheet: a PIN of 4 to 6 digits typed on the number pad, typed again, and stored
// through the security service once both agree.
class PinSetupController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by WalletFeature")
  Q_PROPERTY(bool confirming READ confirming NOTIFY changed)
  Q_PROPERTY(int entered READ entered NOTIFY changed)
  Q_PROPERTY(bool canContinue READ canContinue NOTIFY changed)
  Q_PROPERTY(bool busy READ busy NOTIFY changed)
  Q_PROPERTY(QString error READ error NOTIFY changed)
  Q_PROPERTY(QString errorKey READ errorKey NOTIFY changed)

 public:
  static constexpr int maxDigits = 6;
  static constexpr int minDigits = 4;

  explicit PinSetupController(WalletSecurityProvider& security, QObject* parent = nullptr);
  ~PinSetupController() override;

  bool confirming() const { return m_confirming; }
  // Digits of the entry being typed.
  int entered() const { return static_cast<int>(current().size()); }
  bool canContinue() const { return !m_confirming && m_first.size() >= minDigits; }
  bool busy() const { return m_busy; }
  // The service's own failure text; when it gave none, `errorKey` names the message.
  QString error() const { return m_error; }
  QString errorKey() const { return m_errorKey; }

  Q_INVOKABLE void digit(int value);
  Q_INVOKABLE void backspace();
  Q_INVOKABLE void continueToConfirm();
  Q_INVOKABLE void close();

 signals:
  void changed();
  void closed(bool stored);

 private:
  const QString& current() const { return m_confirming ? m_confirmation : m_first; }
  QString& current() { return m_confirming ? m_confirmation : m_first; }
  void clearError();
  void submit();

  WalletSecurityProvider& m_security;
  QString m_first;
  QString m_confirmation;
  bool m_confirming = false;
  bool m_busy = false;
  bool m_done = false;
  QString m_error;
  QString m_errorKey;
  Lifetime m_lifetime;
};

}  // namespace brelmx
