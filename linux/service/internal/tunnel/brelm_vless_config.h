#pragma once

#include <cstdint>
#include <string>

namespace brelmvpn::tunnel {

// What the VLESS path sets of the VLESS client's settings; the composition root copies it into
// the library's own record, leaving every other field at its zero value.
struct BrelmVlessConfig {
  std::string ServerAddress;  // the address dialled (resolved by the path)
  std::int64_t ServerPort = 0;
  // The TLS name of WebSocket and gRPC when the server was named by host name; empty for an
  // address (the library then sends the address, or its cover name with the pin).
  std::string ServerName;
  std::string UUID;
  std::string Flow;       // empty: no Vision flow
  std::string Transport;  // empty: plain TCP or REALITY; "ws", "cdn_ws", "grpc"
  bool RealityEnabled = false;
  std::string RealityPublicKey;
  std::string RealityShortID;
  std::string RealitySNI;
  std::string Fingerprint;  // the browser whose ClientHello the TLS transports send
  std::string WSPath;
  std::string WSHost;  // the front's name for "cdn_ws"
  std::string GRPCServiceName;
  std::string CertSpkiSha256;
  bool MimicryEnabled = false;  // the mimicry connection in place of plain TCP
  bool UseMimicryTunnel = false;
  std::int64_t TunnelPort = 0;
  std::string AuthToken;  // the mimicry tunnel's bearer token
  std::string MimicryType;
  bool TLSFragmentEnabled = false;
  std::int64_t TLSFragmentSize = 0;
  std::int64_t TLSFragmentDelayMs = 0;
  std::int64_t TLSFragmentCount = 0;
  int TunFD = -1;  // borrowed from the TUN device, which alone closes it
  std::int64_t TunMTU = 0;

  bool operator==(const BrelmVlessConfig&) const = default;
};

}  // namespace brelmvpn::tunnel
