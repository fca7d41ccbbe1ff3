#pragma once

#include <QCoroTask>

#include "core/services/brelmconnect_service.h"
#include "core/services/ssh_service.h"
#include "core/services/vless_service.h"
#include "core/services/wireguard_service.h"
#include "data/models/vpn_protocol.h"

namespace brelmx {

// The four protocol clients as a Smart Connect run drives them. A connect completes once the
// tunnel has been handed over and fails with the client's own text; tests put scripted
// clients here.
class ProtocolClients {
 public:
  virtual ~ProtocolClients() = default;

  virtual QCoro::Task<void> connectWireGuard(WireGuardService::ConnectRequest request) = 0;
  virtual QCoro::Task<void> connectWireGuardWithConfig(WireGuardService::BridgeHopRequest request) = 0;
  virtual QCoro::Task<void> connectVless(VlessService::ConnectRequest request) = 0;
  virtual QCoro::Task<void> connectBrelmConnect(BrelmConnectService::ConnectRequest request) = 0;
  virtual QCoro::Task<void> connectSsh(SshService::ConnectRequest request) = 0;
  // Tears the protocol's client down; nothing for auto and brelmx.
  virtual QCoro::Task<void> disconnect(VPNProtocol protocol) = 0;
};

// The process's own protocol clients.
class ServiceProtocolClients final : public ProtocolClients {
 public:
  ServiceProtocolClients(WireGuardService& wireGuard, VlessService& vless, BrelmConnectService& brelmConnect,
                         SshService& ssh)
      : m_wireGuard(wireGuard), m_vless(vless), m_brelmConnect(brelmConnect), m_ssh(ssh) {}

  QCoro::Task<void> connectWireGuard(WireGuardService::ConnectRequest request) override;
  QCoro::Task<void> connectWireGuardWithConfig(WireGuardService::BridgeHopRequest request) override;
  QCoro::Task<void> connectVless(VlessService::ConnectRequest request) override;
  QCoro::Task<void> connectBrelmConnect(BrelmConnectService::ConnectRequest request) override;
  QCoro::Task<void> connectSsh(SshService::ConnectRequest request) override;
  QCoro::Task<void> disconnect(VPNProtocol protocol) override;

 private:
  WireGuardService& m_wireGuard;
  VlessService& m_vless;
  BrelmConnectService& m_brelmConnect;
  SshService& m_ssh;
};

}  // namespace brelmx
