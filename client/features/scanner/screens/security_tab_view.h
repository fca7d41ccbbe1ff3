#pragma once

#include <QString>
#include <QVariantMap>

namespace brelmx {

namespace l10n {
class AppLocalizations;
}
class ScannerProvider;

// What the security tab shows of the provider's score and devices: the overview, the four
// checks with their sheets and the recommendations by the local rules. The ARP-spoofing and
// rogue-access-point checks measure nothing here, so they say so instead of "Protected".
class SecurityTabView {
 public:
  static QVariantMap build(const ScannerProvider& provider, const l10n::AppLocalizations& t, const QString& languageCode);
};

}  // namespace brelmx
