/*
 * Reads one history entry from JSON, with a default for each absent field except the server name,
 * which stays empty.
 */
#include "features/usage/records/consumption_log_entry.h"

#include "core/utils/json_reader.h"

namespace brelmx {

ConsumptionLogEntry ConsumptionLogEntry::fromJson(const nlohmann::ordered_json& json, const QDateTime& now) {
  const JsonReader r(json);
  ConsumptionLogEntry e;
  // The kind may come under either key; an entry with neither counts as VPN time.
  e.type = r.text({"type", "consumption_type"}).value_or(QStringLiteral("vpn_time"));
  e.creditsConsumed = r.number({"credits_consumed"}).value_or(0);
  e.serverName = r.text({"server_name"});
  e.createdAt = r.dateOrNone({"created_at"}).value_or(now);
  // Checked for their types, not kept.
  r.integer({"id"});
  r.integer({"duration_seconds"});
  r.number({"balance_before"});
  r.number({"balance_after"});
  return e;
}

}  // namespace brelmx
