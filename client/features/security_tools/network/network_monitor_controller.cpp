#include "features/security_tools/network/network_monitor_controller.h"

#include "core/utils/clock.h"
#include "features/security_tools/random_source.h"
#include "features/security_tools/tool_text.h"

namespace brelmx::security_tools {

NetworkMonitorController::NetworkMonitorController(Clock& clock, std::unique_ptr<RandomSource> random, QObject* parent)
    : QObject(parent), m_model(clock, std::move(random)) {
  connect(&m_model, &NetworkMonitorModel::changed, this, &NetworkMonitorController::changed);
}

NetworkMonitorController::NetworkMonitorController(QObject* parent)
    : NetworkMonitorController(Clock::current(), RandomSource::unseeded(), parent) {}

QString NetworkMonitorController::text(const char* key, const QStringList& args) const {
  return toolText(m_messages, QString::fromLatin1(key), args);
}

void NetworkMonitorController::setLanguage(const QString& language) {
  m_messages.setLanguage(language);
  emit changed();
}

QString NetworkMonitorController::downloadSpeed() const {
  return NetworkMonitorModel::formatSpeed(m_model.downloadSpeed(), m_messages, language());
}

QString NetworkMonitorController::uploadSpeed() const {
  return NetworkMonitorModel::formatSpeed(m_model.uploadSpeed(), m_messages, language());
}

QString NetworkMonitorController::totalDownloaded() const {
  return NetworkMonitorModel::formatBytes(m_model.totalDownloadedMb() * 1024 * 1024, m_messages, language());
}

QString NetworkMonitorController::totalUploaded() const {
  return NetworkMonitorModel::formatBytes(m_model.totalUploadedMb() * 1024 * 1024, m_messages, language());
}

QVariantMap NetworkMonitorController::mapOf(const NetworkConnection& c) const {
  const NetworkConnection* shown = m_model.selectedConnection();
  return {{"id", c.id},
          {"processName", c.processName},
          {"pid", c.pid},
          {"local", c.localAddress + QLatin1Char(':') + QString::number(c.localPort)},
          {"remote", c.remoteAddress + QLatin1Char(':') + QString::number(c.remotePort)},
          {"remoteHost", c.remoteHost},
          {"protocol", c.protocol},
          {"state", c.state},
          {"received", NetworkMonitorModel::formatBytes(static_cast<double>(c.bytesReceived), m_messages, language())},
          {"sent", NetworkMonitorModel::formatBytes(static_cast<double>(c.bytesSent), m_messages, language())},
          {"country", c.country},
          {"isSuspicious", c.isSuspicious},
          {"selected", shown && shown->id == c.id}};
}

QVariantList NetworkMonitorController::connections() const {
  QVariantList out;
  for (const NetworkConnection& c : m_model.filteredConnections()) out.append(mapOf(c));
  return out;
}

QVariantList NetworkMonitorController::processes() const {
  QVariantList out;
  for (const NetworkProcess& p : m_model.processes()) {
    out.append(QVariantMap{
        {"name", p.name},
        {"pid", p.pid},
        {"connectionCount", p.connectionCount},
        {"received", NetworkMonitorModel::formatBytes(static_cast<double>(p.bytesReceived), m_messages, language())},
        {"sent", NetworkMonitorModel::formatBytes(static_cast<double>(p.bytesSent), m_messages, language())},
        {"icon", p.icon}});
  }
  return out;
}

QVariantMap NetworkMonitorController::selected() const {
  const NetworkConnection* c = m_model.selectedConnection();
  return c ? mapOf(*c) : QVariantMap();
}

void NetworkMonitorController::requestKill() {
  const NetworkConnection* c = m_model.selectedConnection();
  if (!c) return;
  emit confirmRequested(QStringLiteral("kill"), QString::number(c->pid), text("killProcessQuestion"),
                        text("killProcessMessage", {c->processName, QString::number(c->pid)}), text("kill"));
}

void NetworkMonitorController::requestBlock() {
  const NetworkConnection* c = m_model.selectedConnection();
  if (!c) return;
  emit confirmRequested(QStringLiteral("block"), c->remoteHost, text("blockConnectionQuestion"),
                        text("blockConnectionMessage", {c->remoteHost}), text("block"));
}

void NetworkMonitorController::confirmed(const QString& action, const QString& subject, bool yes) {
  if (!yes) return;
  if (action == QLatin1String("kill")) {
    const int pid = subject.toInt();
    QString name;
    for (const NetworkConnection& c : m_model.connections())
      if (c.pid == pid) name = c.processName;
    if (name.isEmpty()) return;
    // Only the sample rows go; no process of this machine is signalled.
    m_model.removeConnectionsOf(pid);
    emit messageShown(text("sampleKillNotDone", {name}), QStringLiteral("info"));
  } else if (action == QLatin1String("block")) {
    // Nothing is stored or applied: the message is all a block does.
    emit messageShown(text("sampleBlockNotDone", {subject}), QStringLiteral("info"));
  }
}

}  // namespace brelmx::security_tools
