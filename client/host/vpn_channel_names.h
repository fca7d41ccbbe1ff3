/*
 * Compile-time channel names. A constant's name and its string can differ: kWireGuardState is
 * plain "vpn_state", and kBrelmConnectState is "openconnect_state".
 */
#pragma once

namespace brelmx::vpn_channels {

inline constexpr const char* kMethods = "com.brelm.vpn/vpn";
inline constexpr const char* kWireGuardState = "com.brelm.vpn/vpn_state";
inline constexpr const char* kVlessState = "com.brelm.vpn/vless_state";
inline constexpr const char* kBrelmConnectState = "com.brelm.vpn/openconnect_state";
inline constexpr const char* kSshState = "com.brelm.vpn/vpn_state_ssh";

}  // namespace brelmx::vpn_channels
