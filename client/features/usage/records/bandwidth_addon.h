#pragma once

#include <QDateTime>
#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

namespace brelmx {

// A bandwidth add-on that extends the data allowance.
struct BandwidthAddon {
  qint64 id = 0;
  qint64 userId = 0;
  qint64 productId = 0;
  QString productName;
  qint64 bytesAmount = 0;
  qint64 bytesUsed = 0;
  qint64 bytesRemaining = 0;
  double gbAmount = 0;
  double gbUsed = 0;
  double gbRemaining = 0;
  std::optional<QDateTime> expiresAt;
  QDateTime createdAt;
  bool isActive = true;

  // `created_at` must be a date when present; absent it is `now`.
  static BandwidthAddon fromJson(const nlohmann::ordered_json& json, const QDateTime& now);

  // Whole days to the expiry, truncated toward zero; 0 without one.
  qint64 daysUntilExpiry(const QDateTime& now) const;
  bool isExpired(const QDateTime& now) const { return expiresAt && *expiresAt < now; }
  bool operator==(const BandwidthAddon&) const = default;
};

}  // namespace brelmx
