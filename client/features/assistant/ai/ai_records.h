#pragma once

#include <QDateTime>
#include <QString>
#include <nlohmann/json.hpp>
#include <optional>
#include <utility>
#include <vector>

namespace brelmx {

// The AI service's answers, read strictly: a value of another JSON type, or a date that does
// not parse, fails the whole record (JsonTypeError); a missing key or null takes its default.

struct AIServiceStatus {
  bool isAvailable = false;
  bool isEnabled = false;
  std::optional<QString> statusMessage;
  std::optional<qint64> responseTimeMs;
  std::optional<QDateTime> lastHealthCheck;

  static AIServiceStatus fromJson(const nlohmann::ordered_json& json);
  bool operator==(const AIServiceStatus&) const = default;
};

struct AIUsageStats {
  qint64 totalMessages = 0;
  qint64 messagesThisMonth = 0;
  qint64 creditsUsedThisMonth = 0;
  qint64 averageResponseTimeMs = 0;
  std::optional<QDateTime> lastUsed;
  // Messages per category, as the server lists them.
  std::vector<std::pair<QString, qint64>> usageByCategory;

  static AIUsageStats fromJson(const nlohmann::ordered_json& json);
  bool operator==(const AIUsageStats&) const = default;
};

struct AICredits {
  QString userId;
  qint64 totalCredits = 0;
  qint64 usedCredits = 0;
  qint64 remainingCredits = 0;
  std::optional<QDateTime> lastPurchaseDate;
  std::optional<QDateTime> expiryDate;

  static AICredits fromJson(const nlohmann::ordered_json& json);
  bool operator==(const AICredits&) const = default;
};

enum class AIMessageRole { user, assistant, system };
enum class AIMessageIntent { question, support, feedback, complaint, billing, technical, general, action };

// By name, letter case aside; a text that names none is the user role / the general intent.
AIMessageRole aiMessageRoleFromString(const QString& text);
AIMessageIntent aiMessageIntentFromString(const QString& text);
QString aiMessageRoleName(AIMessageRole role);
// The wire word: the name in capitals ("QUESTION").
QString aiMessageIntentValue(AIMessageIntent intent);

struct AIMessage {
  QString id;
  QString content;
  AIMessageRole role = AIMessageRole::user;
  QDateTime timestamp;
  std::optional<qint64> creditsUsed;
  std::optional<AIMessageIntent> intent;
  std::optional<double> sentiment;

  // A missing "timestamp" is the time of reading, `now`.
  static AIMessage fromJson(const nlohmann::ordered_json& json, const QDateTime& now);
  nlohmann::ordered_json toJson() const;
  bool operator==(const AIMessage&) const = default;
};

}  // namespace brelmx
