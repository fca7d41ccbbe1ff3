#pragma once

#include <QList>
#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

#include "features/support/records/ai_suggested_action.h"
#include "features/support/records/help_article.h"

namespace brelmx {

// The backend's answer to one AI chat message.
struct AIResponse {
  qint64 responseId = 0;
  qint64 conversationId = 0;
  QString content;
  double confidence = 0.0;
  bool requiresHandoff = false;
  std::optional<QString> handoffReason;
  QString detectedLanguage = QStringLiteral("en");
  QString detectedIntent = QStringLiteral("unknown");
  double sentimentScore = 0.0;
  QList<AISuggestedAction> suggestedActions;
  QList<HelpArticle> relatedArticles;
  qint64 processingTimeMs = 0;

  static AIResponse fromJson(const nlohmann::ordered_json& json);
  nlohmann::ordered_json toJson() const;
};

}  // namespace brelmx
