#pragma once

#include <QDateTime>
#include <QString>

#include "features/support/records/ticket_enums.h"

namespace brelmx {

// The colour words the ticket screens paint with: "pink", "lime", "grey" or "red".
QString statusTone(TicketStatus status);
// A closed or resolved ticket: no composer, reopen instead of close.
bool isFinished(TicketStatus status);
// The ticket screens' dates in the locale's numeric order, so the list and the thread agree on
// which number is the day: the whole date, and the day and month of a bubble.
QString ticketDate(const QString& languageCode, const QDateTime& time);
QString ticketDayMonth(const QString& languageCode, const QDateTime& time);

}  // namespace brelmx
