#pragma once

namespace brelmx {

// Declaration order matters: stored words are matched in this order on loading.
enum class SshTransport { direct, ossh, osshWs, osshCdn, osshArvan };

}  // namespace brelmx
