/*
 * Reads each attachment field through JsonReader and drops the result, so the only effect of a
 * call is the exception a wrongly typed value raises.
 */
#include "features/support/records/ticket_attachment.h"

#include "core/utils/json_reader.h"

namespace brelmx {

void TicketAttachment::validateList(const nlohmann::ordered_json& object) {
  const JsonReader reader(object);
  const auto* list = reader.objectList({"attachments"});
  // An object without the list passes.
  if (!list) return;
  for (const auto& element : *list) {
    const JsonReader attachment(element);
    attachment.integer({"id"});
    attachment.text({"file_name"});
    attachment.text({"file_type"});
    attachment.integer({"file_size"});
    attachment.text({"url"});
    attachment.text({"created_at"});
  }
}

}  // namespace brelmx
