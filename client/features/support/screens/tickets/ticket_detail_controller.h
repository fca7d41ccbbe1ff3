#pragma once

#include <QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <QVariantList>
#include <QVariantMap>

#include "core/utils/clock.h"
#include "features/support/records/support_ticket.h"
#include "features/support/screens/screen_texts.h"

namespace brelmx {

class AppNavigator;
class SupportProvider;

// One ticket as a conversation. It shows the provider's current ticket only while that is
// the ticket of this screen's id, and every reply, close and reopen goes to that id.
class TicketDetailController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by SupportFeature")
  Q_PROPERTY(QString language READ language WRITE setLanguage NOTIFY changed)
  // "loading", "error" or "thread".
  Q_PROPERTY(QString view READ view NOTIFY changed)
  // {number, status, tone, finished}; empty while no ticket is shown.
  Q_PROPERTY(QVariantMap header READ header NOTIFY changed)
  // {subject, status, tone, priority, priorityTone, category, categoryIcon, created, assigned}.
  Q_PROPERTY(QVariantMap info READ info NOTIFY changed)
  // `ticketMessageRow`s, the description first.
  Q_PROPERTY(QVariantList messages READ messages NOTIFY changed)
  Q_PROPERTY(bool sending READ sending NOTIFY changed)

 public:
  TicketDetailController(SupportProvider& provider, AppNavigator& navigator, qint64 ticketId,
                         Clock& clock = Clock::current(), QObject* parent = nullptr);

  QString language() const { return m_texts.name(); }
  void setLanguage(const QString& language);
  QString view() const;
  QVariantMap header() const;
  QVariantMap info() const;
  QVariantList messages() const;
  bool sending() const { return m_sending; }
  // The provider's ticket when it is this screen's.
  const SupportTicket* shown() const;

  Q_INVOKABLE void start();
  // Pull-to-refresh: the same ticket again.
  Q_INVOKABLE void refresh() { start(); }
  // Completes with true when the text was sent (the field is then cleared by the view).
  Q_INVOKABLE void send(const QString& text) { sendReply(text); }
  QCoro::Task<bool> sendReply(QString text);
  // After the view's confirmation.
  Q_INVOKABLE void closeTicket() { changeStatus(true); }
  Q_INVOKABLE void reopenTicket() { changeStatus(false); }
  QCoro::Task<void> changeStatus(bool close);
  Q_INVOKABLE void back();
  // The error view's button: pops, clears nothing.
  Q_INVOKABLE void goBack();

  // Today: the time of day; another day: "5/3 14:07".
  QString bubbleTime(const QDateTime& time) const;

 signals:
  void changed();
  void snackbar(const QString& message, const QString& type, int durationMs);
  void replySent();

 private:
  SupportProvider& m_provider;
  AppNavigator& m_navigator;
  qint64 m_ticketId;
  Clock& m_clock;
  ScreenTexts m_texts;
  bool m_sending = false;
  bool m_left = false;
};

}  // namespace brelmx
