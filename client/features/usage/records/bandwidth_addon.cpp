/*
 * Builds an add-on from JSON, with defaults for absent keys, and counts the days it has left. The
 * caller passes in the time, so neither method reads a clock.
 */
#include "features/usage/records/bandwidth_addon.h"

#include "core/utils/json_reader.h"

namespace brelmx {

BandwidthAddon BandwidthAddon::fromJson(const nlohmann::ordered_json& json, const QDateTime& now) {
  const JsonReader r(json);
  BandwidthAddon a;
  a.id = r.integer({"id"}).value_or(0);
  a.userId = r.integer({"user_id"}).value_or(0);
  a.productId = r.integer({"product_id"}).value_or(0);
  a.productName = r.text({"product_name"}).value_or(QString());
  a.bytesAmount = r.integer({"bytes_amount"}).value_or(0);
  a.bytesUsed = r.integer({"bytes_used"}).value_or(0);
  a.bytesRemaining = r.integer({"bytes_remaining"}).value_or(0);
  a.gbAmount = r.number({"gb_amount"}).value_or(0);
  a.gbUsed = r.number({"gb_used"}).value_or(0);
  a.gbRemaining = r.number({"gb_remaining"}).value_or(0);
  // An unreadable expiry date becomes none, and `isExpired` then stays false.
  a.expiresAt = r.dateOrNone({"expires_at"});
  a.createdAt = r.strictDate({"created_at"}).value_or(now);
  a.isActive = r.flag({"is_active"}).value_or(true);
  return a;
}

// 47 hours ahead gives 1, while 23 hours ahead and 23 hours past both give 0, so a 0 does not tell
// whether the add-on has expired.
qint64 BandwidthAddon::daysUntilExpiry(const QDateTime& now) const {
  if (!expiresAt) return 0;
  // Integer division truncates toward zero on both sides of now.
  return now.msecsTo(*expiresAt) / (86400LL * 1000);
}

}  // namespace brelmx
