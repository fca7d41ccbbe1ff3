/*
 * Turns an ad event into its JSON record and back. One name table links both directions: eventName
 * indexes it by enum value and adds the "ad_" prefix, while fromJson strips the prefix and
 * searches the table for the index.
 */
#include "features/ads/ad_analytics_event.h"

#include "core/utils/json_reader.h"

namespace brelmx {

namespace {

// Must keep the order and length of AdEventType, because the position is the enum value: index 2
// is adLoadFailed.
constexpr const char* kTypeNames[] = {
    "adRequested", "adLoaded",        "adLoadFailed",        "adShown",        "adClicked",
    "adCompleted", "adSkipped",       "adClosed",            "rewardEarned",   "rewardFailed",
    "rewardQueued", "rewardRetried",  "streakIncreased",     "streakLost",     "achievementUnlocked",
    "bonusActivated", "sessionStartFailed", "verificationFailed", "networkError", "fraudDetected"};

}  // namespace

QString AdAnalyticsEvent::eventName() const {
  return QStringLiteral("ad_") + QLatin1String(kTypeNames[static_cast<int>(type)]);
}

nlohmann::ordered_json AdAnalyticsEvent::toJson() const {
  return {{"event", eventName().toStdString()},
          {"parameters", parameters},
          {"timestamp", isoDateText(timestamp).toStdString()}};
}

AdAnalyticsEvent AdAnalyticsEvent::fromJson(const nlohmann::ordered_json& json, const QDateTime& now) {
  const JsonReader r(json);
  QString name = r.requiredText({"event"});
  // A name stored without the prefix is matched as it stands.
  if (name.startsWith(u"ad_")) name.remove(0, 3);
  AdAnalyticsEvent e;
  for (int i = 0; i < static_cast<int>(std::size(kTypeNames)); ++i) {
    if (name == QLatin1String(kTypeNames[i])) {
      e.type = static_cast<AdEventType>(i);
      break;
    }
  }
  if (const auto* parameters = r.object({"parameters"})) e.parameters = *parameters;
  e.timestamp = now;
  return e;
}

}  // namespace brelmx
