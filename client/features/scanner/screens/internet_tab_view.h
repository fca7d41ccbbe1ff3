#pragma once

#include <QString>
#include <QVariantList>
#include <optional>

#include "features/scanner/screens/internet_tab_cards.h"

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

  InternetTabView(const ScannerProvider& provider, Busy busy, QString traceHost, const l10n::AppLocalizations& texts,
                  QString languageCode);

  InternetHeroCard hero() const;
  // Rows of {icon, value, unit, label, role}: the average latency, DNS and HTTPS.
  QVariantList stats() const;
  InternetSection speedSection() const;
  InternetSection connectivitySection() const;
  InternetSection diagnosticsSection() const;
  InternetSection quickSection() const;
  InternetSpeedCard speed() const;
  InternetConnectivityCard connectivity() const;
  InternetTraceCard trace() const;
  // Rows of {key, icon, label}; the key is what the controller's action takes.
  QVariantList quickActions() const;

  // City, then country, each when not empty; the literal "Unknown" without either.
  static QString location(const std::optional<QString>& city, const std::optional<QString>& country);
  // Colour roles by the tab's thresholds.
  static QString averageLatencyRole(qint64 ms);
  static QString pingRole(qint64 ms);
  static QString hopLatencyRole(qint64 ms);

 private:
  const ScannerProvider& m_provider;
  Busy m_busy;
  QString m_traceHost;
  const l10n::AppLocalizations& m_texts;
  QString m_languageCode;
};

}  // namespace brelmx
