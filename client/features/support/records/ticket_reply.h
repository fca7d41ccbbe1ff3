#pragma once

#include <QDateTime>
#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

namespace brelmx {

// One message in a ticket's thread.
struct TicketReply {
  std::optional<QString> userName;
  bool isStaff = false;
  QString content;
  QDateTime createdAt;

  // Throws JsonTypeError for a value of the wrong type (the ignored keys are checked too).
  static TicketReply fromJson(const nlohmann::ordered_json& json);
};

}  // namespace brelmx
