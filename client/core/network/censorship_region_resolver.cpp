#include "core/network/censorship_region_resolver.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

namespace brelmx {

namespace {

const QHash<QString, QString>& decidingTimeZones() {
  static const QHash<QString, QString> zones = {
      {"Asia/Shanghai", "CN"},       {"Asia/Chongqing", "CN"},     {"Asia/Chungking", "CN"},
      {"Asia/Harbin", "CN"},         {"Asia/Urumqi", "CN"},        {"Asia/Kashgar", "CN"},
      {"PRC", "CN"},                 {"Asia/Tehran", "IR"},        {"Iran", "IR"},
      {"Europe/Moscow", "RU"},       {"Europe/Simferopol", "RU"},  {"Europe/Kaliningrad", "RU"},
      {"Europe/Samara", "RU"},       {"Asia/Yekaterinburg", "RU"}, {"Asia/Novosibirsk", "RU"},
      {"Asia/Krasnoyarsk", "RU"},    {"Asia/Irkutsk", "RU"},       {"Asia/Yakutsk", "RU"},
      {"Asia/Vladivostok", "RU"},    {"Asia/Magadan", "RU"},       {"Europe/Minsk", "BY"},
  };
  return zones;
}

bool looksMainlandChinese(std::optional<qint64> asn, const std::optional<QString>& ispName) {
  static const QSet<qint64> carriers = {58453, 9808, 24547, 4134, 4809, 23764, 4837, 9929, 10099};
  if (asn && carriers.contains(*asn)) return true;
  if (!ispName) return false;
  const QString isp = ispName->toLower();
  for (const char* name : {"china mobile", "china telecom", "china unicom", "chinanet"}) {
    if (isp.contains(QLatin1String(name))) return true;
  }
  return isp.contains(QLatin1String("cmi")) && isp.contains(QLatin1String("china"));
}

}  // namespace

std::optional<QString> CensorshipRegionResolver::norm(const std::optional<QString>& code) {
  if (!code) return std::nullopt;
  const QString upper = code->trimmed().toUpper();
  if (upper.isEmpty() || upper == QLatin1String("XX") || upper == QLatin1String("ZZ") || upper == QLatin1String("T1")) {
    return std::nullopt;
  }
  return upper;
}

std::optional<QString> CensorshipRegionResolver::localeCountry(const QString& localeName) {
  static const QRegularExpression separators(QStringLiteral("[_-]"));
  const QStringList parts = localeName.split(separators);
  if (parts.size() < 2 || parts.last().size() != 2) return std::nullopt;
  return parts.last().toUpper();
}

std::optional<QString> CensorshipRegionResolver::resolve(std::optional<qint64> asn,
                                                         const std::optional<QString>& ipCountry,
                                                         const std::optional<QString>& ispName,
                                                         const std::optional<QString>& localeCountryCode,
                                                         const std::optional<QString>& simCountry,
                                                         const std::optional<QString>& timezoneId) {
  if (auto sim = norm(simCountry)) return sim;
  if (timezoneId) {
    const auto it = decidingTimeZones().constFind(timezoneId->trimmed());
    if (it != decidingTimeZones().constEnd()) return *it;
  }
  const std::optional<QString> ip = norm(ipCountry);
  if (!ip) return norm(localeCountryCode);
  static const QStringList frontCountries = {"HK", "MO", "SG", "JP", "US"};
  if (frontCountries.contains(*ip) && looksMainlandChinese(asn, ispName)) return QStringLiteral("CN");
  return ip;
}

}  // namespace brelmx
