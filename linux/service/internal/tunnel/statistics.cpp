#include "internal/tunnel/statistics.h"

namespace brelmvpn::tunnel {

nlohmann::ordered_json Statistics::toJson() const {
  return {{"state", State},
          {"bytesSent", BytesSent},
          {"bytesReceived", BytesReceived},
          {"packetsSent", PacketsSent},
          {"packetsReceived", PacketsReceived},
          {"lastHandshake", LastHandshake},
          {"uptime", Uptime}};
}

}  // namespace brelmvpn::tunnel
