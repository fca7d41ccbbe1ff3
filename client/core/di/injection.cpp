#include "core/di/injection.h"

#include <typeinfo>

#include "core/config/environment_config.h"
#include "core/di/feature_parts.h"
#include "core/di/service_locator.h"
#include "core/network/api_domain_failover.h"
#include "core/network/doh_service.h"
#include "core/network/failover_service.h"
#include "core/security/process_memory_secret_store.h"
#include "core/services/brelmconnect_service.h"
#include "core/services/connection_analytics.h"
#include "core/services/deep_link_service.h"
#include "core/services/isp_detector.h"
#include "core/services/mimicry_manager.h"
#include "core/services/notification_service.h"
#include "core/services/platform_notification_channel.h"
#include "core/services/ssh_service.h"
#include "core/services/token_service.h"
#include "core/services/telemetry_queue.h"
#include "core/services/traffic_verifier.h"
#include "core/services/vless_service.h"
#include "core/services/websocket_notification_service.h"
#include "core/services/wireguard_service.h"
#include "core/smart_connect/smart_connect_service.h"
#include "core/utils/clock.h"
#include "core/utils/logger.h"
#include "core/utils/type_name.h"
#include "data/api/rest/geo_api.h"
#include "data/api/rest/rest_api_client.h"
#include "core/services/network_analyzer.h"
#include "data/repositories/bridge_repository.h"
#include "data/repositories/server_repository.h"
#include "data/repositories/smart_connect_repository.h"
#include "host/netlink_connectivity_monitor.h"
#include "presentation/navigation/navigator_key.h"
#include "presentation/providers/bridge_provider.h"
#include "presentation/providers/connection_provider.h"
#include "presentation/providers/connection_settings_provider.h"
#include "presentation/providers/server_provider.h"
#include "data/repositories/auth_repository.h"
#include "host/channel_registry.h"
#include "host/freedesktop_notifications.h"
#include "host/linux_dns_host.h"
#include "host/linux_vpn_host.h"
#include "host/scanner/scanner_channel_host.h"
#include "host/service_connection.h"

