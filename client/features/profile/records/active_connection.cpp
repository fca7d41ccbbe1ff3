#include "features/profile/records/active_connection.h"

#include <QRegularExpression>

#include "core/utils/clock.h"
#include "core/utils/json_reader.h"
#include "features/profile/records/server_location_names.h"

namespace brelmx {

ActiveConnection ActiveConnection::fromJson(const nlohmann::ordered_json& json, const Clock& clock) {
  const JsonReader r(json);
  ActiveConnection c;
  c.serverName = r.text({"server_name"}).value_or(QStringLiteral("Unknown Server"));
  c.serverId = r.anyAsText({"server_id", "serverId"}).value_or(serverIdFromName(c.serverName));
  c.serverCity = r.text({"server_city", "server_location", "server_region", "serverCity"}).value_or(c.serverName);
  c.serverCountry = r.text({"server_country"}).value_or(QString());
  c.protocol = r.text({"protocol"}).value_or(QStringLiteral("unknown"));
  c.connectedAt = r.dateOrNone({"connected_at"}).value_or(clock.now());
  // Read only to hold the record to its types.
  for (const char* key : {"client_ip", "assigned_ip", "device", "platform", "duration", "status"}) r.text({key});
  r.integer({"bytes_in", "bytes_received"});
  r.integer({"bytes_out", "bytes_sent"});
  r.text({"last_activity"});
  return c;
}

QString ActiveConnection::serverIdFromName(const QString& serverName) {
  if (serverName.isEmpty()) return {};
  const QStringList pieces = serverName.split(QLatin1Char('-'));
  return pieces.size() >= 2 ? pieces.last() : serverName;
}

QString ActiveConnection::displayName() const {
  const QString city = ServerLocationNames::cityOf(location(), serverCountry);
  if (!city.isEmpty() && !serverId.isEmpty()) return city + QStringLiteral(" #") + serverId;
  if (!city.isEmpty()) return city;
  if (!serverId.isEmpty()) return QStringLiteral("#") + serverId;
  return serverName;
}

QString ActiveConnection::countryCode() const {
  static const QRegularExpression kTwoLetters(QStringLiteral("^[A-Za-z]{2}$"));
  const QString trimmed = serverCountry.trimmed();
  if (kTwoLetters.match(trimmed).hasMatch()) return trimmed.toUpper();
  return ServerLocationNames::countryCodeOfCity(ServerLocationNames::cityOf(location(), serverCountry));
}

}  // namespace brelmx
