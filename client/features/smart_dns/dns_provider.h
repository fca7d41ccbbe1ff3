#pragma once

#include <QCoroTask>
#include <QObject>
#include <memory>
#include <optional>
#include <vector>

#include "core/utils/lifetime.h"
#include "features/smart_dns/dns_channel.h"
#include "features/smart_dns/dns_latency_probe.h"
#include "features/smart_dns/dns_state_stream.h"
#include "features/smart_dns/dns_repository.h"
#include "features/smart_dns/records/dns_action_result.h"
#include "presentation/providers/device_dns_protection.h"

namespace brelmx {

class ChannelRegistry;
class Clock;

enum class DnsLoadingState { initial, loading, loaded, error };

// The Smart DNS state: what the backend holds for the user (loaded through the repository),
// the derived views the tabs show, the user's changes once the backend confirmed them, the
// regional servers with the client's own latencies, and the device's DNS protection as the
// host reports it. No operation fails to its caller; failures land in `errorMessage`.
class DnsProvider : public QObject, public DeviceDnsProtection {
  Q_OBJECT

 public:
  // Starts following the host's DNS protection; loads nothing from the backend yet.
  DnsProvider(DnsRepository& repository, ChannelRegistry& channels, Clock& clock, QObject* parent = nullptr);
  ~DnsProvider() override;

  const std::vector<DnsServiceCategory>& streamingCategories() const { return m_streamingCategories; }
  const std::vector<DnsRegionalCategory>& regionalCategories() const { return m_regionalCategories; }
  const std::vector<DnsUserRule>& userRules() const { return m_userRules; }
  const std::vector<DnsWhitelistedIp>& whitelistedIps() const { return m_whitelistedIps; }
  const std::vector<DnsRegionalServer>& regionalServers() const { return m_regionalServers; }
  const std::optional<DnsConfig>& config() const { return m_config; }
  const std::optional<DnsUserStats>& stats() const { return m_stats; }
  const std::optional<QString>& errorMessage() const { return m_errorMessage; }
  const QString& searchQuery() const { return m_searchQuery; }
  const std::optional<QString>& selectedRegion() const { return m_selectedRegion; }
  DnsLoadingState streamingLoadingState() const { return m_streamingState; }
  DnsLoadingState regionalLoadingState() const { return m_regionalState; }
  DnsLoadingState rulesLoadingState() const { return m_rulesState; }
  DnsLoadingState whitelistLoadingState() const { return m_whitelistState; }

  // Derived anew on each read.
  std::vector<DnsService> allStreamingServices() const;
  std::vector<DnsRegionalService> allRegionalServices() const;
  std::vector<DnsService> servicesForSelectedRegion() const;
  std::vector<DnsService> filteredStreamingServices() const;
  std::vector<DnsWhitelistedIp> activeWhitelistedIps() const;

  // The six loads started in order, each up to its first wait; completes when all have.
  QCoro::Task<void> initialize();
  QCoro::Task<void> loadStreamingServices();
  QCoro::Task<void> loadRegionalServices();
  QCoro::Task<void> loadUserRules();
  QCoro::Task<void> loadWhitelistedIps();
  QCoro::Task<void> loadConfig();
  // Starts the latency measurement of the new list without waiting for it.
  QCoro::Task<void> loadRegionalServers();
  QCoro::Task<void> loadStats();
  // The signed-out account's rules, whitelist, configuration and figures go; the catalogue and
  // the device's DNS protection stay.
  void resetForSignOut();

  void searchServices(const QString& query);
  void setSelectedRegion(std::optional<QString> region);
  // A service without a rule of the user's is on.
  bool isServiceEnabled(const QString& serviceId, DnsServiceType serviceType) const;
  // The streaming rule of the service; regional rules are never returned.
  std::optional<DnsUserRule> getRuleForService(const QString& serviceId) const;

  QCoro::Task<DnsActionResult> setServiceEnabled(QString serviceId, DnsServiceType serviceType, bool enabled,
                                                 std::optional<QString> preferredRegion = std::nullopt);
  // Success once the backend switched them; a failed reload of the rules afterwards stays in
  // the rules' loading state and `errorMessage`.
  QCoro::Task<DnsActionResult> enableAllServices(DnsServiceType serviceType);
  QCoro::Task<DnsActionResult> disableAllServices(DnsServiceType serviceType);
  QCoro::Task<std::optional<DnsWhitelistedIp>> whitelistIp(QString ipAddress, std::optional<QString> label,
                                                           QString deviceType);
  QCoro::Task<std::optional<DnsWhitelistedIp>> whitelistCurrentIp(std::optional<QString> deviceType,
                                                                  std::optional<QString> label);
  QCoro::Task<bool> updateWhitelistedIp(qint64 id, bool active);
  QCoro::Task<bool> removeWhitelistedIp(qint64 id);

  // The device's DNS protection.
  bool isDnsVpnEnabled() const override { return m_dnsVpnEnabled; }
  // At most one channel call; false at once when protection is off. Never fails.
  QCoro::Task<bool> disableDnsVpn() override;
  // This platform cannot switch it on: always a failure, no channel call.
  QCoro::Task<DnsActionResult> enableDnsVpn();
  QCoro::Task<DnsActionResult> toggleDnsVpn();

  // Ends the DNS-state subscription; nothing follows the host afterwards.
  void dispose();

  static constexpr const char* kEnableDnsVpnRefusal = "DNS Protection is only available on Android";
  static constexpr const char* kToggleDisableFailure = "Failed to disable DNS VPN";

 signals:
  void changed();

 private:
  template <typename List, typename Call>
  QCoro::Task<void> loadList(List& list, DnsLoadingState& state, bool clearsError, const char* prefix, Call call);
  QCoro::Task<DnsActionResult> switchAll(DnsServiceType serviceType, bool enable);
  QCoro::Task<std::optional<DnsWhitelistedIp>> addEntry(const char* prefix, QCoro::Task<DnsWhitelistedIp> call);
  QCoro::Task<void> measureLatencies();
  QCoro::Task<void> readInitialDnsState();
  void fail(const char* prefix, const std::exception& e, bool notifies = true);
  void notify() { emit changed(); }

  DnsRepository& m_repository;
  ChannelRegistry& m_channels;
  DnsLatencyProbe m_probe;
  Lifetime m_lifetime;
  std::vector<DnsServiceCategory> m_streamingCategories;
  std::vector<DnsRegionalCategory> m_regionalCategories;
  std::vector<DnsUserRule> m_userRules;
  std::vector<DnsWhitelistedIp> m_whitelistedIps;
  std::vector<DnsRegionalServer> m_regionalServers;
  std::optional<DnsConfig> m_config;
  std::optional<DnsUserStats> m_stats;
  std::optional<QString> m_errorMessage;
  QString m_searchQuery;
  std::optional<QString> m_selectedRegion;
  DnsLoadingState m_streamingState = DnsLoadingState::initial;
  DnsLoadingState m_regionalState = DnsLoadingState::initial;
  DnsLoadingState m_rulesState = DnsLoadingState::initial;
  DnsLoadingState m_whitelistState = DnsLoadingState::initial;
  bool m_dnsVpnEnabled = false;
  std::unique_ptr<DnsStateStream> m_dnsStates;
};

}  // namespace brelmx
