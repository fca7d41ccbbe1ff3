#pragma once

#include <QString>

namespace brelmx {

// What two quick probes found of the network against one VPN server.
enum class NetworkProfile {
  open,            // the control port answers, or refuses, normally
  controlHostile,  // the control port is silently dropped while UDP DNS passes
  shutdown,        // both are blocked
};

// The outcome of one TCP probe of the control port.
enum class PortStatus { reachable, refused, dropped, error };

// "controlHostile": the telemetry's "dpi_sig".
QString valueName(NetworkProfile profile);
QString textForm(NetworkProfile profile);
QString textForm(PortStatus status);

}  // namespace brelmx
