#pragma once

namespace brelmx {

// Reloads the registered server list, the mesh tab's first page; nothing when none is
// registered. Apart, as the server records and the mesh records each have a DeploymentType.
void refreshServerList();

}  // namespace brelmx
