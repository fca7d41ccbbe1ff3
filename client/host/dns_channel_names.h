/*
 * Names the DNS method channel and its state channel.
 */
#pragma once

namespace brelmx::dns_channels {

inline constexpr const char* kMethods = "com.brelm.vpn/dns";
inline constexpr const char* kState = "com.brelm.vpn/dns_state";

}  // namespace brelmx::dns_channels
