#pragma once

#include <QCoroTask>
#include <QObject>
#include <chrono>
#include <functional>
#include <optional>

#include "core/utils/clock.h"
#include "core/utils/logger.h"
#include "data/models/brelm_x_server.h"
#include "presentation/providers/connection_provider.h"

namespace brelmx {

class BridgeProvider;
class ConnectionSettingsProvider;
class HomeConnection;
class KillSwitchToggle;
class ServerProvider;

// What the tray's actions work on; a part that is not bound is null. The functions are the
// desktop's: the window, the stored sign-in and ending the process.
struct TrayActionParts {
  HomeConnection* connection = nullptr;
  ServerProvider* servers = nullptr;
  ConnectionSettingsProvider* settings = nullptr;
  BridgeProvider* bridges = nullptr;  // a connect loads it when no screen has yet
  KillSwitchToggle* killSwitch = nullptr;
  std::function<QCoro::Task<std::optional<QString>>()> readToken;
  // Throws when the window cannot be brought forward.
  std::function<void()> showWindow;
  std::function<void(int)> exit;
  std::function<void()> rebuildMenu;
  Clock* clock = &Clock::current();
};

// What a click in the tray's menu does. Failures go to the log only: the tray shows no dialog.
class TrayActions : public QObject {
  Q_OBJECT

 public:
  // Between the disconnect and the reconnect of a protocol change.
  static constexpr std::chrono::milliseconds kReconnectPause{800};

  explicit TrayActions(TrayActionParts parts, QObject* parent = nullptr);

  // By the clicked item's key; an unknown key does nothing.
  void onTrayMenuItemClick(const QString& key);

  QCoro::Task<void> handleConnect();
  QCoro::Task<void> handleSelectProtocol(QString id);
  QCoro::Task<void> handleToggleKillSwitch();
  QCoro::Task<void> quit();
  void showWindow();

 private:
  // The selected server, else the best or first usable one, which then becomes the selection.
  QCoro::Task<std::optional<BrelmXServer>> chooseServer();
  QCoro::Task<bool> hasToken();
  // Reads the bridge settings from the backend until they were loaded once: after a restart
  // no screen has loaded them yet, and the bridge mode stored there must still hold.
  QCoro::Task<void> loadBridges();
  // The engine's arguments from the settings and the bridge as they stand now.
  ConnectionProvider::ConnectRequest requestFor(BrelmXServer server) const;
  void rebuildMenu();

  TrayActionParts m_parts;
  Logger m_log{QStringLiteral("LinuxTrayService")};
};

}  // namespace brelmx
