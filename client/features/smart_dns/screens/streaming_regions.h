#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "features/smart_dns/records/dns_service.h"

namespace brelmx {

namespace l10n {
class AppLocalizations;
}

// How the streaming tab orders regions and groups services under them.
class StreamingRegions {
 public:
  struct Section {
    QString code;
    std::vector<DnsService> services;
  };

  // Every region code of the services once (exact text), the 20 listed ones first in their
  // order, the others by their upper-cased text.
  static QStringList uniqueRegions(const std::vector<DnsService>& services);
  // One section per region in that order with the services not listed in an earlier one; a
  // service that stands twice in its first region's section is listed twice there.
  static std::vector<Section> sections(const std::vector<DnsService>& services);
  // Upper-cased, UK as GB, the localised country name (the code for unknown ones).
  static QString countryName(const QString& code, const l10n::AppLocalizations& texts);
  // The flag of a two-letter code (UK as GB); any other code as it is.
  static QString flag(const QString& code);
};

}  // namespace brelmx
