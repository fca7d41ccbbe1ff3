#include "features/static_ip/static_ip_feature.h"

#include <memory>

#include "core/di/feature_parts.h"
#include "core/di/service_locator.h"
#include "features/static_ip/static_ip_provider.h"
#include "features/static_ip/static_ip_repository.h"
#include "presentation/navigation/app_shell.h"

namespace brelmx {

StaticIpProvider* StaticIpFeature::provider(QObject* shell) {
  auto* app = qobject_cast<AppShell*>(shell);
  return app ? qobject_cast<StaticIpProvider*>(app->featurePart(QString::fromLatin1(kName))) : nullptr;
}

void StaticIpFeature::joinStartup() {
  FeatureParts::join(
      {QString::fromLatin1(kName),
       [](RestApiClient& client) { serviceLocator.registerSingleton(std::make_unique<StaticIpRepository>(client)); },
       [](AppShell&) -> std::unique_ptr<QObject> {
         if (!serviceLocator.isRegistered<StaticIpRepository>()) return nullptr;
         return std::make_unique<StaticIpProvider>(serviceLocator.get<StaticIpRepository>());
       }});
}

}  // namespace brelmx
