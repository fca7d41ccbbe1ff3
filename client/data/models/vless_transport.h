#pragma once

namespace brelmx {

// Declaration order matters: stored words are matched in this order on loading.
enum class VlessTransport { tcp, plainTcp, websocket, grpc, http2, cdnFronting, arvanCdn };

}  // namespace brelmx
