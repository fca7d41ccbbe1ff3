#pragma once

#include <QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <QPointer>
#include <QVariantMap>
#include <memory>
#include <optional>

#include "core/utils/clock.h"
#include "core/utils/logger.h"
#include "data/models/brelm_x_server.h"
#include "presentation/providers/connection_provider.h"
#include "presentation/providers/connection_setting_changed_event.h"
#include "presentation/screens/home/home_server_summary.h"
#include "presentation/widgets/smart_connect/smart_connect_progress_model.h"

namespace brelmx {

namespace l10n {
class AppLocalizations;
}

class ConnectionSettingsProvider;
class HomeActions;
class HomeConnection;
class ServerProvider;

// Every decision of the home page: what a tap on the connect switch does in each state, which
// server and which arguments reach the engine, the automatic connect at start, the reconnect
// after a burst of settings changes and when the Smart Connect sheet shows. The page lives as
// long as this object; a step that resumes after a wait ends silently once it is gone.
class HomeController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by AppShell")
  Q_PROPERTY(bool smartConnectSheetShowing READ isSmartConnectSheetShowing NOTIFY sheetChanged)
  Q_PROPERTY(QString language READ language WRITE setLanguage NOTIFY changed)
  // The header.
  Q_PROPERTY(QString state READ stateName NOTIFY changed)
  Q_PROPERTY(bool connected READ isConnected NOTIFY changed)
  Q_PROPERTY(bool connecting READ isConnecting NOTIFY changed)
  Q_PROPERTY(bool disconnecting READ isDisconnecting NOTIFY changed)
  Q_PROPERTY(bool canDisconnect READ canDisconnect NOTIFY changed)
  Q_PROPERTY(bool autoMode READ isAutoMode NOTIFY changed)
  Q_PROPERTY(QString protocolLabel READ protocolLabel NOTIFY changed)
  Q_PROPERTY(QString headerStatus READ headerStatus NOTIFY changed)
  Q_PROPERTY(QString headerDot READ headerDot NOTIFY changed)
  Q_PROPERTY(QString headerLocation READ headerLocation NOTIFY changed)
  Q_PROPERTY(bool showPulse READ showPulse NOTIFY changed)
  Q_PROPERTY(bool hasEverConnected READ hasEverConnected NOTIFY changed)
  // The status card and the offline banner.
  Q_PROPERTY(QString emblemStatus READ emblemStatus NOTIFY changed)
  // The emblem image for the dark and the light theme.
  Q_PROPERTY(QString emblemDark READ emblemDark NOTIFY changed)
  Q_PROPERTY(QString emblemLight READ emblemLight NOTIFY changed)
  Q_PROPERTY(QString statusText READ statusText NOTIFY changed)
  Q_PROPERTY(QString statusRole READ statusRole NOTIFY changed)
  Q_PROPERTY(QString subtitle READ subtitle NOTIFY changed)
  Q_PROPERTY(bool showDuration READ showDuration NOTIFY changed)
  Q_PROPERTY(bool noInternet READ noInternet NOTIFY changed)
  Q_PROPERTY(bool killSwitchBlocking READ killSwitchBlocking NOTIFY changed)
  Q_PROPERTY(brelmx::HomeServerSummary serverCard READ serverCard NOTIFY changed)
  // The Smart Connect sheet's progress card (a SmartConnectProgressModel), one per opening of
  // the sheet; none while it is closed.
  Q_PROPERTY(QObject* smartConnectCard READ smartConnectCard NOTIFY sheetChanged)

 public:
  static constexpr int kServerLoadAttempts = 3;
  static constexpr std::chrono::milliseconds kServerLoadPause{500};
  static constexpr std::chrono::milliseconds kSettingsPoll{100};
  static constexpr int kSettingsPolls = 30;
  static constexpr std::chrono::milliseconds kAutoConnectPause{500};
  static constexpr std::chrono::milliseconds kSettingsDebounce{400};

  HomeController(HomeConnection& connection, ServerProvider& servers, ConnectionSettingsProvider& settings,
                 HomeActions& actions, Clock& clock = Clock::current(), QObject* parent = nullptr);
  ~HomeController() override;

