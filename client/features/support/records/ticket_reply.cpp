#include "features/support/records/ticket_reply.h"

#include "core/utils/clock.h"
#include "core/utils/json_reader.h"
#include "features/support/records/ticket_attachment.h"

namespace brelmx {

TicketReply TicketReply::fromJson(const nlohmann::ordered_json& json) {
  const JsonReader r(json);
  r.integer({"id"});
  r.integer({"ticket_id"});
  r.integer({"user_id"});
  r.text({"user_email"});
  r.flag({"is_internal"});
  r.text({"updated_at"});
  TicketAttachment::validateList(json);
  TicketReply reply;
  reply.userName = r.text({"user_name"});
  reply.isStaff = r.flag({"is_staff"}).value_or(false);
  reply.content = r.text({"content"}).value_or(QString());
  reply.createdAt = r.dateOrNone({"created_at"}).value_or(Clock::current().now());
  return reply;
}

}  // namespace brelmx
