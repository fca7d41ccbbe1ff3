/*
 * Reads a ticket with its replies and category, and tells whether staff answered after its last
 * update. Reading runs in two stages: keys that are not kept are checked first, then the record is
 * filled.
 */
#include "features/support/records/support_ticket.h"

#include "core/utils/clock.h"
#include "core/utils/json_reader.h"
#include "features/support/records/ticket_attachment.h"
#include "features/support/records/vpn_diagnostics.h"

namespace brelmx {

SupportTicket SupportTicket::fromJson(const nlohmann::ordered_json& json) {
  const JsonReader r(json);
  r.integer({"user_id"});
  r.integer({"category_id"});
  r.integer({"assigned_to_id"});
  r.text({"last_reply_at"});
  r.text({"closed_at"});
  TicketAttachment::validateList(json);
  // Parsed only so that malformed diagnostics fail the ticket; the result is discarded.
  if (const auto* diagnostics = r.find({"diagnostics"})) VPNDiagnostics::fromJson(*diagnostics);

  const QDateTime now = Clock::current().now();
  SupportTicket ticket;
  ticket.id = r.integer({"id"}).value_or(0);
  ticket.ticketNumber = r.text({"ticket_number"}).value_or(QString());
  ticket.subject = r.text({"subject"}).value_or(QString());
  ticket.description = r.text({"description"});
  ticket.status = ticketStatusFromString(r.text({"status"}));
  ticket.priority = ticketPriorityFromString(r.text({"priority"}));
  ticket.assignedToName = r.text({"assigned_to_name"});
  // Taken from the backend's own count and not from the list below, so it can be above 0 while
  // replies is empty.
  ticket.replyCount = r.integer({"reply_count"}).value_or(0);
  ticket.createdAt = r.dateOrNone({"created_at"}).value_or(now);
  ticket.updatedAt = r.dateOrNone({"updated_at"}).value_or(now);
  if (const auto* replies = r.objectList({"replies"})) {
    for (const auto& reply : *replies) ticket.replies.append(TicketReply::fromJson(reply));
  }
  if (const auto* category = r.find({"category"})) ticket.category = SupportCategory::fromJson(*category);
  return ticket;
}

bool SupportTicket::hasUnreadReplies() const {
  for (const TicketReply& reply : replies) {
    // Strictly later: with an update at 10:00, a staff reply at 10:05 counts and one at exactly
    // 10:00 does not.
    if (reply.isStaff && reply.createdAt > updatedAt) return true;
  }
  return false;
}

}  // namespace brelmx
