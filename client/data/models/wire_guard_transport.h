#pragma once

namespace brelmx {

// Declaration order matters: stored words are matched in this order on loading.
enum class WireGuardTransport { direct, cdnFronting, arvanCdn };

}  // namespace brelmx
