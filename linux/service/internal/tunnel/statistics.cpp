#include "internal/tunnel/statistics.h"

#include "brelmipc/service_protocol.h"

namespace brelmvpn::tunnel {

nlohmann::ordered_json Statistics::toJson() const {
  namespace field = brelmipc::field;
  return {{field::kState, State},
          {field::kBytesSent, BytesSent},
          {field::kBytesReceived, BytesReceived},
          {field::kPacketsSent, PacketsSent},
          {field::kPacketsReceived, PacketsReceived},
          {field::kLastHandshake, LastHandshake},
          {field::kUptime, Uptime}};
}

}  // namespace brelmvpn::tunnel
