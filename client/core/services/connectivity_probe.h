#pragma once

#include <QCoroTask>
#include <QString>
#include <chrono>

#include "core/services/network_profile.h"
#include "core/utils/clock.h"

namespace brelmx {

// Where the probes go: the VPN server's control port and a public DNS resolver. Tests point
// the resolver at a lab host.
struct ProbeEndpoints {
  quint16 controlPort = 8443;
  QString dnsResolver = QStringLiteral("1.1.1.1");
  quint16 dnsPort = 53;
  std::chrono::milliseconds tcpTimeout{2000};
  std::chrono::milliseconds udpTimeout{1200};
};

// Classifies the network against one VPN server with two quick probes that run at once: a
// TCP connect to its control port and a UDP DNS query to a public resolver. Never fails.
class ConnectivityProbe {
 public:
  explicit ConnectivityProbe(ProbeEndpoints endpoints = {}, Clock& clock = Clock::current());

  QCoro::Task<NetworkProfile> classifyNetwork(QString host);
  QCoro::Task<PortStatus> probePort(QString host);
  // True when a DNS answer (12 bytes at least) came back in time; also when no UDP socket
  // could be used at all, since nothing was learnt then.
  QCoro::Task<bool> udpLikelyAlive();

  // Root NS query, recursion desired, id 0x1234.
  static QByteArray dnsQuery();

 private:
  ProbeEndpoints m_endpoints;
  Clock& m_clock;
};

}  // namespace brelmx
