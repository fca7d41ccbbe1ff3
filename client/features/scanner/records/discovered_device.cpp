#include "features/scanner/records/discovered_device.h"

#include "core/utils/json_reader.h"

namespace brelmx {

namespace {

bool namesOtherThan(const std::optional<QString>& name, const QString& address) {
  return name && !name->isEmpty() && *name != address;
}

}  // namespace

QString DiscoveredDevice::displayName() const {
  if (customName && !customName->isEmpty()) return *customName;
  if (namesOtherThan(deviceName, ipAddress)) return *deviceName;
  if (namesOtherThan(hostname, ipAddress)) return *hostname;
  return ipAddress;
}

DiscoveredDevice DiscoveredDevice::fromJson(const nlohmann::ordered_json& json) {
  const JsonReader r(json);
  DiscoveredDevice d;
  if (const auto* ports = r.find({"openPorts"}); ports && ports->is_array()) {
    for (const auto& port : *ports) d.openPorts.push_back(PortInfo::fromJson(port));
  }
  if (const auto* banners = r.find({"serviceBanners"}); banners && banners->is_object()) {
    std::map<QString, QString> copy;
    const JsonReader bannerReader(*banners);
    for (const auto& [key, value] : banners->items()) {
      copy[QString::fromStdString(key)] = bannerReader.text({key.c_str()}).value_or(QString());
    }
    d.serviceBanners = std::move(copy);
  }
  d.id = r.anyAsText({"id"}).value_or(QString());
  d.ipAddress = r.text({"ipAddress"}).value_or(QString());
  d.ipv6Address = r.text({"ipv6Address"});
  d.macAddress = r.text({"macAddress"});
  d.hostname = r.text({"hostname"});
  d.vendor = r.text({"vendor"});
  d.deviceType = parseDeviceType(r.text({"deviceType"}).value_or(QString()));
  d.customName = r.text({"customName"});
  d.isOnline = r.flag({"isOnline"}).value_or(false);
  d.responseTimeMs = r.integer({"responseTimeMs"});
  d.openPortCount = r.integer({"openPortCount"}).value_or(0);
  d.vulnerabilityCount = r.integer({"vulnerabilityCount"}).value_or(0);
  d.securityRiskLevel = r.text({"securityRiskLevel"});
  d.isGateway = r.flag({"isGateway"}).value_or(false);
  d.osFingerprint = r.text({"osFingerprint"});
  d.osType = r.text({"osType"});
  d.osVersion = r.text({"osVersion"});
  d.lastSeenAt = r.strictDate({"lastSeenAt"});
  d.firstSeenAt = r.strictDate({"firstSeenAt"});
  d.isNew = r.flag({"isNew"}).value_or(false);
  d.isBaseline = r.flag({"isBaseline"}).value_or(false);
  d.manufacturer = r.text({"manufacturer"});
  d.deviceName = r.text({"deviceName"});
  d.ttl = r.integer({"ttl"});
  d.sshBanner = r.text({"sshBanner"});
  d.httpServer = r.text({"httpServer"});
  // Accepted and checked, not kept.
  r.text({"customIcon"});
  r.text({"portSignature"});
  return d;
}

nlohmann::ordered_json DiscoveredDevice::toJson() const {
  nlohmann::ordered_json j;
  j["id"] = id.toStdString();
  j["ipAddress"] = ipAddress.toStdString();
  j["ipv6Address"] = toJsonOrNull(ipv6Address);
  j["macAddress"] = toJsonOrNull(macAddress);
  j["hostname"] = toJsonOrNull(hostname);
  j["deviceName"] = toJsonOrNull(deviceName);
  j["customName"] = toJsonOrNull(customName);
  j["vendor"] = toJsonOrNull(vendor);
  j["manufacturer"] = toJsonOrNull(manufacturer);
  j["deviceType"] = deviceTypeWord(deviceType).toStdString();
  j["isOnline"] = isOnline;
  j["responseTimeMs"] = toJsonOrNull(responseTimeMs);
  j["openPorts"] = nlohmann::ordered_json::array();
  for (const PortInfo& p : openPorts) j["openPorts"].push_back(p.toJson());
  j["openPortCount"] = openPortCount;
  j["vulnerabilityCount"] = vulnerabilityCount;
  j["securityRiskLevel"] = toJsonOrNull(securityRiskLevel);
  j["isGateway"] = isGateway;
  j["osFingerprint"] = toJsonOrNull(osFingerprint);
  j["osType"] = toJsonOrNull(osType);
  j["osVersion"] = toJsonOrNull(osVersion);
  j["ttl"] = toJsonOrNull(ttl);
  j["sshBanner"] = toJsonOrNull(sshBanner);
  j["httpServer"] = toJsonOrNull(httpServer);
  if (serviceBanners) {
    j["serviceBanners"] = nlohmann::ordered_json::object();
    for (const auto& [key, value] : *serviceBanners) j["serviceBanners"][key.toStdString()] = value.toStdString();
  } else {
    j["serviceBanners"] = nullptr;
  }
  j["isNew"] = isNew;
  j["isBaseline"] = isBaseline;
  j["firstSeenAt"] = toJsonOrNull(firstSeenAt);
  j["lastSeenAt"] = toJsonOrNull(lastSeenAt);
  return j;
}

}  // namespace brelmx
