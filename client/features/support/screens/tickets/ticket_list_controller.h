#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <QVariantList>
#include <optional>

#include "core/utils/clock.h"
#include "features/support/records/support_ticket.h"
#include "features/support/screens/screen_texts.h"

namespace brelmx {

class AppNavigator;
class SupportProvider;

// The ticket list: the provider's tickets under six status chips, filtered here as well as at
// the server, with each card's relative date against the clock.
class TicketListController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by SupportFeature")
  Q_PROPERTY(QString language READ language WRITE setLanguage NOTIFY changed)
  // `ticketFilterChip`s, in chip order.
  Q_PROPERTY(QVariantList filters READ filters NOTIFY changed)
  // "loading", "empty" or "list".
  Q_PROPERTY(QString view READ view NOTIFY changed)
  // `ticketCard`s.
  Q_PROPERTY(QVariantList tickets READ tickets NOTIFY changed)
  Q_PROPERTY(QString emptyTitle READ emptyTitle NOTIFY changed)

 public:
  TicketListController(SupportProvider& provider, AppNavigator& navigator, Clock& clock = Clock::current(),
                       QObject* parent = nullptr);

  QString language() const { return m_texts.name(); }
  void setLanguage(const QString& language);
  QVariantList filters() const;
  QString view() const;
  QVariantList tickets() const;
  QString emptyTitle() const;

  Q_INVOKABLE void start();
  Q_INVOKABLE void selectFilter(int index);
  Q_INVOKABLE void openTicket(qint64 id);
  Q_INVOKABLE void newTicket();
  Q_INVOKABLE void back();

  QList<SupportTicket> filteredTickets() const;
  // "Just now", "30m ago", "Yesterday", "3d ago" or the numeric date from seven days on.
  QString relativeDate(const QDateTime& createdAt) const;

 signals:
  void changed();

 private:
  SupportProvider& m_provider;
  AppNavigator& m_navigator;
  Clock& m_clock;
  ScreenTexts m_texts;
  std::optional<TicketStatus> m_filter;
};

}  // namespace brelmx
