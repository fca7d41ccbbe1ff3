#pragma once

#include <QCoroTask>
#include <QString>
#include <optional>
#include <vector>

#include "features/smart_dns/dns_api.h"
#include "features/smart_dns/records/dns_config.h"
#include "features/smart_dns/records/dns_category.h"
#include "features/smart_dns/records/dns_regional_server.h"
#include "features/smart_dns/records/dns_user_rule.h"
#include "features/smart_dns/records/dns_user_stats.h"
#include "features/smart_dns/records/dns_whitelisted_ip.h"

namespace brelmx {

// The Smart DNS calls in records: builds the request bodies, reads the answers and logs a
// failure before it passes it on unchanged. A list with one element that does not read fails
// whole. Nothing is cached.
class DnsRepository {
 public:
  explicit DnsRepository(RestApiClient& client) : m_api(client) {}

  QCoro::Task<DnsConfig> getConfig();
  QCoro::Task<std::vector<DnsServiceCategory>> getStreamingServices();
  QCoro::Task<std::vector<DnsRegionalCategory>> getRegionalServices();
  QCoro::Task<std::vector<DnsUserRule>> getUserRules();
  QCoro::Task<DnsUserRule> setServiceRule(QString serviceId, DnsServiceType serviceType, bool enabled,
                                          std::optional<QString> preferredRegion);
  QCoro::Task<void> enableAllServices(DnsServiceType serviceType);
  QCoro::Task<void> disableAllServices(DnsServiceType serviceType);
  QCoro::Task<std::vector<DnsWhitelistedIp>> getWhitelistedIps();
  QCoro::Task<DnsWhitelistedIp> whitelistIp(QString ipAddress, std::optional<QString> label, QString deviceType);
  QCoro::Task<DnsWhitelistedIp> whitelistCurrentIp(std::optional<QString> deviceType, std::optional<QString> label);
  QCoro::Task<DnsWhitelistedIp> updateWhitelistedIp(qint64 id, bool active);
  QCoro::Task<bool> removeWhitelistedIp(qint64 id);
  QCoro::Task<DnsUserStats> getUserStats();
  QCoro::Task<std::vector<DnsRegionalServer>> getRegionalServers();

  // The bodies as they are sent, keys in their order.
  static DnsApi::Json ruleBody(const QString& serviceId, DnsServiceType serviceType, bool enabled,
                               const std::optional<QString>& preferredRegion);
  static DnsApi::Json whitelistBody(const QString& ipAddress, const std::optional<QString>& label,
                                    const QString& deviceType);

 private:
  DnsApi m_api;
};

}  // namespace brelmx
