/*
 * Reads one threat feed entry from JSON.
 */
#include "features/security/records/threat_item.h"

#include "core/utils/json_reader.h"

namespace brelmx {

ThreatItem ThreatItem::fromJson(const nlohmann::ordered_json& json) {
  const JsonReader r(json);
  ThreatItem t;
  t.id = r.text({"id"}).value_or(QString());
  // Type, severity and source fall back to the struct's own initial values, so those defaults are
  // written down in one place, the header.
  t.type = r.text({"type"}).value_or(t.type);
  t.value = r.text({"value"}).value_or(QString());
  t.severity = r.text({"severity"}).value_or(t.severity);
  t.source = r.text({"source"}).value_or(t.source);
  t.tags = r.textList({"tags"}).value_or(QStringList());
  t.createdAt = r.strictDate({"created_at"}).value_or(QDateTime::currentDateTime());
  return t;
}

}  // namespace brelmx
