/*
 * Turns one scanned device's JSON into a record. The ids, the IP address and both dates are
 * required and throw when missing, while the descriptive texts stay absent. Open ports go through
 * parseOpenPorts, which is strict with a JSON list and lenient with a text.
 */
#include "features/mesh/records/discovered_device.h"

#include "core/utils/json_reader.h"

namespace brelmx::mesh {

DiscoveredDevice DiscoveredDevice::fromJson(const nlohmann::ordered_json& json) {
  const JsonReader r(json);
  DiscoveredDevice device;
  device.id = JsonReader::required(r.integer({"id"}), "id");
  device.scanId = JsonReader::required(r.integer({"scan_id"}), "scan_id");
  device.ipAddress = JsonReader::required(r.text({"ip_address"}), "ip_address");
  device.macAddress = r.text({"mac_address"});
  device.hostname = r.text({"hostname"});
  device.vendor = r.text({"vendor"});
  device.deviceType = r.text({"device_type"});
  device.openPorts = parseOpenPorts(r.find({"open_ports"}));
  device.lastSeenAt = JsonReader::required(r.strictDate({"last_seen_at"}), "last_seen_at");
  device.createdAt = JsonReader::required(r.strictDate({"created_at"}), "created_at");
  return device;
}

std::optional<std::vector<qint64>> DiscoveredDevice::parseOpenPorts(const nlohmann::ordered_json* value) {
  // The caller passes the result of find() straight in, so a null pointer has to be handled here.
  if (!value) return std::nullopt;
  if (value->is_array()) {
    std::vector<qint64> ports;
    for (const auto& port : *value) {
      const std::optional<qint64> number = JsonReader::signedInteger(port);
      if (!number) throw JsonTypeError("type error: \"open_ports\" holds a port that is no whole number within the 64-bit range");
      ports.push_back(*number);
    }
    return ports;
  }
  if (!value->is_string()) return std::nullopt;
  QString text = QString::fromStdString(value->get<std::string>());
  // An empty text and "[]" give nothing, whereas an empty JSON list gives a present but empty
  // vector.
  if (text.isEmpty() || text == QLatin1String("[]")) return std::nullopt;
  text.remove(QLatin1Char('[')).remove(QLatin1Char(']'));
  std::vector<qint64> ports;
  for (const QString& piece : text.split(QLatin1Char(','))) {
    // "[22, x, -1, 80]" is split at the commas after the brackets go; x converts to 0 and -1 is
    // not positive, so 22 and 80 remain.
    const qint64 port = piece.trimmed().toLongLong();  // 0 when it is not a number
    if (port > 0) ports.push_back(port);
  }
  return ports;
}

}  // namespace brelmx::mesh
