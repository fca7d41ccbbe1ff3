#pragma once

#include "presentation/screens/home/home_connection.h"

namespace brelmx {

// The home page's view of the one ConnectionProvider.
class ProviderHomeConnection final : public HomeConnection {
  Q_OBJECT

 public:
  explicit ProviderHomeConnection(ConnectionProvider& provider, QObject* parent = nullptr);

  ConnectionState state() const override { return m_provider.state(); }
  qint64 connectEpoch() const override { return m_provider.connectEpoch(); }
  bool canDisconnect() const override { return m_provider.canDisconnect(); }
  std::optional<BrelmXServer> currentServer() const override { return m_provider.currentServer(); }
  std::optional<SmartConnectStatus> smartConnectStatus() const override { return m_provider.smartConnectStatus(); }
  std::optional<QDateTime> connectedAt() const override { return m_provider.connectedAt(); }
  std::optional<QString> errorMessage() const override { return m_provider.errorMessage(); }
  VerificationStatus verificationStatus() const override { return m_provider.verificationStatus(); }
  std::optional<TrafficVerificationResult> verificationResult() const override {
    return m_provider.verificationResult();
  }

  QCoro::Task<void> connect(ConnectionProvider::ConnectRequest request) override;
  QCoro::Task<void> smartConnect(BrelmXServer server, std::optional<QString> userCountryCode,
                                 std::optional<MimicryProtocol> preferredMimicry, std::optional<QString> userId,
                                 std::optional<FragmentConfig> fragmentConfig) override;
  QCoro::Task<void> disconnect() override;
  QCoro::Task<void> checkAndSyncVpnStatus() override;
  QCoro::Task<void> reconnectWithNewSettings(ConnectionProvider::ConnectRequest settings) override;

 private:
  ConnectionProvider& m_provider;
};

}  // namespace brelmx
