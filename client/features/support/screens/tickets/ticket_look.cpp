#include "features/support/screens/tickets/ticket_look.h"

namespace brelmx {

QString statusTone(TicketStatus status) {
  switch (status) {
    case TicketStatus::resolved:
      return QStringLiteral("lime");
    case TicketStatus::closed:
      return QStringLiteral("grey");
    default:
      return QStringLiteral("pink");
  }
}

bool isFinished(TicketStatus status) { return status == TicketStatus::closed || status == TicketStatus::resolved; }

}  // namespace brelmx
