#pragma once

#include <QCoroTask>
#include <QObject>
#include <QUrl>
#include <QVariantList>
#include <QVariantMap>
#include <functional>
#include <optional>

#include "core/utils/lifetime.h"
#include "features/scanner/records/network_scan.h"
#include "features/scanner/scanner_provider.h"
#include "features/scanner/screens/devices_tab_view.h"
#include "features/scanner/screens/internet_tab_controller.h"
#include "presentation/localization/screen_language.h"

namespace brelmx {

class Clock;
class ScannerProvider;
struct DiscoveredDevice;

// Every decision of the network scanner's screen over the one ScannerProvider: the tab, the
// search in the bottom bar, the scan control and what each card of the four tabs shows. The
// view lays the maps out; texts are in the screen's language, numbers in its digits where the
// screen shows them on their own.
class ScannerScreenController : public QObject {
  Q_OBJECT
  Q_PROPERTY(QString language READ language WRITE setLanguage NOTIFY changed)
  Q_PROPERTY(int currentTab READ currentTab NOTIFY changed)
  Q_PROPERTY(QVariantList tabs READ tabs NOTIFY changed)
  Q_PROPERTY(QVariantMap header READ header NOTIFY changed)
  Q_PROPERTY(bool showLoading READ showLoading NOTIFY changed)
  Q_PROPERTY(bool searchOffered READ searchOffered NOTIFY changed)
  Q_PROPERTY(bool searchExpanded READ searchExpanded NOTIFY changed)
  Q_PROPERTY(QString searchText READ searchText NOTIFY changed)
  Q_PROPERTY(QVariantList guideSections READ guideSections NOTIFY changed)
  // Devices tab.
  Q_PROPERTY(QVariantMap statusHeader READ statusHeader NOTIFY changed)
  Q_PROPERTY(QVariantMap scoreCard READ scoreCard NOTIFY changed)
  Q_PROPERTY(QVariantMap activeScan READ activeScan NOTIFY changed)
  Q_PROPERTY(bool showEmptyState READ showEmptyState NOTIFY changed)
  Q_PROPERTY(QVariantMap scanControl READ scanControl NOTIFY changed)
  Q_PROPERTY(QString cidrText READ cidrText WRITE setCidrText NOTIFY changed)
  Q_PROPERTY(QVariantMap latestScan READ latestScan NOTIFY changed)
  Q_PROPERTY(QVariantMap deviceList READ deviceList NOTIFY changed)
  Q_PROPERTY(QVariantList sortOptions READ sortOptions NOTIFY changed)
  Q_PROPERTY(QVariantMap spotlight READ spotlight NOTIFY changed)
  Q_PROPERTY(QVariantList portForwardGuide READ portForwardGuide NOTIFY changed)
  // The first five scans of the kept history, only while there are no devices and no scan runs.
  Q_PROPERTY(QVariantMap recentScans READ recentScans NOTIFY changed)
  // The sheet of every recommendation of the score, in stored order.
  Q_PROPERTY(QVariantMap allRecommendations READ allRecommendations NOTIFY changed)
  // Network tab.
  Q_PROPERTY(QVariantMap networkTab READ networkTab NOTIFY changed)
  // Security tab.
  Q_PROPERTY(QVariantMap securityTab READ securityTab NOTIFY changed)
  // Internet tab.
  Q_PROPERTY(QObject* internet READ internetObject CONSTANT)

 public:
  struct Actions {
    // Off the screen: pops its route.
    std::function<void()> back;
    // A snackbar: "success", "error", "warning" or "info", for how long in ms (0: the default).
    std::function<void(const QString& message, const QString& kind, int ms)> message;
    std::function<void(const QString& text)> copy;
    // False when no application opens the address.
    std::function<bool(const QUrl& url)> openUrl;
    std::function<void(const DiscoveredDevice& device)> openDevice;
  };

  ScannerScreenController(ScannerProvider& provider, Clock& clock, Actions actions, QObject* parent = nullptr);
  ~ScannerScreenController() override;

  QString language() const { return m_language.name(); }
  void setLanguage(const QString& language);
  int currentTab() const { return m_currentTab; }
  QVariantList tabs() const;
  QVariantMap header() const;
  bool showLoading() const;
  bool searchOffered() const;
  bool searchExpanded() const { return m_searchExpanded && searchOffered(); }
  QString searchText() const { return m_searchText; }
  QVariantList guideSections() const;

  QVariantMap statusHeader() const { return devicesTab().statusHeader(); }
  QVariantMap scoreCard() const { return devicesTab().scoreCard(); }
  QVariantMap activeScan() const { return devicesTab().activeScan(); }
  bool showEmptyState() const { return devicesTab().showEmptyState(); }
  QVariantMap scanControl() const { return devicesTab().scanControl(); }
  QString cidrText() const { return m_devices.cidrText; }
  void setCidrText(const QString& text);
  QVariantMap latestScan() const { return devicesTab().latestScan(); }
  QVariantMap deviceList() const { return devicesTab().deviceList(); }
  QVariantList sortOptions() const { return devicesTab().sortOptions(); }
  QVariantMap spotlight() const { return devicesTab().spotlight(); }
  QVariantList portForwardGuide() const { return devicesTab().portForwardGuide(); }
  QVariantMap recentScans() const { return devicesTab().recentScans(); }
  QVariantMap allRecommendations() const { return devicesTab().allRecommendations(); }

  QVariantMap networkTab() const;
  QVariantMap securityTab() const;

  // After the first frame: the network range from the host, the localised finding titles and
  // the dashboard.
  Q_INVOKABLE void screenShown() { showNow(); }
  QCoro::Task<void> showNow();
  Q_INVOKABLE void back();
  Q_INVOKABLE void selectTab(int index);
  Q_INVOKABLE void toggleSearch();
  Q_INVOKABLE void setSearchText(const QString& text);
  Q_INVOKABLE void selectScanType(int index);
  Q_INVOKABLE void startScan() { startScanNow(); }
  QCoro::Task<void> startScanNow();
  // Pull to refresh on the devices tab: the dashboard, then the network information.
  Q_INVOKABLE void refreshDevices() { refreshDevicesNow(); }
  QCoro::Task<void> refreshDevicesNow();
  Q_INVOKABLE void refreshNetwork();
  Q_INVOKABLE void refreshSecurity();
  Q_INVOKABLE void copyValue(const QString& label, const QString& value);
  // Only an IP literal opens; anything else gets the error message.
  Q_INVOKABLE void openRouterAdmin(const QString& address);
  Q_INVOKABLE void quickAction(const QString& action);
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

  InternetTabController& internet() { return m_internet; }
  QObject* internetObject() { return &m_internet; }

  static bool isRouterAddress(const QString& address);

 signals:
  void changed();
  // The history sheet's rows arrived: {loading, rows}.
  void historyChanged(const QVariantMap& history);

 private:
  QString role(const char* name) const { return QString::fromLatin1(name); }
  // The devices tab over the provider and this screen's choices, as they are now.
  DevicesTabView devicesTab() const;
  // The failure in the user's language.
  QString scanFailureText(const ScannerProvider::ScanFailure& failure) const;
  // A running scan that ended with a failure shows it in a snackbar.
  void reportScanEnd();

  ScannerProvider& m_provider;
  bool m_sawScanning = false;
  Clock& m_clock;
  Actions m_actions;
  ScreenLanguage m_language;
  Lifetime m_lifetime;
  int m_currentTab = 0;
  bool m_searchExpanded = false;
  QString m_searchText;
  DevicesTabView::Choices m_devices;
  InternetTabController m_internet;
};

}  // namespace brelmx
