#pragma once

#include <QCoroTask>
#include <functional>
#include <memory>
#include <optional>

#include "core/services/network_endpoints.h"
#include "core/services/traffic_check_endpoints.h"

namespace brelmx {

class ApiDomainFailover;
class ChannelRegistry;
class Clock;
class ConnectivityMonitor;
class DeepLinkReceiver;
class SecretStore;

// What the composition root builds from the platform; tests put their own parts here.
struct PlatformParts {
  // Empty: the desktop keyring, or the process's memory when the session bus has none.
  std::function<std::unique_ptr<SecretStore>()> secretStore;
  // Empty: the failover of the build.
  std::function<std::unique_ptr<ApiDomainFailover>()> failover;
  // Null: Clock::current().
  Clock* clock = nullptr;
  // Empty: the netlink monitor of the device.
  std::function<std::unique_ptr<ConnectivityMonitor>()> connectivityMonitor;
  // Empty: the shipped geo-IP, IPv6 and control-plane endpoints.
  std::optional<NetworkEndpoints> networkEndpoints;
  // Empty: the shipped public services of the traffic check.
  std::optional<TrafficCheckEndpoints> trafficCheckEndpoints;
  // Empty: the Linux host relaying the VPN channels to the service's socket.
  std::function<void(ChannelRegistry&)> channels;
  // Null: no links reach the client. Owned by the caller, who outlives the services.
  DeepLinkReceiver* deepLinkReceiver = nullptr;
};

// Builds the process-wide services in their fixed order and registers each in
// serviceLocator. Only RestApiClient::initialize is awaited; what it starts keeps running.
// A failing step stops the sequence there and is passed on after it was logged.
QCoro::Task<void> setupDependencies(PlatformParts parts = {});

}  // namespace brelmx
