#pragma once

#include <array>
#include <string_view>

#include "brelmipc/service_protocol.h"

// The VPN service methods the Linux host calls, with the payload keys it sends and the reply
// keys it reads; each must be a method of the service's table with those keys (a test holds
// them to it). Qt-free, so that test needs none of the client.
namespace brelmx::service_calls {

namespace field = brelmipc::field;

struct ServiceCall {
  std::string_view method;
  brelmipc::Fields sends;
  brelmipc::Fields reads;
};

namespace keys {
inline constexpr std::array<std::string_view, 0> kNone{};
inline constexpr std::array kProtocol{field::kProtocol};
inline constexpr std::array kState{field::kState};
inline constexpr std::array kStatus{field::kState, field::kProtocol};
inline constexpr std::array kStatistics{field::kState, field::kBytesSent, field::kBytesReceived};
inline constexpr std::array kEnabled{field::kEnabled};
}  // namespace keys

// The connect map goes on unchanged; the host itself reads only its protocol.
inline constexpr ServiceCall kConnect{brelmipc::method::kConnect, keys::kProtocol, keys::kState};
// The reply map is passed on whole.
inline constexpr ServiceCall kDisconnect{brelmipc::method::kDisconnect, keys::kNone, keys::kNone};
inline constexpr ServiceCall kGetStatus{brelmipc::method::kGetStatus, keys::kNone, keys::kStatus};
inline constexpr ServiceCall kGetStatistics{brelmipc::method::kGetStatistics, keys::kNone, keys::kStatistics};
inline constexpr ServiceCall kSetKillSwitch{brelmipc::method::kSetKillSwitch, keys::kEnabled, keys::kNone};

inline constexpr std::array kAll{kConnect, kDisconnect, kGetStatus, kGetStatistics, kSetKillSwitch};

}  // namespace brelmx::service_calls
