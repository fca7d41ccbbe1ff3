#pragma once

#include <QDateTime>
#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

namespace brelmx {

class Clock;

// The plan part of an account.
struct UserSubscription {
  QString groupId = QStringLiteral("0");
  QString planName = QStringLiteral("Unknown Plan");
  qint64 maxDevices = 1;
  std::optional<QDateTime> expiresAt;
  bool isActive = true;
  std::optional<qint64> duration;  // days
  std::optional<QDateTime> createdAt;

  bool operator==(const UserSubscription&) const = default;

  // Throws std::invalid_argument for a member of the wrong type or a date that is not
  // ISO-8601 text. The active flag is derived against `clock`'s now.
  static UserSubscription fromJson(const nlohmann::ordered_json& json, const Clock& clock);
  nlohmann::ordered_json toJson() const;

  // Whole days from now to the expiry, truncated toward zero; nothing without an expiry.
  std::optional<qint64> daysRemaining(const Clock& clock) const;
  // daysRemaining over duration clamped to 0..1; nothing without expiry or positive duration.
  std::optional<double> progressPercentage(const Clock& clock) const;
  QString displayPlanName() const;
};

}  // namespace brelmx
