#include "features/scanner/scanner_feature.h"

#include <QString>
#include <memory>

#include "core/di/feature_parts.h"
#include "core/di/service_locator.h"
#include "features/scanner/api/scanner_repository.h"

namespace brelmx {

void ScannerFeature::joinStartup() {
  FeatureParts::join(
      {QString::fromLatin1(kName),
       [](RestApiClient& client) { serviceLocator.registerSingleton(std::make_unique<ScannerRepository>(client)); },
       {}});
}

}  // namespace brelmx
