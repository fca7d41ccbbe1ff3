#pragma once

#include <QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <QStringList>

#include "features/support/records/ticket_enums.h"
#include "features/support/screens/screen_texts.h"

namespace brelmx {

class AppNavigator;
class SupportProvider;

// The new-ticket form: validated only on submit, sent through the provider, closed with the
// new ticket on success. Diagnostics go with this ticket only while its switch is on.
class NewTicketController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by SupportFeature")
  Q_PROPERTY(QString language READ language WRITE setLanguage NOTIFY changed)
  Q_PROPERTY(QString subject READ subject WRITE setSubject NOTIFY changed)
  Q_PROPERTY(QString message READ message WRITE setMessage NOTIFY changed)
  Q_PROPERTY(QStringList categories READ categories NOTIFY changed)
  // -1 while none is chosen.
  Q_PROPERTY(int categoryIndex READ categoryIndex WRITE setCategoryIndex NOTIFY changed)
  // low, medium, high, urgent as 0 to 3.
  Q_PROPERTY(int priority READ priority WRITE setPriority NOTIFY changed)
  Q_PROPERTY(bool includeDiagnostics READ includeDiagnostics WRITE setIncludeDiagnostics NOTIFY changed)
  Q_PROPERTY(bool submitting READ submitting NOTIFY changed)
  Q_PROPERTY(QString subjectError READ subjectError NOTIFY changed)
  Q_PROPERTY(QString messageError READ messageError NOTIFY changed)

 public:
  static constexpr int kSubjectMinLength = 5;
  static constexpr int kMessageMinLength = 20;

  NewTicketController(SupportProvider& provider, AppNavigator& navigator, QObject* parent = nullptr);

  QString language() const { return m_texts.name(); }
  void setLanguage(const QString& language);
  const QString& subject() const { return m_subject; }
  void setSubject(const QString& subject);
  const QString& message() const { return m_message; }
  void setMessage(const QString& message);
  QStringList categories() const;
  // Where the chosen category stands in the list now; -1 without one.
  int categoryIndex() const;
  void setCategoryIndex(int index);
  int priority() const { return int(m_priority); }
  void setPriority(int priority);
  bool includeDiagnostics() const { return m_includeDiagnostics; }
  void setIncludeDiagnostics(bool on);
  bool submitting() const { return m_submitting; }
  const QString& subjectError() const { return m_subjectError; }
  const QString& messageError() const { return m_messageError; }

  // Loads the categories when the provider has none yet.
  Q_INVOKABLE void start();
  Q_INVOKABLE void submit() { submitTicket(); }
  Q_INVOKABLE void back();
  QCoro::Task<void> submitTicket();

 signals:
  void changed();
  void snackbar(const QString& message, const QString& type, int durationMs);

 private:
  bool validate();
  void set(QString& field, const QString& value);

  SupportProvider& m_provider;
  AppNavigator& m_navigator;
  ScreenTexts m_texts;
  QString m_subject;
  QString m_message;
  // The category is kept by its id: a reloaded list may move or drop it.
  std::optional<qint64> m_categoryId;
  TicketPriority m_priority = TicketPriority::medium;
  bool m_includeDiagnostics = false;
  bool m_submitting = false;
  QString m_subjectError;
  QString m_messageError;
  bool m_left = false;
};

}  // namespace brelmx
