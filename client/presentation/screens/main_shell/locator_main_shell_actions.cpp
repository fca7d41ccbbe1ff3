#include "presentation/screens/main_shell/locator_main_shell_actions.h"

#include <exception>

#include "core/services/telemetry_service.h"
#include "presentation/providers/connection_provider.h"
#include "presentation/providers/server_provider.h"

namespace brelmx {

LocatorMainShellActions::LocatorMainShellActions(ServerProvider* servers, ConnectionProvider* connection,
                                                 QObject* assistant, QObject* ads, QObject* parent)
    : QObject(parent), m_servers(servers), m_connection(connection), m_assistant(assistant), m_ads(ads) {}

void LocatorMainShellActions::setServerSearchQuery(const QString& query) {
  if (m_servers) m_servers->setSearchQuery(query);
}

void LocatorMainShellActions::sendAIMessage(const QString& text) {
  if (m_assistant && QMetaObject::invokeMethod(m_assistant, "sendAIMessage", Q_ARG(QString, text))) return;
  m_log.warning(QStringLiteral("No AI assistant to take a message of %1 characters").arg(text.size()));
}

void LocatorMainShellActions::setServicesBackgroundMode(bool background) {
  // Neither the connection's failure nor missing ads keeps the others from switching.
  try {
    if (m_connection) m_connection->setBackgroundMode(background);
  } catch (const std::exception& error) {
    m_log.warning(QStringLiteral("Connection background mode failed: %1").arg(QString::fromUtf8(error.what())));
  }
  if (m_ads) QMetaObject::invokeMethod(m_ads, "setManagerBackgroundMode", Q_ARG(bool, background));
  TelemetryService::instance().setBackgroundMode(background);
  if (m_ads) QMetaObject::invokeMethod(m_ads, "setAnalyticsBackgroundMode", Q_ARG(bool, background));
}

}  // namespace brelmx
