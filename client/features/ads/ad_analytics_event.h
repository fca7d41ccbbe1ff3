#pragma once

#include <QDateTime>
#include <QString>
#include <nlohmann/json.hpp>

namespace brelmx {

// What happened around a rewarded ad; the wire name is "ad_" and the value's name as written.
enum class AdEventType {
  adRequested, adLoaded, adLoadFailed, adShown, adClicked, adCompleted, adSkipped, adClosed,
  rewardEarned, rewardFailed, rewardQueued, rewardRetried, streakIncreased, streakLost,
  achievementUnlocked, bonusActivated, sessionStartFailed, verificationFailed, networkError, fraudDetected
};

// One tracked event with its parameters.
struct AdAnalyticsEvent {
  AdEventType type = AdEventType::adRequested;
  nlohmann::ordered_json parameters = nlohmann::ordered_json::object();
  QDateTime timestamp;

  QString eventName() const;
  nlohmann::ordered_json toJson() const;
  // An unknown name reads as adRequested; the stored time is not read, `now` stands for it.
  static AdAnalyticsEvent fromJson(const nlohmann::ordered_json& json, const QDateTime& now);
};

}  // namespace brelmx
