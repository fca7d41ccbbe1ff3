#pragma once

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <memory>
#include <optional>

#include "core/utils/clock.h"
#include "core/utils/logger.h"
#include "data/models/brelm_x_server.h"
#include "presentation/providers/connection_provider.h"
#include "presentation/providers/connection_setting_changed_event.h"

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
  Q_PROPERTY(bool smartConnectSheetShowing READ isSmartConnectSheetShowing NOTIFY sheetChanged)
  Q_PROPERTY(QString language READ language WRITE setLanguage NOTIFY changed)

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

  // The connect road of a tap; completes when the engine call returns.
  QCoro::Task<void> handleConnectionToggle();
  QCoro::Task<void> checkAutoConnect();

  // The mimicry a manual connect gets: the detected one in automatic mode when there is one.
  static std::optional<MimicryProtocol> connectMimicry(const ConnectionSettingsProvider& settings);
  // The preference Smart Connect gets: only a manual choice.
  static std::optional<MimicryProtocol> preferredMimicry(const ConnectionSettingsProvider& settings);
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
  std::unique_ptr<ClockTimer> m_settingsDebounce;
  Logger m_log{QStringLiteral("HomeScreen")};
};

}  // namespace brelmx
