#pragma once

#include <nlohmann/json.hpp>

namespace brelmx {

// A file attached to a ticket or a reply. The client neither stores nor shows one, but an
// "attachments" list must still hold well-typed objects or the ticket does not read.
class TicketAttachment {
 public:
  TicketAttachment() = delete;

  // Throws JsonTypeError for a list that is not one, an element that is not an object or a
  // field of the wrong type.
  static void validateList(const nlohmann::ordered_json& object);
};

}  // namespace brelmx
