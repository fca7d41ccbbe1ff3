#pragma once

#include <QObject>

#include "core/utils/logger.h"
#include "presentation/screens/main_shell/main_shell_actions.h"

namespace brelmx {

class ConnectionProvider;
class ServerProvider;

// The main shell's reach in the running program: the registered server list and connection,
// and the telemetry service. Either provider may be missing after a failed start-up.
class LocatorMainShellActions final : public QObject, public MainShellActions {
  Q_OBJECT

 public:
  LocatorMainShellActions(ServerProvider* servers, ConnectionProvider* connection, QObject* parent = nullptr);

  void setServerSearchQuery(const QString& query) override;
  void sendAIMessage(const QString& text) override;
  void setServicesBackgroundMode(bool background) override;

 private:
  ServerProvider* m_servers;
  ConnectionProvider* m_connection;
  Logger m_log{QStringLiteral("MainShell")};
};

}  // namespace brelmx
