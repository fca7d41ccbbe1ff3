#pragma once

#include <QString>
#include <optional>

namespace brelmx {

// The user's country and region for the choice of ad networks, from the SIM card when there
// is one (never on the desktop) and else from the system's locale name; no server is asked.
class RegionService {
 public:
  enum class UserRegion { iran, russia, china, international };

  // Recomputes every field from `localeName` ("fa_IR", "zh-CN", "ru").
  void initialize(const QString& localeName);

  std::optional<UserRegion> region;
  std::optional<QString> countryCode;
  std::optional<QString> simCountryCode;

  static std::optional<QString> countryFromLocale(const QString& localeName);
  static UserRegion regionOfCountry(const std::optional<QString>& code);
};

}  // namespace brelmx
