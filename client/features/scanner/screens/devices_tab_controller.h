#pragma once

#include <QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <QVariantList>
#include <QVariantMap>
#include <functional>

#include "core/utils/lifetime.h"
#include "features/scanner/scanner_provider.h"
#include "features/scanner/screens/devices_tab_view.h"
#include "features/scanner/screens/scanner_device_cards_model.h"
#include "features/scanner/screens/scanner_snackbar.h"
#include "presentation/localization/screen_language.h"

namespace brelmx {

class Clock;
struct DiscoveredDevice;

// The devices tab's state and actions over the provider: the scan control and what the scans
// end with, the device list's filters and sort, the history sheet and the devices it opens.
// What each card shows is DevicesTabView's, one typed value per card.
class DevicesTabController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by ScannerScreenController")
  Q_PROPERTY(QString language READ language NOTIFY changed)
  Q_PROPERTY(brelmx::ScannerStatusHeader statusHeader READ statusHeader NOTIFY changed)
  Q_PROPERTY(brelmx::ScannerScoreCard scoreCard READ scoreCard NOTIFY changed)
  Q_PROPERTY(brelmx::ScannerActiveScan activeScan READ activeScan NOTIFY changed)
  Q_PROPERTY(bool showEmptyState READ showEmptyState NOTIFY changed)
  Q_PROPERTY(brelmx::ScannerScanControl scanControl READ scanControl NOTIFY changed)
  Q_PROPERTY(QString cidrText READ cidrText WRITE setCidrText NOTIFY changed)
  Q_PROPERTY(brelmx::ScannerLatestScan latestScan READ latestScan NOTIFY changed)
  Q_PROPERTY(brelmx::ScannerDeviceList deviceList READ deviceList NOTIFY changed)
  Q_PROPERTY(brelmx::ScannerDeviceCardsModel* deviceCards READ deviceCards CONSTANT)
  // ScannerOption values.
  Q_PROPERTY(QVariantList sortOptions READ sortOptions NOTIFY changed)
  Q_PROPERTY(brelmx::ScannerSpotlight spotlight READ spotlight NOTIFY changed)
  Q_PROPERTY(QVariantList portForwardGuide READ portForwardGuide NOTIFY changed)
  // The first five scans of the kept history, only while there are no devices and no scan runs.
  Q_PROPERTY(brelmx::ScannerRecentScans recentScans READ recentScans NOTIFY changed)
  // The sheet of every recommendation of the score, in stored order.
  Q_PROPERTY(brelmx::ScannerRecommendationsSheet allRecommendations READ allRecommendations NOTIFY changed)

 public:
  struct Actions {
    ScannerSnackbar message;
    std::function<void(const DiscoveredDevice& device)> openDevice;
    // Clearing the filters also empties the screen's device search.
    std::function<void()> clearSearch;
  };

  DevicesTabController(ScannerProvider& provider, Clock& clock, const ScreenLanguage& language, Actions actions,
                       QObject* parent = nullptr);

  QString language() const { return m_language.name(); }
  ScannerStatusHeader statusHeader() const { return view().statusHeader(); }
  ScannerScoreCard scoreCard() const { return view().scoreCard(); }
  ScannerActiveScan activeScan() const { return view().activeScan(); }
  bool showEmptyState() const { return view().showEmptyState(); }
  ScannerScanControl scanControl() const { return view().scanControl(); }
  QString cidrText() const { return m_choices.cidrText; }
  void setCidrText(const QString& text);
  ScannerLatestScan latestScan() const { return view().latestScan(); }
  ScannerDeviceList deviceList() const { return view().deviceList(); }
  ScannerDeviceCardsModel* deviceCards() { return &m_cards; }
  QVariantList sortOptions() const { return view().sortOptions(); }
  ScannerSpotlight spotlight() const { return view().spotlight(); }
  QVariantList portForwardGuide() const { return view().portForwardGuide(); }
  ScannerRecentScans recentScans() const { return view().recentScans(); }
  ScannerRecommendationsSheet allRecommendations() const { return view().allRecommendations(); }

  // The network information, then the range field from it: the host's network, or the
  // default range without one.
  QCoro::Task<void> loadNetworkRange();
  Q_INVOKABLE void selectScanType(int index);
  Q_INVOKABLE void startScan() { startScanNow(); }
  QCoro::Task<void> startScanNow();
  // Pull to refresh: the dashboard, then the network information.
  Q_INVOKABLE void refreshDevices() { refreshDevicesNow(); }
  QCoro::Task<void> refreshDevicesNow();
  Q_INVOKABLE void toggleFilters();
  Q_INVOKABLE void toggleStatusFilter(const QString& which);
  Q_INVOKABLE void toggleTypeFilter(int type);
  Q_INVOKABLE void clearTypeFilters();
  Q_INVOKABLE void clearFilters();
  Q_INVOKABLE void chooseSort(int option);
  Q_INVOKABLE void toggleSortDirection();
  // A card of the shown list, by its place.
  Q_INVOKABLE void openDevice(int index);
  Q_INVOKABLE void getStarted();
  // The history sheet: its rows once loaded (one request per call).
  Q_INVOKABLE void loadHistory() { loadHistoryNow(); }
  QCoro::Task<void> loadHistoryNow();
  Q_INVOKABLE void openHistoryScan(const QString& scanId);

 signals:
  void changed();
  // The history sheet's rows arrived: {loading, rows (ScannerScanRow values), empty}.
  void historyChanged(const QVariantMap& history);

 private:
  // The tab over the provider and its choices, as they are now.
  DevicesTabView view() const;
  // The failure in the user's language.
  QString scanFailureText(const ScannerProvider::ScanFailure& failure) const;
  // A running scan that ended with a failure shows it in a snackbar.
  void reportScanEnd();
  void updateCards() { m_cards.update(view().deviceCards()); }

  ScannerProvider& m_provider;
  Clock& m_clock;
  const ScreenLanguage& m_language;
  Actions m_actions;
  DevicesTabView::Choices m_choices;
  bool m_sawScanning = false;
  ScannerDeviceCardsModel m_cards;
  Lifetime m_lifetime;
};

}  // namespace brelmx
