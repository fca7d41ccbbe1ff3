#pragma once

#include <QDateTime>
#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

#include "features/support/records/ai_response.h"

namespace brelmx {

// One line of the AI chat as the client shows and stores it (its JSON is the stored form).
struct AIChatMessage {
  QString id;
  QString content;
  bool isUser = false;
  QDateTime timestamp;
  std::optional<AIResponse> aiResponse;
  bool isLoading = false;

  // A present "timestamp" must be valid ISO 8601, or the read fails.
  static AIChatMessage fromJson(const nlohmann::ordered_json& json);
  nlohmann::ordered_json toJson() const;

  static AIChatMessage user(const QString& text);
  static AIChatMessage loading();
  static AIChatMessage fromAIResponse(const AIResponse& response);
};

}  // namespace brelmx
