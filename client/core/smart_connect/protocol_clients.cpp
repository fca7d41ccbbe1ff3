#include "core/smart_connect/protocol_clients.h"

namespace brelmx {

QCoro::Task<void> ServiceProtocolClients::connectWireGuard(WireGuardService::ConnectRequest request) {
  co_await m_wireGuard.connect(std::move(request));
}

QCoro::Task<void> ServiceProtocolClients::connectWireGuardWithConfig(WireGuardService::BridgeHopRequest request) {
  co_await m_wireGuard.connectWithConfig(std::move(request));
}

QCoro::Task<void> ServiceProtocolClients::connectVless(VlessService::ConnectRequest request) {
  co_await m_vless.connect(std::move(request));
}

QCoro::Task<void> ServiceProtocolClients::connectBrelmConnect(BrelmConnectService::ConnectRequest request) {
  co_await m_brelmConnect.connect(std::move(request));
}

QCoro::Task<void> ServiceProtocolClients::connectSsh(SshService::ConnectRequest request) {
  co_await m_ssh.connect(std::move(request));
}

QCoro::Task<void> ServiceProtocolClients::disconnect(VPNProtocol protocol) {
  switch (protocol) {
    case VPNProtocol::wireguard: co_await m_wireGuard.disconnect(); break;
    case VPNProtocol::vless: co_await m_vless.disconnect(); break;
    case VPNProtocol::brelmconnect: co_await m_brelmConnect.disconnect(); break;
    case VPNProtocol::ssh: co_await m_ssh.disconnect(); break;
    case VPNProtocol::auto_:
    case VPNProtocol::brelmx: break;
  }
}

}  // namespace brelmx
