#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace brelmx {

// The statistics holder the WireGuard client keeps while its tunnel is up. Nothing in the
// client feeds it; its counters are there for the statistics block.
class HttpTunnelService {
 public:
  explicit HttpTunnelService(QString protocol);

  void stop();
  void printStatistics() const;

  const QString& protocol() const { return m_protocol; }
  qsizetype queuedPackets() const { return m_queue.size(); }

 private:
  QString m_protocol;
  QList<QByteArray> m_queue;
  qint64 m_packetsSent = 0;
  qint64 m_packetsReceived = 0;
  qint64 m_bytesSent = 0;
  qint64 m_bytesReceived = 0;
};

}  // namespace brelmx