namespace brelmx {

namespace {

const Logger& injectionLog() {
  static const Logger logger(QStringLiteral("Injection"));
  return logger;
}

void registered(const QString& name) { injectionLog().info(QStringLiteral("✅ %1 registered").arg(name)); }
void registered(const char* name) { registered(QString::fromLatin1(name)); }

QCoro::Task<std::optional<MimicryProtocol>> bestMimicry(MimicryManager& manager, BrelmXServer server,
                                                         std::optional<QString> countryCode) {
  const MimicryProtocol best = co_await manager.getBestProtocol(std::move(server), std::move(countryCode));
  co_return best;
}

std::unique_ptr<ApiDomainFailover> buildFailover(const PlatformParts& parts) {
  if (parts.failover) return parts.failover();
  return FailoverService::createForBuild(parts.clock ? *parts.clock : Clock::current());
}

QCoro::Task<void> startNotifications(NotificationService& notifications) {
  try {
    co_await notifications.initialize();
  } catch (const std::exception& e) {
    injectionLog().warning(QStringLiteral("Notification service unavailable: %1").arg(QString::fromUtf8(e.what())));
  }
}

// The fixed order. A later service takes what it needs from the rows above it.
QCoro::Task<void> registerAll(PlatformParts parts) {
  Clock& clock = parts.clock ? *parts.clock : Clock::current();

  // 0. The native channels; nothing reaches the service until a channel is called.
  if (parts.channels) {
    parts.channels(ChannelRegistry::instance());
  } else {
    LinuxVpnHost::install(ChannelRegistry::instance(), ServiceConnection::socketPathFromEnvironment());
    LinuxDnsHost::install(ChannelRegistry::instance());
    ScannerChannelHost::install(ChannelRegistry::instance());
  }
  registered("NativeChannels");

  // 1. The secret store.
  SecretStore& secrets = serviceLocator.registerSingleton<SecretStore>(
      parts.secretStore ? parts.secretStore() : makePlatformSecretStore());
  registered("SecretStore");

  // 2. The REST client; the failover belongs to it and goes with it.
  std::unique_ptr<ApiDomainFailover> failover = buildFailover(parts);
  ApiDomainFailover& apiFailover = *failover;
  // The region screens read and set the override on the process's one failover.
  if (auto* service = qobject_cast<FailoverService*>(failover.get())) serviceLocator.registerExisting(*service);
  auto client = std::make_unique<RestApiClient>(*failover, secrets, EnvironmentConfig::productionApiOrigin(), clock);
  failover.release()->setParent(client.get());
  RestApiClient& rest = serviceLocator.registerSingleton<RestApiClient>(std::move(client));
  RestApiClient::setInstance(&rest);
  co_await rest.initialize();
  registered("RestApiClient");

  // 3. The network analyzer with the process-wide connectivity monitor, which it owns.
  std::unique_ptr<ConnectivityMonitor> monitor =
      parts.connectivityMonitor ? parts.connectivityMonitor() : std::make_unique<NetlinkConnectivityMonitor>();
  ConnectivityMonitor& connectivity = *monitor;
  auto analyzer =
      std::make_unique<NetworkAnalyzer>(*monitor, parts.networkEndpoints.value_or(NetworkEndpoints::defaults()), clock);
  monitor.release()->setParent(analyzer.get());
  NetworkAnalyzer& networkAnalyzer = serviceLocator.registerSingleton(std::move(analyzer));
  registered("NetworkAnalyzer");

  // 4. Notifications: the desktop's pop-ups, the host's channel and the notification socket on
  // the failover's API origin. Started without waiting; a failure leaves the service registered.
  NotificationService& notifications = serviceLocator.registerSingleton(std::make_unique<NotificationService>(
      std::make_unique<FreedesktopNotifications>(), std::make_unique<PlatformNotificationChannel>(ChannelRegistry::instance(), clock),
      std::make_unique<WebSocketNotificationService>(apiFailover, clock), notificationNavigatorKey(), clock));
  startNotifications(notifications);
  registered("NotificationService");

  // 5. The token store; it hands the REST client its refresh and session hooks.
  AuthRepository& auth = serviceLocator.registerSingleton(std::make_unique<AuthRepository>(rest, secrets));
  registered("AuthRepository");

  // 6. The server list with the analyzer.
  ServerRepository& servers = serviceLocator.registerSingleton(std::make_unique<ServerRepository>(rest, networkAnalyzer));
  registered("ServerRepository");

  // 7. WireGuard, with its control-plane client and no server synced yet.
  WireGuardService& wireGuard = serviceLocator.registerSingleton(
      std::make_unique<WireGuardService>(servers.api(), WireGuardService::buildControlPlaneClient()));
  registered("WireGuardService");

  // 8. VLESS, with its control-plane client; the connection info goes through the REST client.
  VlessService& vless = serviceLocator.registerSingleton(
      std::make_unique<VlessService>(rest, DohService::instance(), VlessService::buildControlPlaneClient()));
  registered("VlessService");

  // 9. BrelmConnect, with its control-plane client.
  BrelmConnectService& brelmConnect = serviceLocator.registerSingleton(
      std::make_unique<BrelmConnectService>(BrelmConnectService::buildControlPlaneClient(), clock));
  registered("BrelmConnectService");

  // 10. SSH, with its control-plane client.
  SshService& ssh = serviceLocator.registerSingleton(std::make_unique<SshService>(SshService::buildControlPlaneClient()));
  registered("SshService");

  // 11. The disguise choice, with the token store for its probes and its own HTTP client.
  MimicryManager& mimicry = serviceLocator.registerSingleton(std::make_unique<MimicryManager>(auth, clock));
  registered("MimicryManager");

  // 12. The token lifecycle; no session check runs until the sign-in state starts it.
  TokenService& tokens = serviceLocator.registerSingleton(std::make_unique<TokenService>(auth, clock));
  registered("TokenService");

  // 13 BlockchainWalletService.

  // 14. The deep links, not yet listening: the sign-in gate starts them with its callbacks.
  serviceLocator.registerSingleton(std::make_unique<DeepLinkService>(parts.deepLinkReceiver, clock));
  registered("DeepLinkService");

  // 15. The add-on features' singletons (the repositories of Smart DNS and the scanner); the
  // root view makes their state that lives with it.
  for (const FeatureParts::Feature& feature : FeatureParts::joined()) {
    if (!feature.singletons) continue;
    feature.singletons(rest);
    registered(feature.name + QStringLiteral(" feature"));
  }

  // 16 StaticIPRepository; 17, the ScannerRepository, joins with the features above.

  // 18. The bridges, with an empty list until the first fetch.
  BridgeRepository& bridges = serviceLocator.registerSingleton(std::make_unique<BridgeRepository>(rest));
  registered("BridgeRepository");

  // 19. Smart Connect's hints and telemetry.
  SmartConnectRepository& smartConnectRepository = serviceLocator.registerSingleton(
      std::make_unique<SmartConnectRepository>(rest, TelemetryQueue::instance(), clock));
  registered("SmartConnectRepository");

  // 20. The traffic check, with its own clients of ordinary certificate validation.
  TrafficVerifier& verifier = serviceLocator.registerSingleton(
      std::make_unique<TrafficVerifier>(parts.trafficCheckEndpoints.value_or(TrafficCheckEndpoints::defaults())));
  registered("TrafficVerifier");

  // 21. Connection analytics.
  serviceLocator.registerSingleton(std::make_unique<ConnectionAnalytics>());
  registered("ConnectionAnalytics");

  // 22 BanditSelector, 23 FingerprintService: nothing consults them, so they are not built.

  // 24. Smart Connect over the four protocol clients, asking the process's ISP detector.
  ISPDetector& isp = ISPDetectorService::instance();
  isp.setConnectivityMonitor(&connectivity);
  SmartConnectService& smartConnect = serviceLocator.registerSingleton(std::make_unique<SmartConnectService>(
      SmartConnectService::Collaborators{std::make_unique<ServiceProtocolClients>(wireGuard, vless, brelmConnect, ssh),
                                         bridges, verifier, smartConnectRepository, [&isp] { return isp.detectNetwork(); },
                                         {}, {}, clock}));
  registered("SmartConnectService");

  // 25 to 27. The settings store starts without being awaited (it runs the location and IPv6
  // lookups); each of its notifications hands its country to the server list.
  ServerProvider& serverProvider = serviceLocator.registerSingleton(std::make_unique<ServerProvider>(servers));
  registered("ServerProvider");
  serviceLocator.registerSingleton(std::make_unique<BridgeProvider>(bridges));
  registered("BridgeProvider");
  // The backend's geo route names the country before any public geo-IP source is asked.
  LocationSources location = LocationSources::system();
  auto geo = std::make_shared<GeoApi>(rest, clock);
  location.backendCountry = [geo] { return geo->myCountryCode(); };
  ConnectionSettingsProvider& settings = serviceLocator.registerSingleton(
      std::make_unique<ConnectionSettingsProvider>(networkAnalyzer, std::move(location), clock));
  QObject::connect(&settings, &ConnectionSettingsProvider::changed, &serverProvider,
                   [&settings, &serverProvider] { serverProvider.setUserCountryCode(settings.userCountryCode()); });
  settings.init();
  registered("ConnectionSettingsProvider");

  // 28. The connection engine, last: it subscribes to the native state streams, reads the kill
  // switch, syncs with a tunnel that may already be up and watches the network.
  serviceLocator.registerSingleton(std::make_unique<ConnectionProvider>(
      ConnectionProvider::Collaborators{wireGuard, vless, brelmConnect, ssh, tokens, bridges, rest, &connectivity,
                                        [&mimicry](BrelmXServer server, std::optional<QString> countryCode) {
                                          return bestMimicry(mimicry, std::move(server), std::move(countryCode));
                                        },
                                        clock, nullptr, &smartConnect, &verifier, &smartConnectRepository}));
  registered("ConnectionProvider");
}

}  // namespace

QCoro::Task<void> setupDependencies(PlatformParts parts) {
  injectionLog().info(QStringLiteral("Registering core dependencies"));
  try {
    co_await registerAll(std::move(parts));
  } catch (const std::exception& e) {
    injectionLog().error(
        QStringLiteral("❌ CRITICAL: Failed to register core dependencies: %1").arg(QString::fromUtf8(e.what())));
    // C++ exceptions carry no trace; the type says where it came from.
    injectionLog().error(QStringLiteral("Stack trace: %1").arg(QString::fromStdString(readableTypeName(typeid(e)))));
    throw;
  }
  injectionLog().info(QStringLiteral("All core dependencies registered"));
  injectionLog().info(QStringLiteral("Background work goes on: API failover, notifications, connection settings"));
}

}  // namespace brelmx
