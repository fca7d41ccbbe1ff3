#pragma once

#include <QString>
#include <optional>

namespace brelmx {

// Decides the country whose network the user sits in from the SIM, the time zone, the public
// address's country, the locale and the ISP; a mainland Chinese network seen through a nearby
// country is still China. No side effects.
class CensorshipRegionResolver {
 public:
  CensorshipRegionResolver() = delete;

  static std::optional<QString> resolve(std::optional<qint64> asn, const std::optional<QString>& ipCountry,
                                        const std::optional<QString>& ispName,
                                        const std::optional<QString>& localeCountry,
                                        const std::optional<QString>& simCountry,
                                        const std::optional<QString>& timezoneId);

  // Trimmed and upper-cased; empty and the placeholders XX, ZZ and T1 give nothing.
  static std::optional<QString> norm(const std::optional<QString>& code);
  // "fa_IR" and "zh-Hans-CN" give IR and CN; "en" and "zh_Hans" give nothing.
  static std::optional<QString> localeCountry(const QString& localeName);
};

}  // namespace brelmx
