/*
 * Looks the server provider up at each call, so no pointer to it is kept.
 */
#include "features/mesh/server_list_refresh.h"

#include "core/di/service_locator.h"
#include "presentation/providers/server_provider.h"

namespace brelmx {

void refreshServerList() {
  if (serviceLocator.isRegistered<ServerProvider>()) serviceLocator.get<ServerProvider>().refreshServers();
}

}  // namespace brelmx
