/*
 * Builds one forwarding rule from JSON, filling gaps with defaults, so only a value of the wrong
 * type stops it.
 */
#include "features/static_ip/records/port_forward_rule.h"

#include "core/utils/json_reader.h"

namespace brelmx {

PortForwardRule PortForwardRule::fromJson(const nlohmann::ordered_json& json) {
  const JsonReader r(json);
  PortForwardRule rule;
  rule.id = r.lenientInteger({"id"}).value_or(0);
  rule.externalPort = JsonReader::saturatedInt(r.integer({"externalPort"}).value_or(0));
  rule.internalPort = JsonReader::saturatedInt(r.integer({"internalPort"}).value_or(0));
  // A missing protocol or status takes its default as text and so passes through the same mapping
  // as a sent one.
  rule.protocol = portForwardProtocolFromString(r.text({"protocol"}).value_or(QStringLiteral("TCP")));
  rule.status = portForwardStatusFromString(r.text({"status"}).value_or(QStringLiteral("PENDING")));
  // Stays without a value when missing, which keeps it apart from an empty text.
  rule.description = r.text({"description"});
  rule.enabled = r.flag({"enabled"}).value_or(false);
  // Checked for their types, not kept.
  r.flag({"isFromAddon"});
  r.strictDate({"createdAt"});
  r.strictDate({"configuredAt"});
  r.text({"lastError"});
  return rule;
}

}  // namespace brelmx
