#pragma once

#include <array>
#include <span>
#include <string_view>

// The words of the VPN service's socket protocol, shared by the service's method table and the
// client's relay so that neither side spells them on its own. Plain C++: the service and pkg/
// include no Qt.
//
// Every message is one JSON object on one line (newline-delimited):
//   {"id": text, "type": "request" | "response" | "event", "method": text,
//    "payload": any JSON (absent when null), "timestamp": integer ms since the epoch,
//    "error": text (responses only, absent on success)}
// A response carries its request's id and an empty method; an event carries its name in "method".
namespace brelmipc {

namespace message {
inline constexpr std::string_view kId = "id";
inline constexpr std::string_view kType = "type";
inline constexpr std::string_view kMethod = "method";
inline constexpr std::string_view kPayload = "payload";
inline constexpr std::string_view kTimestamp = "timestamp";
inline constexpr std::string_view kError = "error";

inline constexpr std::string_view kRequest = "request";
inline constexpr std::string_view kResponse = "response";
inline constexpr std::string_view kEvent = "event";
}  // namespace message

namespace method {
inline constexpr std::string_view kPing = "ping";
inline constexpr std::string_view kConnect = "connect";
inline constexpr std::string_view kDisconnect = "disconnect";
inline constexpr std::string_view kGetStatus = "getStatus";
inline constexpr std::string_view kGetStatistics = "getStatistics";
inline constexpr std::string_view kSetProtocol = "setProtocol";
inline constexpr std::string_view kSetRegion = "setRegion";
inline constexpr std::string_view kRefreshToken = "refreshToken";
inline constexpr std::string_view kSetKillSwitch = "setKillSwitch";
inline constexpr std::string_view kIsKillSwitchActive = "isKillSwitchActive";
inline constexpr std::string_view kIsKillSwitchEnabled = "isKillSwitchEnabled";
inline constexpr std::string_view kGetKillSwitchStatus = "getKillSwitchStatus";
}  // namespace method

namespace event {
inline constexpr std::string_view kStateChanged = "stateChanged";
inline constexpr std::string_view kSmartConnectFallback = "smartConnectFallback";
}  // namespace event

// Payload keys of requests, replies and events.
namespace field {
inline constexpr std::string_view kPong = "pong";
inline constexpr std::string_view kSuccess = "success";
inline constexpr std::string_view kState = "state";
inline constexpr std::string_view kProtocol = "protocol";
inline constexpr std::string_view kMimicry = "mimicry";
inline constexpr std::string_view kRegion = "region";
inline constexpr std::string_view kAccessToken = "accessToken";
inline constexpr std::string_view kRefreshToken = "refreshToken";
inline constexpr std::string_view kEnabled = "enabled";
inline constexpr std::string_view kAllowLan = "allowLan";
inline constexpr std::string_view kActive = "active";
// getStatus
inline constexpr std::string_view kServerAddress = "serverAddress";
inline constexpr std::string_view kAssignedIp = "assignedIP";
inline constexpr std::string_view kConnectedAt = "connectedAt";
// Seconds since the WireGuard tunnel's latest handshake; null without one.
inline constexpr std::string_view kLastHandshakeAge = "lastHandshakeAge";
// getStatistics
inline constexpr std::string_view kBytesSent = "bytesSent";
inline constexpr std::string_view kBytesReceived = "bytesReceived";
inline constexpr std::string_view kPacketsSent = "packetsSent";
inline constexpr std::string_view kPacketsReceived = "packetsReceived";
inline constexpr std::string_view kLastHandshake = "lastHandshake";
inline constexpr std::string_view kUptime = "uptime";
// getKillSwitchStatus, in the firewall's own snake case
inline constexpr std::string_view kAllowLanStatus = "allow_lan";
inline constexpr std::string_view kAllowDns = "allow_dns";
inline constexpr std::string_view kAllowedIps = "allowed_ips";
inline constexpr std::string_view kTunnelInterface = "tunnel_interface";
inline constexpr std::string_view kServerIp = "server_ip";
// smartConnectFallback
inline constexpr std::string_view kFromProtocol = "fromProtocol";
inline constexpr std::string_view kToProtocol = "toProtocol";
inline constexpr std::string_view kReason = "reason";
}  // namespace field

using Fields = std::span<const std::string_view>;

// A method with the payload keys its request may carry and the keys its reply carries.
struct MethodShape {
  std::string_view name;
  Fields request;
  Fields reply;
};

struct EventShape {
  std::string_view name;
  Fields payload;
};

namespace shape_fields {
inline constexpr std::array<std::string_view, 0> kNone{};
inline constexpr std::array kPing{field::kPong};
inline constexpr std::array kSuccess{field::kSuccess};
// A connect's payload is the whole connect configuration; these are the keys the table itself reads.
inline constexpr std::array kConnectRequest{field::kProtocol, field::kAllowLan};
inline constexpr std::array kConnectReply{field::kState, field::kProtocol};
inline constexpr std::array kStatus{field::kState,       field::kProtocol,    field::kServerAddress,
                                    field::kAssignedIp,   field::kConnectedAt, field::kLastHandshakeAge};
inline constexpr std::array kStatistics{field::kState,           field::kBytesSent,     field::kBytesReceived,
                                        field::kPacketsSent,     field::kPacketsReceived, field::kLastHandshake,
                                        field::kUptime};
inline constexpr std::array kSetProtocol{field::kProtocol, field::kMimicry};
inline constexpr std::array kSetRegion{field::kRegion};
inline constexpr std::array kRefreshToken{field::kAccessToken, field::kRefreshToken};
inline constexpr std::array kSetKillSwitch{field::kEnabled, field::kAllowLan};
inline constexpr std::array kActive{field::kActive};
inline constexpr std::array kEnabled{field::kEnabled};
// tunnel_interface and server_ip only while the switch is on.
inline constexpr std::array kKillSwitchStatus{field::kEnabled,    field::kAllowLanStatus,   field::kAllowDns,
                                              field::kAllowedIps, field::kTunnelInterface, field::kServerIp};
inline constexpr std::array kStateChanged{field::kState};
inline constexpr std::array kFallback{field::kFromProtocol, field::kToProtocol, field::kReason};
}  // namespace shape_fields

inline constexpr MethodShape kPing{method::kPing, shape_fields::kNone, shape_fields::kPing};
inline constexpr MethodShape kConnect{method::kConnect, shape_fields::kConnectRequest, shape_fields::kConnectReply};
inline constexpr MethodShape kDisconnect{method::kDisconnect, shape_fields::kNone, shape_fields::kSuccess};
inline constexpr MethodShape kGetStatus{method::kGetStatus, shape_fields::kNone, shape_fields::kStatus};
inline constexpr MethodShape kGetStatistics{method::kGetStatistics, shape_fields::kNone, shape_fields::kStatistics};
inline constexpr MethodShape kSetProtocol{method::kSetProtocol, shape_fields::kSetProtocol, shape_fields::kSuccess};
inline constexpr MethodShape kSetRegion{method::kSetRegion, shape_fields::kSetRegion, shape_fields::kSuccess};
inline constexpr MethodShape kRefreshToken{method::kRefreshToken, shape_fields::kRefreshToken, shape_fields::kSuccess};
inline constexpr MethodShape kSetKillSwitch{method::kSetKillSwitch, shape_fields::kSetKillSwitch,
                                            shape_fields::kSuccess};
inline constexpr MethodShape kIsKillSwitchActive{method::kIsKillSwitchActive, shape_fields::kNone,
                                                 shape_fields::kActive};
inline constexpr MethodShape kIsKillSwitchEnabled{method::kIsKillSwitchEnabled, shape_fields::kNone,
                                                  shape_fields::kEnabled};
inline constexpr MethodShape kGetKillSwitchStatus{method::kGetKillSwitchStatus, shape_fields::kNone,
                                                  shape_fields::kKillSwitchStatus};

inline constexpr EventShape kStateChanged{event::kStateChanged, shape_fields::kStateChanged};
inline constexpr EventShape kSmartConnectFallback{event::kSmartConnectFallback, shape_fields::kFallback};

}  // namespace brelmipc
