#pragma once

#include <QDateTime>
#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

namespace brelmx {

// The user's privacy consent as the preferences hold it.
struct UserConsent {
  using Json = nlohmann::ordered_json;

  bool personalizedAds = false;
  bool analytics = false;
  bool crashReporting = false;
  bool ageVerified = false;
  std::optional<QDateTime> consentDate;
  std::optional<QString> consentVersion;

  // Missing keys give false or nothing; a value of the wrong type or a date that does not
  // parse throws std::invalid_argument naming the key.
  static UserConsent fromJson(const Json& json);
  Json toJson() const;
};

}  // namespace brelmx
