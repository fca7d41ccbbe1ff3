#include "presentation/screens/home/provider_home_connection.h"

namespace brelmx {

ProviderHomeConnection::ProviderHomeConnection(ConnectionProvider& provider, QObject* parent)
    : HomeConnection(parent), m_provider(provider) {
  QObject::connect(&m_provider, &ConnectionProvider::changed, this, &HomeConnection::changed);
}

QCoro::Task<void> ProviderHomeConnection::connect(ConnectionProvider::ConnectRequest request) {
  co_await m_provider.connect(std::move(request));
}

QCoro::Task<void> ProviderHomeConnection::smartConnect(BrelmXServer server, std::optional<QString> userCountryCode,
                                                       std::optional<MimicryProtocol> preferredMimicry,
                                                       std::optional<QString> userId,
                                                       std::optional<FragmentConfig> fragmentConfig) {
  auto result = co_await m_provider.smartConnect(std::move(server), std::move(userCountryCode), preferredMimicry,
                                                 std::move(userId), std::move(fragmentConfig));
  Q_UNUSED(result);
}

QCoro::Task<void> ProviderHomeConnection::disconnect() { co_await m_provider.disconnect(); }

QCoro::Task<void> ProviderHomeConnection::checkAndSyncVpnStatus() { co_await m_provider.checkAndSyncVpnStatus(); }

QCoro::Task<void> ProviderHomeConnection::reconnectWithNewSettings(ConnectionProvider::ConnectRequest settings) {
  co_await m_provider.reconnectWithNewSettings(std::move(settings));
}

}  // namespace brelmx
