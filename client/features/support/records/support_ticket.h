#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

#include "features/support/records/support_category.h"
#include "features/support/records/ticket_enums.h"
#include "features/support/records/ticket_reply.h"

namespace brelmx {

// A support ticket with its thread.
struct SupportTicket {
  qint64 id = 0;
  QString ticketNumber;
  QString subject;
  std::optional<QString> description;
  TicketStatus status = TicketStatus::open;
  TicketPriority priority = TicketPriority::medium;
  std::optional<QString> assignedToName;
  qint64 replyCount = 0;
  QDateTime createdAt;
  QDateTime updatedAt;
  QList<TicketReply> replies;
  std::optional<SupportCategory> category;

  // Throws JsonTypeError for a value of the wrong type, the keys it does not keep included.
  static SupportTicket fromJson(const nlohmann::ordered_json& json);

  // A staff reply made after the ticket's last update.
  bool hasUnreadReplies() const;
};

}  // namespace brelmx
