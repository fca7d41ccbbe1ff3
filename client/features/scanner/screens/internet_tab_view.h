#pragma once

#include <QString>
#include <QVariantMap>

namespace brelmx {

namespace l10n {
class AppLocalizations;
}
class ScannerProvider;

// What the internet tab shows of the provider's last readings: the hero card, the three
// figures, the speed test, the connectivity rows, the traceroute hops and the quick actions.
class InternetTabView {
 public:
  // The screen's own flags: which of its four measurements it is waiting for.
  struct Busy {
    bool loadingInfo = false;
    bool testingSpeed = false;
    bool testingConnectivity = false;
    bool tracing = false;
  };

  static QVariantMap build(const ScannerProvider& provider, Busy busy, const QString& traceHost,
                           const l10n::AppLocalizations& t, const QString& languageCode);
  // City, then country, each when not empty; the literal "Unknown" without either.
  static QString location(const std::optional<QString>& city, const std::optional<QString>& country);
  // Colour roles by the tab's thresholds.
  static QString averageLatencyRole(qint64 ms);
  static QString pingRole(qint64 ms);
  static QString hopLatencyRole(qint64 ms);
};

}  // namespace brelmx
