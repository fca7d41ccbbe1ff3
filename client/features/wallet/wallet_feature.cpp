#include "features/wallet/wallet_feature.h"

#include <memory>

#include "core/di/feature_parts.h"
#include "core/di/service_locator.h"
#include "core/security/secret_store.h"
#include "data/api/rest/rest_api_client.h"
#include "features/wallet/blockchain_wallet_service.h"
#include "features/wallet/wallet_session.h"

namespace brelmx {

void WalletFeature::joinStartup() {
  FeatureParts::join({QString::fromLatin1(kName),
                      [](RestApiClient&) {
                        serviceLocator.registerSingleton(
                            std::make_unique<BlockchainWalletService>(serviceLocator.get<SecretStore>()));
                      },
                      [](AppShell&) -> std::unique_ptr<QObject> {
                        if (!serviceLocator.isRegistered<BlockchainWalletService>()) return nullptr;
                        RestApiClient* rest =
                            serviceLocator.isRegistered<RestApiClient>() ? &serviceLocator.get<RestApiClient>() : nullptr;
                        return std::make_unique<WalletSession>(serviceLocator.get<BlockchainWalletService>(),
                                                               serviceLocator.get<SecretStore>(), rest);
                      }});
}

}  // namespace brelmx
