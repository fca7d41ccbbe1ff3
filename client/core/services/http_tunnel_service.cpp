#include "core/services/http_tunnel_service.h"

#include "core/utils/logger.h"

namespace brelmx {

namespace {

const Logger& httpTunnelLog() {
  static const Logger logger(QStringLiteral("HttpTunnelService"));
  return logger;
}

QString kilobytes(qint64 bytes) { return QString::number(static_cast<double>(bytes) / 1024.0, 'f', 2) + QStringLiteral(" KB"); }

}  // namespace

HttpTunnelService::HttpTunnelService(QString protocol) : m_protocol(std::move(protocol)) {}

void HttpTunnelService::stop() {
  httpTunnelLog().info(QStringLiteral("Stopping HTTP tunnel"));
  m_queue.clear();
}

void HttpTunnelService::printStatistics() const {
  const QString rule(40, QLatin1Char('='));
  httpTunnelLog().info(rule);
  httpTunnelLog().info(QStringLiteral("HTTP Tunnel Statistics"));
  httpTunnelLog().info(rule);
  httpTunnelLog().info(QStringLiteral("Protocol: ") + m_protocol);
  httpTunnelLog().info(QStringLiteral("Packets Sent: ") + QString::number(m_packetsSent));
  httpTunnelLog().info(QStringLiteral("Packets Received: ") + QString::number(m_packetsReceived));
  httpTunnelLog().info(QStringLiteral("Bytes Sent: ") + kilobytes(m_bytesSent));
  httpTunnelLog().info(QStringLiteral("Bytes Received: ") + kilobytes(m_bytesReceived));
  httpTunnelLog().info(rule);
}

}  // namespace brelmx
