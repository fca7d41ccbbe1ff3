#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <QUrl>
#include <QVariantList>
#include <functional>

#include "features/scanner/screens/network_tab_view.h"
#include "features/scanner/screens/scanner_snackbar.h"
#include "presentation/localization/screen_language.h"

namespace brelmx {

class ScannerProvider;

// The network tab's state and actions over the provider: what it shows (NetworkTabView's),
// the reload, the copied values, the router's admin page and the three quick actions.
class NetworkTabController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by ScannerScreenController")
  Q_PROPERTY(bool connected READ connected NOTIFY changed)
  Q_PROPERTY(QString heroIcon READ heroIcon NOTIFY changed)
  Q_PROPERTY(QString statusWord READ statusWord NOTIFY changed)
  Q_PROPERTY(QString secondLine READ secondLine NOTIFY changed)
  Q_PROPERTY(QString localIp READ localIp NOTIFY changed)
  Q_PROPERTY(bool signalShown READ signalShown NOTIFY changed)
  Q_PROPERTY(QString signalCaption READ signalCaption NOTIFY changed)
  Q_PROPERTY(QString signalWord READ signalWord NOTIFY changed)
  Q_PROPERTY(QString signalRssi READ signalRssi NOTIFY changed)
  Q_PROPERTY(double signalFraction READ signalFraction NOTIFY changed)
  Q_PROPERTY(QString signalRole READ signalRole NOTIFY changed)
  Q_PROPERTY(QVariantList stats READ stats NOTIFY changed)
  Q_PROPERTY(QString configTitle READ configTitle NOTIFY changed)
  Q_PROPERTY(QVariantList config READ config NOTIFY changed)
  Q_PROPERTY(QString wifiTitle READ wifiTitle NOTIFY changed)
  Q_PROPERTY(QVariantList wifiRows READ wifiRows NOTIFY changed)
  Q_PROPERTY(QString routerTitle READ routerTitle NOTIFY changed)
  Q_PROPERTY(QString gateway READ gateway NOTIFY changed)
  Q_PROPERTY(QString routerLabel READ routerLabel NOTIFY changed)
  Q_PROPERTY(QString routerButton READ routerButton NOTIFY changed)
  Q_PROPERTY(QString quickTitle READ quickTitle NOTIFY changed)
  Q_PROPERTY(QVariantList quickActions READ quickActions NOTIFY changed)

 public:
  struct Actions {
    ScannerSnackbar message;
    std::function<void(const QString& text)> copy;
    // False when no application opens the address.
    std::function<bool(const QUrl& url)> openUrl;
    // Another tab of the screen, by its place.
    std::function<void(int tab)> showTab;
  };

  NetworkTabController(ScannerProvider& provider, const ScreenLanguage& language, Actions actions,
                       QObject* parent = nullptr);

  bool connected() const { return m_view.connected; }
  QString heroIcon() const { return m_view.heroIcon; }
  QString statusWord() const { return m_view.statusWord; }
  QString secondLine() const { return m_view.secondLine; }
  QString localIp() const { return m_view.localIp; }
  bool signalShown() const { return m_view.signal.shown; }
  QString signalCaption() const { return m_view.signal.caption; }
  QString signalWord() const { return m_view.signal.word; }
  QString signalRssi() const { return m_view.signal.rssi; }
  double signalFraction() const { return m_view.signal.fraction; }
  QString signalRole() const { return m_view.signal.role; }
  QVariantList stats() const { return m_view.stats; }
  QString configTitle() const { return m_view.configTitle; }
  QVariantList config() const { return m_view.config; }
  QString wifiTitle() const { return m_view.wifiTitle; }
  QVariantList wifiRows() const { return m_view.wifiRows; }
  QString routerTitle() const { return m_view.routerTitle; }
  QString gateway() const { return m_view.gateway; }
  QString routerLabel() const { return m_view.routerLabel; }
  QString routerButton() const { return m_view.routerButton; }
  QString quickTitle() const { return m_view.quickTitle; }
  QVariantList quickActions() const { return m_view.quickActions; }

  // Shows the provider's readings in the screen's language as they are now.
  void update();

  Q_INVOKABLE void refreshNetwork();
  Q_INVOKABLE void copyValue(const QString& label, const QString& value);
  // Only an IP literal opens; anything else gets the error message.
  Q_INVOKABLE void openRouterAdmin(const QString& address);
  // "scan" (the devices tab, scanning this network), "internet" or "security".
  Q_INVOKABLE void quickAction(const QString& action);

 signals:
  void changed();

 private:
  ScannerProvider& m_provider;
  const ScreenLanguage& m_language;
  Actions m_actions;
  NetworkTabView m_view;
};

}  // namespace brelmx
