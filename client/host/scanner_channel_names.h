/*
 * Compile-time names of two channels, one for scanner methods, one for state.
 */
#pragma once

namespace brelmx::scanner_channels {

inline constexpr const char* kMethods = "com.brelm.vpn/scanner";
inline constexpr const char* kState = "com.brelm.vpn/scanner_state";

}  // namespace brelmx::scanner_channels
