#pragma once

#include <QDateTime>
#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

namespace brelmx {

// A client address allowed to use the Smart DNS servers without a VPN.
struct DnsWhitelistedIp {
  // Read leniently: never fails the record.
  std::optional<qint64> id;
  qint64 userId = 0;
  QString ipAddress;
  // The user's name for the device.
  std::optional<QString> label;
  std::optional<QString> deviceType;
  bool active = true;
  std::optional<QString> lastUsed;
  std::optional<QString> createdAt;
  // ISO 8601.
  std::optional<QString> expiresAt;

  // Throws JsonTypeError, naming the field, for a present value of the wrong type.
  static DnsWhitelistedIp fromJson(const nlohmann::ordered_json& json);

  // Strictly after its expiry at `now`; never for no expiry or one that does not parse.
  bool isExpiredAt(const QDateTime& now) const;
  bool isExpired() const { return isExpiredAt(QDateTime::currentDateTimeUtc()); }
  // The expiry as a point in time: a zone designator makes it UTC (or that offset), none local
  // time. Invalid when there is none or it does not parse.
  static QDateTime parseIsoTime(const QString& text);
};

}  // namespace brelmx
