#pragma once

#include <QCoroTask>
#include <QJsonValue>
#include <QObject>
#include <QStringList>
#include <memory>

#include "host/method_call_handler.h"

namespace brelmx {

class ChannelRegistry;
class ServiceConnection;

// The Linux side of `com.brelm.vpn/vpn`: relays the tunnel methods to the VPN service and
// routes its state broadcasts to the state channel of the protocol last connected. Key pairs,
// the Smart Connect flag and the diagnostic lines stay here.
class LinuxVpnHost : public QObject, public MethodCallHandler {
  Q_OBJECT

 public:
  // How many diagnostic lines each protocol keeps.
  static constexpr qsizetype kMaxDebugLines = 500;

  LinuxVpnHost(ServiceConnection& service, ChannelRegistry& registry, QObject* parent = nullptr);

  QCoro::Task<QVariant> handle(QString method, QVariant arguments) override;

  bool smartConnectEnabled() const { return m_smartConnect; }
  // The protocol of the last connect request: "wireguard", "vless", "brelmconnect" or "ssh".
  const QString& lastProtocol() const { return m_lastProtocol; }

  // Registers a host over the service at `socketPath` for the method channel; it lives as
  // long as the registry holds it.
  static void install(ChannelRegistry& registry, const QString& socketPath);

 private:
  QCoro::Task<QVariant> relayConnect(QString protocol, QVariant arguments);
  QCoro::Task<QVariant> relayStatus();
  QCoro::Task<QVariant> relayStatistics();
  QCoro::Task<QVariant> relayKillSwitch(QVariant arguments);
  QCoro::Task<QVariant> relayDisconnect();
  void onServiceEvent(const QString& name, const QJsonValue& payload);
  void note(const QString& protocol, const QString& line);
  QStringList* debugLinesOf(const QString& protocol);

  ServiceConnection& m_service;
  ChannelRegistry& m_registry;
  QString m_lastProtocol = QStringLiteral("wireguard");
  bool m_smartConnect = false;
  QStringList m_vlessLines;
  QStringList m_brelmConnectLines;
};

}  // namespace brelmx
