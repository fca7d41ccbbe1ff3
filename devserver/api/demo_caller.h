#pragma once

namespace brelmvpn::devserver {

// The public address the development backend takes every caller for: its clients run on the
// same machine or in its lab namespaces, so the peer it sees is never a public one. The geo-IP
// answers and the Smart DNS "current address" both name this one (a documentation address).
inline constexpr const char* kDemoCallerAddress = "203.0.113.7";

}  // namespace brelmvpn::devserver
