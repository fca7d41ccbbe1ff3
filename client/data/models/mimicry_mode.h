#pragma once

namespace brelmx {

// Declaration order matters: stored words are matched in this order on loading.
enum class MimicryMode { auto_, manual };

}  // namespace brelmx
