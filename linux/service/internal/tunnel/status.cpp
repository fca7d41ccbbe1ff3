#include "internal/tunnel/status.h"

namespace brelmvpn::tunnel {

nlohmann::ordered_json Status::toJson() const {
  return {{"state", State},
          {"protocol", Protocol},
          {"serverAddress", ServerAddress},
          {"assignedIP", AssignedIP},
          {"connectedAt", ConnectedAt}};
}

}  // namespace brelmvpn::tunnel
