#pragma once

#include <QDateTime>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <optional>

#include "features/scanner/records/network_scan.h"
#include "features/scanner/screens/devices_tab_cards.h"
#include "features/scanner/screens/scanner_device_card.h"

namespace brelmx {

namespace l10n {
class AppLocalizations;
}
class ScannerProvider;
struct DiscoveredDevice;

// What the devices tab shows of the provider: the network status, the score card and the
// sheet of all its recommendations, the running, latest and recent scans, the scan control,
// the device list with its filters and sort, and the port-forwarding spotlight and guide.
class DevicesTabView {
 public:
  // The screen's own choices that the tab shows.
  struct Choices {
    NetworkScanType scanType = NetworkScanType::normal;
    QString cidrText;
    bool filtersOpen = false;
  };

  static constexpr const char* kDefaultRange = "192.168.1.0/24";

  // The scan type of the control's chip at `index`; nothing for any other index.
  static std::optional<NetworkScanType> scanTypeAt(int index);
  // Starting, pending or running.
  static bool scanActive(const ScannerProvider& provider);
  static bool hasOpenPorts(const DiscoveredDevice& device);

  DevicesTabView(const ScannerProvider& provider, const l10n::AppLocalizations& texts, QString languageCode,
                 QDateTime now, const Choices& choices);

  ScannerStatusHeader statusHeader() const;
  ScannerScoreCard scoreCard() const;
  ScannerRecommendationsSheet allRecommendations() const;
  ScannerRecentScans recentScans() const;
  ScannerActiveScan activeScan() const;
  bool showEmptyState() const;
  ScannerScanControl scanControl() const;
  ScannerLatestScan latestScan() const;
  ScannerDeviceList deviceList() const;
  // One card per device that passes the filters, in the list's order.
  QList<ScannerDeviceCard> deviceCards() const;
  QVariantList sortOptions() const;
  ScannerSpotlight spotlight() const;
  QVariantList portForwardGuide() const;
  // A scan's row of the history sheet or the recent scans: its id, range and "<n> Devices - <kind>".
  ScannerScanRow scanRow(const NetworkScan& scan, const QString& kind) const;

 private:
  static QString role(const char* name) { return QString::fromLatin1(name); }
  ScannerDeviceCard deviceCard(const DiscoveredDevice& device) const;
  // The stored title, or the localised one of the Telnet and FTP findings.
  QString recommendationTitle(const QString& stored) const;
  QString number(qint64 value) const;

  const ScannerProvider& m_provider;
  const l10n::AppLocalizations& m_texts;
  QString m_languageCode;
  QDateTime m_now;
  const Choices& m_choices;
};

}  // namespace brelmx
