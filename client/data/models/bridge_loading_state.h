#pragma once

namespace brelmx {

// Progress of one load of the bridge provider.
enum class BridgeLoadingState { initial, loading, loaded, error };

}  // namespace brelmx
