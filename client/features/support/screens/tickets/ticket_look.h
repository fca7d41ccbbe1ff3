#pragma once

#include <QString>

#include "features/support/records/ticket_enums.h"

namespace brelmx {

// The colour words the ticket screens paint with: "pink", "lime", "grey" or "red".
QString statusTone(TicketStatus status);
// A closed or resolved ticket: no composer, reopen instead of close.
bool isFinished(TicketStatus status);

}  // namespace brelmx
