#include "data/models/bridge_server.h"

#include "core/utils/json_reader.h"

namespace brelmx {

namespace {

std::optional<int> optionalInt(std::optional<qint64> value) {
  if (!value) return std::nullopt;
  return static_cast<int>(*value);
}

}  // namespace

BridgeServer BridgeServer::fromJson(const nlohmann::ordered_json& json) {
  const JsonReader r(json);
  BridgeServer b;
  b.id = r.anyAsText({"id"}).value_or(QStringLiteral("null"));
  b.name = r.text({"name", "host_name"}).value_or(QStringLiteral("Bridge Server"));
  b.location = r.text({"location", "city"});
  b.country = r.text({"country"}).value_or(QString());
  b.countryCode = r.anyAsText({"countryCode", "country_code", "country"}).value_or(QString());
  b.ipAddress = r.text({"ipAddress", "ip_address", "public_ip"}).value_or(QString());
  b.port = optionalInt(r.integer({"port"}));
  if (auto protocols = r.textList({"protocols"})) b.protocols = *protocols;
  b.online = r.flag({"online", "is_active"}).value_or(true);
  b.load = r.number({"load", "current_load"});
  b.latencyMs = optionalInt(r.integer({"latencyMs", "latency_ms"}));
  b.priority = optionalInt(r.integer({"priority"}));
  b.maxSessions = optionalInt(r.integer({"maxSessions", "max_sessions", "max_connections"}));
  b.certSpkiSha256 = r.text({"cert_spki_sha256", "certSpkiSha256"});
  return b;
}

nlohmann::ordered_json BridgeServer::toJson() const {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const QString& p : protocols) list.push_back(p.toStdString());
  return {
      {"id", id.toStdString()},
      {"name", name.toStdString()},
      {"location", toJsonOrNull(location)},
      {"country", country.toStdString()},
      {"countryCode", countryCode.toStdString()},
      {"ipAddress", ipAddress.toStdString()},
      {"port", toJsonOrNull(port)},
      {"protocols", list},
      {"online", online},
      {"load", toJsonOrNull(load)},
      {"latencyMs", toJsonOrNull(latencyMs)},
      {"priority", toJsonOrNull(priority)},
      {"maxSessions", toJsonOrNull(maxSessions)},
      {"certSpkiSha256", toJsonOrNull(certSpkiSha256)},
  };
}

}  // namespace brelmx
