/*
 * Reads and writes one port under the same four keys, filling gaps in the input with defaults.
 */
#include "features/scanner/records/port_info.h"

#include "core/utils/json_reader.h"

namespace brelmx {

PortInfo PortInfo::fromJson(const nlohmann::ordered_json& json) {
  const JsonReader r(json);
  PortInfo p;
  // A record of just {"port": 443} becomes port 443, "tcp", "open", with no service.
  p.port = r.integer({"port"}).value_or(0);
  p.protocol = r.text({"protocol"}).value_or(QStringLiteral("tcp"));
  p.service = r.text({"service"});
  p.state = r.text({"state"}).value_or(QStringLiteral("open"));
  return p;
}

nlohmann::ordered_json PortInfo::toJson() const {
  nlohmann::ordered_json j;
  j["port"] = port;
  j["protocol"] = protocol.toStdString();
  j["service"] = toJsonOrNull(service);
  j["state"] = state.toStdString();
  return j;
}

}  // namespace brelmx
