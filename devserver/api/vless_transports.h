#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace brelmvpn::devserver {

// The VLESS inbounds beside plain TCP that the VPN server next to this backend runs
// (--vless-transports, a JSON file): what the backend and the control plane hand each account.
struct VlessTransports {
  struct Reality {
    int port = 0;
    std::string publicKey;  // base64url, as server records carry it
    std::string shortId;
    std::string serverName;  // the cover name the server accepts
  };
  struct WebSocket {
    int port = 0;
    std::string path;
  };
  struct Grpc {
    int port = 0;
    std::string serviceName;
  };
  std::optional<Reality> reality;
  std::optional<WebSocket> webSocket;
  std::optional<Grpc> grpc;

  // {"reality":{"port","public_key","short_id","server_name"},"websocket":{"port","path"},
  //  "grpc":{"port","service_name"}}, each part optional; none: no inbound beside plain TCP.
  // Throws, naming the file and the field, on anything else.
  static VlessTransports read(const std::optional<std::filesystem::path>& file);
};

}  // namespace brelmvpn::devserver
