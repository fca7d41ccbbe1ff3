/*
 * Orders the region codes found among the services and files each service under the first of its
 * regions in that order. sections() walks the list that uniqueRegions() returns, so the picker
 * order and the grouping cannot drift apart.
 */
#include "features/smart_dns/screens/streaming_regions.h"

#include <QSet>
#include <algorithm>

#include "core/utils/country_localizer.h"

namespace brelmx {

namespace {

const QStringList& priority() {
  static const QStringList list{"US", "UK", "GB", "CA", "AU", "DE", "FR", "NL", "JP", "IT",
                                "ES", "SE", "NO", "DK", "FI", "BR", "MX", "IN", "SG", "HK"};
  return list;
}

QString normalised(const QString& code) {
  const QString upper = code.toUpper();
  return upper == QLatin1String("UK") ? QStringLiteral("GB") : upper;
}

}  // namespace

QStringList StreamingRegions::uniqueRegions(const std::vector<DnsService>& services) {
  QStringList codes;
  for (const DnsService& s : services) {
    for (const QString& region : s.regions) {
      if (!codes.contains(region)) codes.append(region);
    }
  }
  // An index of -1 means the code is not in the priority list. With "AR", "se", "GB" and "US" the
  // result is "US", "GB", "se", "AR". Codes that differ only in case compare equal, and the stable
  // sort keeps them as first met.
  std::stable_sort(codes.begin(), codes.end(), [](const QString& a, const QString& b) {
    const qsizetype pa = priority().indexOf(a.toUpper());
    const qsizetype pb = priority().indexOf(b.toUpper());
    if (pa >= 0 && pb >= 0) return pa < pb;
    if (pa >= 0 || pb >= 0) return pa >= 0;
    return a.toUpper() < b.toUpper();
  });
  return codes;
}

std::vector<StreamingRegions::Section> StreamingRegions::sections(const std::vector<DnsService>& services) {
  std::vector<Section> result;
  QSet<QString> shown;
  for (const QString& code : uniqueRegions(services)) {
    Section section{code, {}};
    for (const DnsService& s : services) {
      if (s.regions.contains(code) && !shown.contains(s.id)) section.services.push_back(s);
    }
    if (section.services.empty()) continue;
    // Ids are marked only after the section is filled. A service in US and DE goes under US, and
    // DE is dropped if nothing else is left for it.
    for (const DnsService& s : section.services) shown.insert(s.id);
    result.push_back(std::move(section));
  }
  return result;
}

QString StreamingRegions::countryName(const QString& code, const l10n::AppLocalizations& texts) {
  return CountryLocalizer::getCountryName(normalised(code), texts);
}

QString StreamingRegions::flag(const QString& code) {
  if (code.size() != 2) return code;
  return CountryLocalizer::countryCodeToFlag(normalised(code));
}

}  // namespace brelmx
