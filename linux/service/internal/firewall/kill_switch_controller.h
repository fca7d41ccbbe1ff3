#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "internal/core/result.h"

namespace brelmvpn::firewall {

// What the method table and the shutdown need from the firewall kill switch.
class KillSwitchController {
 public:
  virtual ~KillSwitchController() = default;

  // An empty server IP blocks everything but the local exceptions until a server is known.
  // A failing Enable leaves the rules (and the state) as they were.
  virtual core::Result<void> Enable(const std::string& tunnelInterface, const std::string& serverIP) = 0;
  // Removes the rules whether or not the kill switch was on.
  virtual core::Result<void> Disable() = 0;
  virtual bool IsEnabled() = 0;
  // "enabled", "allow_lan", "allow_dns", "allowed_ips" (a list, never null), and while
  // enabled "tunnel_interface" and "server_ip".
  virtual nlohmann::ordered_json GetStatus() = 0;
  // The extra addresses (beyond the server) that get an exception at the next Enable: what
  // the engines dial besides the server, such as a CDN front.
  virtual void SetAllowedIPs(const std::vector<std::string>& addresses) = 0;
  // The tunnel's DNS servers, reachable only through the tunnel from the next Enable on.
  virtual void SetTunnelResolvers(const std::vector<std::string>& addresses) = 0;
  // Whether the LAN (the private IPv4 ranges, the IPv6 link-local range and the links' own
  // networks) gets exceptions from the next Enable on.
  virtual void SetAllowLAN(bool allow) = 0;
};

}  // namespace brelmvpn::firewall
