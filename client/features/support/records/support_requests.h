#pragma once

#include <QDateTime>
#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

#include "features/support/records/ticket_enums.h"
#include "features/support/records/vpn_diagnostics.h"

namespace brelmx {

// The bodies the support calls send; written only.

struct CreateTicketRequest {
  QString subject;
  QString message;
  std::optional<qint64> categoryId;
  TicketPriority priority = TicketPriority::medium;
  std::optional<VPNDiagnostics> diagnostics;

  nlohmann::ordered_json toJson() const;
};

struct AddReplyRequest {
  QString message;

  nlohmann::ordered_json toJson() const;
};

// Both keys always; the client never fills the comment, so it goes as null.
struct ArticleFeedback {
  bool isHelpful = false;
  std::optional<QString> comment;

  nlohmann::ordered_json toJson() const;
};

struct AIFeedback {
  QString messageId;
  bool isHelpful = false;
  std::optional<QString> feedbackText;
  std::optional<QString> feedbackCategory;
  QDateTime timestamp;

  nlohmann::ordered_json toJson() const;
};

}  // namespace brelmx
