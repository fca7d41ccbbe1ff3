/*
 * Holds what the change-password form shows and lets QML edit it. Each text setter goes through
 * set(), which stores the text and emits `changed`; submit() starts handleSubmit(), which fills
 * the three error texts and only then, if there are none, sends the request. The properties share
 * the one `changed` signal, so a view reads them again after any step.
 */
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QCoroTask>

#include "presentation/screens/account/security_sheets/security_sheet_controller.h"

namespace brelmx {

// The change-password sheet: three hidden fields checked only when the button is pressed,
// then the change with the texts exactly as typed.
class ChangePasswordSheetController : public SecuritySheetController {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by SecuritySheets")
  Q_PROPERTY(QString current READ current WRITE setCurrent NOTIFY changed)
  Q_PROPERTY(QString next READ next WRITE setNext NOTIFY changed)
  Q_PROPERTY(QString confirmation READ confirmation WRITE setConfirmation NOTIFY changed)
  Q_PROPERTY(bool currentShown READ currentShown NOTIFY changed)
  Q_PROPERTY(bool nextShown READ nextShown NOTIFY changed)
  Q_PROPERTY(bool confirmationShown READ confirmationShown NOTIFY changed)
  Q_PROPERTY(QString currentError READ currentError NOTIFY changed)
  Q_PROPERTY(QString nextError READ nextError NOTIFY changed)
  Q_PROPERTY(QString confirmationError READ confirmationError NOTIFY changed)
  Q_PROPERTY(bool isChanging READ isChanging NOTIFY changed)

 public:
  using SecuritySheetController::SecuritySheetController;

  QString current() const { return m_current; }
  void setCurrent(const QString& text) { set(m_current, text); }
  QString next() const { return m_next; }
  void setNext(const QString& text) { set(m_next, text); }
  QString confirmation() const { return m_confirmation; }
  void setConfirmation(const QString& text) { set(m_confirmation, text); }
  bool currentShown() const { return m_currentShown; }
  bool nextShown() const { return m_nextShown; }
  bool confirmationShown() const { return m_confirmationShown; }
  // The error texts are those of the last submit: typing does not clear them, so a corrected field
  // keeps its message until the button is pressed again.
  QString currentError() const { return m_errors.current; }
  QString nextError() const { return m_errors.next; }
  QString confirmationError() const { return m_errors.confirmation; }
  bool isChanging() const;

  // Which field's eye was tapped: "current", "next" or "confirmation".
  Q_INVOKABLE void toggleShown(const QString& field);
  // Lets QML start the coroutine: the returned task is dropped and the work runs on, while C++
  // callers can await handleSubmit() itself.
  Q_INVOKABLE void submit() { handleSubmit(); }

  QCoro::Task<void> handleSubmit();

 private:
  void set(QString& field, const QString& text);

  QString m_current;
  QString m_next;
  QString m_confirmation;
  bool m_currentShown = false;
  bool m_nextShown = false;
  bool m_confirmationShown = false;
  // Empty until the first submit, then replaced as a whole by each one that gets as far as the
  // check.
  struct Errors {
    QString current;
    QString next;
    QString confirmation;
  } m_errors;
};

}  // namespace brelmx
