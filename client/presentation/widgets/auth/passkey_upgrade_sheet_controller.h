#pragma once

#include <QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <memory>
#include <optional>

#include "presentation/localization/app_message_lookup.h"

namespace brelmx {

class SecurityProvider;

// The passkey offer after a sign-in: "Set Up Passkey" registers through the security state and
// closes the sheet with true; "Maybe Later" closes it without a value. A failed registration
// stays on the sheet with its error. The view closes the sheet when asked and reports every
// way it closed through sheetClosed.
class PasskeyUpgradeSheetController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the passkey offer")
  Q_PROPERTY(QString language READ language WRITE setLanguage NOTIFY changed)
  Q_PROPERTY(bool busy READ busy NOTIFY changed)
  Q_PROPERTY(QString errorText READ errorText NOTIFY changed)

 public:
  // `email` is the signed-in account's address, none without a user.
  PasskeyUpgradeSheetController(SecurityProvider& security, std::optional<QString> email, QObject* parent = nullptr);
  ~PasskeyUpgradeSheetController() override;

  QString language() const { return m_language; }
  void setLanguage(const QString& language);
  bool busy() const { return m_busy; }
  QString errorText() const { return m_error.value_or(QString()); }
  bool isFinished() const { return m_finished; }

  // Ignored while busy.
  Q_INVOKABLE void setUpPasskey();
  Q_INVOKABLE void maybeLater();
  // The sheet went away: true after a registration, anything else for the other ways.
  Q_INVOKABLE void sheetClosed(const QVariant& result);

 signals:
  void changed();
  // The view closes the sheet with this result (true, or undefined for no value).
  void closeRequested(const QVariant& result);
  void successMessage(const QString& message);
  // Once, when the sheet has gone: true only after a registration.
  void finished(bool registered);

 private:
  QCoro::Task<void> runSetUp();

  SecurityProvider& m_security;
  std::optional<QString> m_email;
  QString m_language = QStringLiteral("en");
  std::unique_ptr<AppMessageLookup> m_messages;
  std::optional<QString> m_error;
  bool m_busy = false;
  bool m_finished = false;
};

}  // namespace brelmx
