#include "internal/tunnel/status.h"

#include "brelmipc/service_protocol.h"

namespace brelmvpn::tunnel {

nlohmann::ordered_json Status::toJson() const {
  namespace field = brelmipc::field;
  return {{field::kState, State},
          {field::kProtocol, Protocol},
          {field::kServerAddress, ServerAddress},
          {field::kAssignedIp, AssignedIP},
          {field::kConnectedAt, ConnectedAt}};
}

}  // namespace brelmvpn::tunnel
