#include "internal/tunnel/status.h"

#include "brelmipc/service_protocol.h"

namespace brelmvpn::tunnel {

nlohmann::ordered_json Status::toJson() const {
  namespace field = brelmipc::field;
  return {{field::kState, State},
          {field::kProtocol, Protocol},
          {field::kServerAddress, ServerAddress},
          {field::kAssignedIp, AssignedIP},
          {field::kConnectedAt, ConnectedAt},
          {field::kLastHandshakeAge,
           LatestHandshakeAge ? nlohmann::ordered_json(LatestHandshakeAge->count()) : nlohmann::ordered_json(nullptr)}};
}

}  // namespace brelmvpn::tunnel
