#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

#include "features/support/records/ai_chat_message.h"

namespace brelmx {

// An AI chat conversation as the preferences keep it.
struct StoredConversation {
  qint64 id = 0;
  std::optional<QString> title;
  QString status = QStringLiteral("active");
  QList<AIChatMessage> messages;
  QDateTime createdAt;
  QDateTime updatedAt;
  bool needsSync = false;

  static StoredConversation fromJson(const nlohmann::ordered_json& json);
  nlohmann::ordered_json toJson() const;
};

}  // namespace brelmx
