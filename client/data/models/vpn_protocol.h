#pragma once

namespace brelmx {

// Declaration order matters: stored words are matched in this order on loading.
enum class VPNProtocol { auto_, wireguard, vless, brelmconnect, ssh, brelmx };

}  // namespace brelmx
