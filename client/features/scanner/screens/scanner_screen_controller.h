#pragma once

#include <QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <QUrl>
#include <QVariantList>
#include <functional>

#include "features/scanner/screens/devices_tab_controller.h"
#include "features/scanner/screens/internet_tab_controller.h"
#include "features/scanner/screens/network_tab_controller.h"
#include "features/scanner/screens/scanner_screen_values.h"
#include "features/scanner/screens/scanner_snackbar.h"
#include "features/scanner/screens/security_tab_controller.h"
#include "presentation/localization/screen_language.h"

namespace brelmx {

class Clock;
class ScannerProvider;
struct DiscoveredDevice;

// The network scanner's screen over the one ScannerProvider: the tab, its header, the search
// in the bottom bar and the guide; each of the four tabs has its own controller. Texts are in
// the screen's language, numbers in its digits where the screen shows them on their own.
class ScannerScreenController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by ScannerFeature")
  Q_PROPERTY(QString language READ language WRITE setLanguage NOTIFY changed)
  Q_PROPERTY(int currentTab READ currentTab NOTIFY changed)
  // ScannerOption values.
  Q_PROPERTY(QVariantList tabs READ tabs NOTIFY changed)
  Q_PROPERTY(brelmx::ScannerScreenHeader header READ header NOTIFY changed)
  Q_PROPERTY(bool showLoading READ showLoading NOTIFY changed)
  Q_PROPERTY(bool searchOffered READ searchOffered NOTIFY changed)
  Q_PROPERTY(bool searchExpanded READ searchExpanded NOTIFY changed)
  Q_PROPERTY(QString searchText READ searchText NOTIFY changed)
  Q_PROPERTY(QVariantList guideSections READ guideSections NOTIFY changed)
  Q_PROPERTY(brelmx::DevicesTabController* devices READ devicesObject CONSTANT)
  Q_PROPERTY(brelmx::NetworkTabController* network READ networkObject CONSTANT)
  Q_PROPERTY(brelmx::InternetTabController* internet READ internetObject CONSTANT)
  Q_PROPERTY(brelmx::SecurityTabController* security READ securityObject CONSTANT)

 public:
  struct Actions {
    // Off the screen: pops its route.
    std::function<void()> back;
    ScannerSnackbar message;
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
  ScannerScreenHeader header() const;
  bool showLoading() const;
  bool searchOffered() const;
  bool searchExpanded() const { return m_searchExpanded && searchOffered(); }
  QString searchText() const { return m_searchText; }
  QVariantList guideSections() const;

  // After the first frame: the localised finding titles, the dashboard, the recent scans and
  // the network range from the host.
  Q_INVOKABLE void screenShown() { showNow(); }
  QCoro::Task<void> showNow();
  Q_INVOKABLE void back();
  Q_INVOKABLE void selectTab(int index);
  Q_INVOKABLE void toggleSearch();
  Q_INVOKABLE void setSearchText(const QString& text);

  DevicesTabController& devices() { return m_devices; }
  DevicesTabController* devicesObject() { return &m_devices; }
  NetworkTabController& network() { return m_network; }
  NetworkTabController* networkObject() { return &m_network; }
  InternetTabController& internet() { return m_internet; }
  InternetTabController* internetObject() { return &m_internet; }
  SecurityTabController& security() { return m_security; }
  SecurityTabController* securityObject() { return &m_security; }

 signals:
  void changed();

 private:
  void clearSearch();

  ScannerProvider& m_provider;
  Actions m_actions;
  ScreenLanguage m_language;
  int m_currentTab = 0;
  bool m_searchExpanded = false;
  QString m_searchText;
  DevicesTabController m_devices;
  NetworkTabController m_network;
  InternetTabController m_internet;
  SecurityTabController m_security;
};

}  // namespace brelmx
