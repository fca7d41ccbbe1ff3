#pragma once

#include <QObject>
#include <QPointer>

#include "core/utils/logger.h"
#include "presentation/screens/main_shell/main_shell_actions.h"

namespace brelmx {

class ConnectionProvider;
class ServerProvider;

// The main shell's reach in the running program: the registered server list and connection,
// the telemetry service, the assistant that takes the chat bar's messages (a root-view part
// with an invokable "sendAIMessage") and the rewarded ads (a root-view part with the
// invokables "setManagerBackgroundMode" and "setAnalyticsBackgroundMode"). Any of them may be
// missing after a failed start-up.
class LocatorMainShellActions final : public QObject, public MainShellActions {
  Q_OBJECT

 public:
  // The root-view part the chat bar sends to.
  static constexpr const char* kAssistantPart = "Assistant";

  LocatorMainShellActions(ServerProvider* servers, ConnectionProvider* connection, QObject* assistant,
                          QObject* ads = nullptr, QObject* parent = nullptr);

  void setServerSearchQuery(const QString& query) override;
  void sendAIMessage(const QString& text) override;
  void setServicesBackgroundMode(bool background) override;

 private:
  ServerProvider* m_servers;
  ConnectionProvider* m_connection;
  QPointer<QObject> m_assistant;
  QPointer<QObject> m_ads;
  Logger m_log{QStringLiteral("MainShell")};
};

}  // namespace brelmx
