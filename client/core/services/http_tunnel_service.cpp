#include "core/services/http_tunnel_service.h"

#include "core/utils/logger.h"

namespace brelmx {

namespace {

const Logger& log() {
  static const Logger logger(QStringLiteral("HttpTunnelService"));
  return logger;
}

QString kilobytes(qint64 bytes) { return QString::number(static_cast<double>(bytes) / 1024.0, 'f', 2) + QStringLiteral(" KB"); }

}  // namespace

HttpTunnelService::HttpTunnelService(QString protocol) : m_protocol(std::move(protocol)) {}

void HttpTunnelService::stop() {
  log().info(QStringLiteral("Stopping HTTP tunnel"));
  m_queue.clear();
}

void HttpTunnelService::printStatistics() const {
  const QString rule(40, QLatin1Char('='));
  log().info(rule);
  log().info(QStringLiteral("HTTP Tunnel Statistics"));
  log().info(rule);
  log().info(QStringLiteral("Protocol: ") + m_protocol);
  log().info(QStringLiteral("Packets Sent: ") + QString::number(m_packetsSent));
  log().info(QStringLiteral("Packets Received: ") + QString::number(m_packetsReceived));
  log().info(QStringLiteral("Bytes Sent: ") + kilobytes(m_bytesSent));
  log().info(QStringLiteral("Bytes Received: ") + kilobytes(m_bytesReceived));
  log().info(rule);
}

}  // namespace brelmx
