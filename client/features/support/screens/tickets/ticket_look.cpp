/*
 * Turns a ticket's status into a colour word and a finished flag, and its times into text through
 * the shared RTL helper.
 */
#include "features/support/screens/tickets/ticket_look.h"

#include "presentation/theme/rtl_helper.h"

namespace brelmx {

QString statusTone(TicketStatus status) {
  switch (status) {
    case TicketStatus::resolved:
      return QStringLiteral("lime");
    case TicketStatus::closed:
      return QStringLiteral("grey");
    // Takes in whatever is neither resolved nor closed, so a status added later turns pink.
    default:
      return QStringLiteral("pink");
  }
}

bool isFinished(TicketStatus status) { return status == TicketStatus::closed || status == TicketStatus::resolved; }

QString ticketDate(const QString& languageCode, const QDateTime& time) {
  return ui::RtlHelper::formatDate(languageCode, time);
}

QString ticketDayMonth(const QString& languageCode, const QDateTime& time) {
  return ui::RtlHelper::formatDate(languageCode, time, QStringLiteral("Md"));
}

}  // namespace brelmx
