#include "core/services/connectivity_probe.h"

#include <QHostAddress>
#include <QNetworkDatagram>
#include <QTcpSocket>
#include <QUdpSocket>

#include "core/utils/completion_wait.h"
#include "core/utils/shared_completion.h"

namespace brelmx {

namespace {

constexpr qint64 kDnsHeaderBytes = 12;

}  // namespace

ConnectivityProbe::ConnectivityProbe(ProbeEndpoints endpoints, Clock& clock)
    : m_endpoints(std::move(endpoints)), m_clock(clock) {}

QByteArray ConnectivityProbe::dnsQuery() {
  static const char bytes[] = {0x12, 0x34, 0x01, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00,
                               0x00, 0x00, 0x00, 0x00, 0x00, 0x02, 0x00, 0x01};
  return QByteArray(bytes, sizeof bytes);
}

QCoro::Task<PortStatus> ConnectivityProbe::probePort(QString host) {
  QTcpSocket socket;
  SharedCompletion done;
  QObject::connect(&socket, &QTcpSocket::connected, &done, &SharedCompletion::complete);
  QObject::connect(&socket, &QTcpSocket::errorOccurred, &done, &SharedCompletion::complete);
  socket.connectToHost(host, m_endpoints.controlPort);
  co_await waitAtMost(done, m_clock, m_endpoints.tcpTimeout);
  const QAbstractSocket::SocketState state = socket.state();
  const QAbstractSocket::SocketError error = socket.error();
  const QString message = socket.errorString().toLower();
  socket.abort();
  if (state == QAbstractSocket::ConnectedState) co_return PortStatus::reachable;
  if (error == QAbstractSocket::ConnectionRefusedError || message.contains(QLatin1String("refused"))) {
    co_return PortStatus::refused;
  }
  // A socket error or the time running out: the SYN went nowhere.
  co_return PortStatus::dropped;
}

QCoro::Task<bool> ConnectivityProbe::udpLikelyAlive() {
  QUdpSocket socket;
  if (!socket.bind(QHostAddress(QHostAddress::AnyIPv4), 0)) co_return true;
  const QByteArray query = dnsQuery();
  if (socket.writeDatagram(query, QHostAddress(m_endpoints.dnsResolver), m_endpoints.dnsPort) <= 0) co_return false;
  SharedCompletion done;
  bool answered = false;
  QObject::connect(&socket, &QUdpSocket::readyRead, &done, [&] {
    while (socket.hasPendingDatagrams()) {
      if (socket.receiveDatagram().data().size() >= kDnsHeaderBytes) {
        answered = true;
        done.complete();
      }
    }
  });
  co_await waitAtMost(done, m_clock, m_endpoints.udpTimeout);
  co_return answered;
}

QCoro::Task<NetworkProfile> ConnectivityProbe::classifyNetwork(QString host) {
  QCoro::Task<PortStatus> port = probePort(std::move(host));
  QCoro::Task<bool> udp = udpLikelyAlive();
  const PortStatus status = co_await std::move(port);
  const bool udpAlive = co_await std::move(udp);
  if (status != PortStatus::dropped) co_return NetworkProfile::open;
  co_return udpAlive ? NetworkProfile::controlHostile : NetworkProfile::shutdown;
}

}  // namespace brelmx
