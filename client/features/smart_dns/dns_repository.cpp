#include "features/smart_dns/dns_repository.h"

#include <exception>

#include "core/utils/logger.h"

namespace brelmx {

namespace {

using Json = DnsApi::Json;

const Logger& dnsRepositoryLog() {
  static const Logger logger(QStringLiteral("DnsRepository"));
  return logger;
}

// Runs one call; a failure is logged with what was asked and passed on as it came.
template <typename T>
QCoro::Task<T> logged(const char* operation, QCoro::Task<T> call) {
  try {
    if constexpr (std::is_void_v<T>) {
      co_await std::move(call);
    } else {
      T result = co_await std::move(call);
      co_return result;
    }
  } catch (const std::exception& e) {
    dnsRepositoryLog().error(
        QStringLiteral("%1 failed: %2").arg(QLatin1String(operation), QString::fromUtf8(e.what())));
    throw;
  }
}

template <typename Record>
std::vector<Record> readList(const Json& list) {
  std::vector<Record> records;
  records.reserve(list.size());
  for (const Json& element : list) records.push_back(Record::fromJson(element));
  return records;
}

template <typename Record>
QCoro::Task<std::vector<Record>> listOf(QCoro::Task<Json> call) {
  const Json list = co_await std::move(call);
  co_return readList<Record>(list);
}

template <typename Record>
QCoro::Task<Record> recordOf(QCoro::Task<Json> call) {
  const Json object = co_await std::move(call);
  co_return Record::fromJson(object);
}

QCoro::Task<bool> removed(QCoro::Task<void> call) {
  co_await std::move(call);
  co_return true;
}

}  // namespace

Json DnsRepository::ruleBody(const QString& serviceId, DnsServiceType serviceType, bool enabled,
                             const std::optional<QString>& preferredRegion) {
  Json body{{"service_id", serviceId.toStdString()},
            {"service_type", dnsServiceTypeWire(serviceType).toStdString()},
            {"enabled", enabled}};
  if (preferredRegion) body["preferred_region"] = preferredRegion->toStdString();
  return body;
}

Json DnsRepository::whitelistBody(const QString& ipAddress, const std::optional<QString>& label,
                                  const QString& deviceType) {
  Json body{{"ip_address", ipAddress.toStdString()}};
  if (label) body["label"] = label->toStdString();
  body["device_type"] = deviceType.toStdString();
  return body;
}

QCoro::Task<DnsConfig> DnsRepository::getConfig() {
  return logged("getConfig", recordOf<DnsConfig>(m_api.getConfig()));
}

QCoro::Task<std::vector<DnsServiceCategory>> DnsRepository::getStreamingServices() {
  return logged("getStreamingServices", listOf<DnsServiceCategory>(m_api.getStreamingServices()));
}

QCoro::Task<std::vector<DnsRegionalCategory>> DnsRepository::getRegionalServices() {
  return logged("getRegionalServices", listOf<DnsRegionalCategory>(m_api.getRegionalServices()));
}

QCoro::Task<std::vector<DnsUserRule>> DnsRepository::getUserRules() {
  return logged("getUserRules", listOf<DnsUserRule>(m_api.getRules()));
}

QCoro::Task<DnsUserRule> DnsRepository::setServiceRule(QString serviceId, DnsServiceType serviceType, bool enabled,
                                                       std::optional<QString> preferredRegion) {
  return logged("setServiceRule",
                recordOf<DnsUserRule>(m_api.setServiceRule(ruleBody(serviceId, serviceType, enabled, preferredRegion))));
}

QCoro::Task<void> DnsRepository::enableAllServices(DnsServiceType serviceType) {
  return logged("enableAllServices", m_api.enableAllServices(dnsServiceTypeWire(serviceType)));
}

QCoro::Task<void> DnsRepository::disableAllServices(DnsServiceType serviceType) {
  return logged("disableAllServices", m_api.disableAllServices(dnsServiceTypeWire(serviceType)));
}

QCoro::Task<std::vector<DnsWhitelistedIp>> DnsRepository::getWhitelistedIps() {
  return logged("getWhitelistedIps", listOf<DnsWhitelistedIp>(m_api.getWhitelistedIps()));
}

QCoro::Task<DnsWhitelistedIp> DnsRepository::whitelistIp(QString ipAddress, std::optional<QString> label,
                                                         QString deviceType) {
  return logged("whitelistIp", recordOf<DnsWhitelistedIp>(m_api.whitelistIp(whitelistBody(ipAddress, label, deviceType))));
}

QCoro::Task<DnsWhitelistedIp> DnsRepository::whitelistCurrentIp(std::optional<QString> deviceType,
                                                                std::optional<QString> label) {
  return logged("whitelistCurrentIp",
                recordOf<DnsWhitelistedIp>(m_api.whitelistCurrentIp(std::move(deviceType), std::move(label))));
}

QCoro::Task<DnsWhitelistedIp> DnsRepository::updateWhitelistedIp(qint64 id, bool active) {
  return logged("updateWhitelistedIp",
                recordOf<DnsWhitelistedIp>(m_api.updateWhitelistedIp(QString::number(id), Json{{"active", active}})));
}

QCoro::Task<bool> DnsRepository::removeWhitelistedIp(qint64 id) {
  return logged("removeWhitelistedIp", removed(m_api.removeWhitelistedIp(QString::number(id))));
}

QCoro::Task<DnsUserStats> DnsRepository::getUserStats() {
  return logged("getUserStats", recordOf<DnsUserStats>(m_api.getStats()));
}

QCoro::Task<std::vector<DnsRegionalServer>> DnsRepository::getRegionalServers() {
  return logged("getRegionalServers", listOf<DnsRegionalServer>(m_api.getRegionalServers()));
}

}  // namespace brelmx
