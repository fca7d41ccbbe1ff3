#pragma once

namespace brelmx {

// Reloads the registered server list, the mesh tab's first page; nothing when none is
// registered.
void refreshServerList();

}  // namespace brelmx
