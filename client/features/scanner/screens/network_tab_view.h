#pragma once

#include <QString>
#include <QVariantMap>

namespace brelmx {

namespace l10n {
class AppLocalizations;
}
class ScannerProvider;

// What the network tab shows of the provider's network information: the hero card, the signal,
// the three figures, the configuration and Wi-Fi rows, the router and the quick actions.
class NetworkTabView {
 public:
  static QVariantMap build(const ScannerProvider& provider, const l10n::AppLocalizations& t,
                           const QString& languageCode);
};

}  // namespace brelmx