  QString language() const { return m_language; }
  // An unsupported language is ignored.
  void setLanguage(const QString& language);
  bool isSmartConnectSheetShowing() const { return m_isSmartConnectSheetShowing; }

  QString stateName() const;
  bool isConnected() const;
  bool isConnecting() const;
  bool isDisconnecting() const;
  bool canDisconnect() const;
  bool isAutoMode() const;
  QString protocolLabel() const;
  QString headerStatus() const;
  QString headerDot() const;
  QString headerLocation() const;
  // Until the first connection ever, the switch draws the eye while idle.
  bool showPulse() const;
  bool hasEverConnected() const { return m_hasEverConnected; }
  QString emblemStatus() const;
  QString emblemDark() const;
  QString emblemLight() const;
  QString statusText() const;
  QString statusRole() const;
  QString subtitle() const;
  bool showDuration() const;
  // The time connected, now.
  Q_INVOKABLE QString durationText() const;
  bool noInternet() const;
  // No tunnel, and the service's kill switch holds every connection back.
  bool killSwitchBlocking() const;
  // The latency is a text, empty without one.
  HomeServerSummary serverCard() const;
  SmartConnectProgressModel* smartConnectCard() const { return m_smartConnectCard; }
  // The server a connect would use as the card shows it.
  std::optional<BrelmXServer> shownServer() const;

  // After the first frame: loads an empty server list, follows the engine and the settings,
  // and considers the automatic connect once.
  Q_INVOKABLE void start();
  // The switch's callback: true asks for a connect, false for a disconnect (not awaited).
  Q_INVOKABLE void toggle(bool connect);
  // The Smart Connect segment: switches the protocol to automatic.
  Q_INVOKABLE void chooseSmartConnect();
  // The manual segment: leaves automatic for the region's protocol, then opens the settings.
  Q_INVOKABLE void chooseManual();
  Q_INVOKABLE void openRoute(const QString& route);
  Q_INVOKABLE void openServerList();
  // The sheet's actions; retry only while the run has failed.
  Q_INVOKABLE void retrySmartConnect();
  Q_INVOKABLE void cancelSmartConnect();
  // The sheet closed by whatever way.
  Q_INVOKABLE void smartConnectSheetClosed();
  // The offline banner's button.
  Q_INVOKABLE void disconnect();

  // The window's life cycle: coming back to the front refreshes the ad state.
  void applicationStateChanged(Qt::ApplicationState state);

  // The connect road of a tap; completes when the engine call returns.
  QCoro::Task<void> handleConnectionToggle();
  QCoro::Task<void> checkAutoConnect();

  // The settings of a manual connect or a reconnect, server aside.
  static ConnectionProvider::ConnectRequest requestFromSettings(const ConnectionSettingsProvider& settings);

 signals:
  void changed();
  void sheetChanged();

 private:
  void onConnectionChanged();
  void onSettingChanged(const ConnectionSettingChangedEvent& event);
  void reconnectAfterSettingsChange();
  void setSheetShowing(bool showing);
  void onServersChanged();
  QCoro::Task<void> chooseServerAutomatically();
  bool hasToken() const;

  HomeConnection& m_connection;
  ServerProvider& m_servers;
  ConnectionSettingsProvider& m_settings;
  HomeActions& m_actions;
  Clock& m_clock;
  QString m_language = QStringLiteral("en");
  std::unique_ptr<l10n::AppLocalizations> m_l10n;
  bool m_started = false;
  bool m_autoConnectChecked = false;
  bool m_isSmartConnectSheetShowing = false;
  QPointer<SmartConnectProgressModel> m_smartConnectCard;
  bool m_choosingServer = false;
  bool m_hasEverConnected = true;
  std::unique_ptr<ClockTimer> m_settingsDebounce;
  // The engine's connect epoch at the last settings change.
  qint64 m_epochAtSettingsChange = 0;
  Logger m_log{QStringLiteral("HomeScreen")};
};

}  // namespace brelmx
