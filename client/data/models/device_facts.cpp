#include "data/models/device_facts.h"

#include "core/services/client_metadata_service.h"
#include "core/utils/logger.h"

namespace brelmx {

QCoro::Task<DeviceFacts> DeviceFacts::current() {
  DeviceFacts facts;
  std::optional<ClientMetadataInput> metadata = ClientMetadataService::cached();
  if (!metadata) {
    try {
      metadata = co_await ClientMetadataService::collect();
    } catch (const std::exception& e) {
      Logger(QStringLiteral("DeviceFacts"))
          .warning(QStringLiteral("No client metadata, so no device facts: %1").arg(QString::fromUtf8(e.what())));
      co_return facts;
    }
  }
  facts.deviceId = metadata->deviceId.value_or(QString());
  facts.platform = metadata->platform.value_or(QString());
  facts.pushToken = metadata->fcmToken.value_or(QString());
  facts.appVersion = metadata->appVersion.value_or(QString());
  facts.deviceName = (metadata->deviceManufacturer.value_or(QString()) + QLatin1Char(' ') +
                      metadata->deviceModel.value_or(QString()))
                         .trimmed();
  facts.clientMetadata = metadata->toJson();
  co_return facts;
}

}  // namespace brelmx
