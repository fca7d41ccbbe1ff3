#include "features/smart_dns/records/dns_whitelisted_ip.h"

#include "core/utils/json_reader.h"

namespace brelmx {

DnsWhitelistedIp DnsWhitelistedIp::fromJson(const nlohmann::ordered_json& json) {
  const JsonReader r(json);
  DnsWhitelistedIp ip;
  ip.id = r.lenientInteger({"id"});
  ip.userId = r.integer({"user_id", "userId"}).value_or(0);
  ip.ipAddress = r.text({"ip_address", "ipAddress"}).value_or(QString());
  ip.label = r.text({"label"});
  ip.deviceType = r.text({"device_type", "deviceType"});
  ip.active = r.flag({"active"}).value_or(true);
  ip.lastUsed = r.text({"last_used", "lastUsed"});
  ip.createdAt = r.text({"created_at", "createdAt"});
  ip.expiresAt = r.text({"expires_at", "expiresAt"});
  return ip;
}

QDateTime DnsWhitelistedIp::parseIsoTime(const QString& text) {
  // Qt reads a text without a zone as local time and one with "Z" or an offset in that zone.
  QDateTime parsed = QDateTime::fromString(text, Qt::ISODateWithMs);
  if (!parsed.isValid()) parsed = QDateTime::fromString(text, Qt::ISODate);
  return parsed;
}

bool DnsWhitelistedIp::isExpiredAt(const QDateTime& now) const {
  if (!expiresAt) return false;
  const QDateTime expiry = parseIsoTime(*expiresAt);
  return expiry.isValid() && now > expiry;
}

}  // namespace brelmx
