#include "data/models/hints_response.h"

#include "core/constants/mimicry_protocols.h"
#include "core/constants/vpn_protocols.h"
#include "core/utils/json_reader.h"
#include "core/utils/value_text.h"

namespace brelmx {

namespace {

using Json = nlohmann::ordered_json;

QMap<QString, double> successRates(const Json* value) {
  QMap<QString, double> rates;
  if (!value || !value->is_object()) return rates;
  for (const auto& [key, rate] : value->items()) {
    if (!rate.is_number()) continue;
    const QString protocol = canonicalWireProtocol(QString::fromStdString(key));
    const double r = rate.get<double>();
    const auto existing = rates.constFind(protocol);
    rates.insert(protocol, existing == rates.cend() ? r : std::min(*existing, r));
  }
  return rates;
}

}  // namespace

HintsResponse HintsResponse::fromJson(const Json& json, const QDateTime& parsedAt) {
  const JsonReader reader(json);
  HintsResponse hints;
  hints.recommendedVpn = reader.text({"recommended_vpn"}).value_or(QString());
  hints.recommendedMimicry = reader.text({"recommended_mimicry"}).value_or(QStringLiteral("teams"));
  hints.useBridge = reader.flag({"use_bridge"}).value_or(false);
  hints.bridgeServerId = reader.integer({"bridge_server_id"});
  hints.protocolSuccessRates = successRates(reader.find({"protocol_success_rates"}));
  hints.timeoutAdjustment = reader.number({"timeout_adjustment"}).value_or(1.0);
  hints.message = reader.text({"message"});
  const QDateTime updated = QDateTime::fromString(reader.text({"updated_at"}).value_or(QString()), Qt::ISODateWithMs);
  hints.updatedAt = updated.isValid() ? updated : parsedAt;
  hints.confidence = reader.number({"confidence"}).value_or(0.0);
  hints.source = reader.text({"source"}).value_or(QStringLiteral("static"));
  if (const Json* ranking = reader.find({"protocol_ranking"}); ranking && ranking->is_array()) {
    for (const Json& element : *ranking) {
      if (element.is_object()) hints.protocolRanking.append(RankedArm::fromJson(element));
    }
  }
  if (const Json* skip = reader.find({"skip_protocols"}); skip && skip->is_array()) {
    for (const Json& element : *skip) {
      if (element.is_string()) hints.skipProtocols.append(QString::fromStdString(element.get<std::string>()).toLower());
    }
  }
  return hints;
}

HintsResponse HintsResponse::defaultsForRegion(const std::optional<QString>& country, const QDateTime& now) {
  struct Row {
    const char* country;
    const char* vpn;
    const char* mimicry;
    QMap<QString, double> rates;
    double timeoutAdjustment;
  };
  static const Row rows[] = {
      {"IR", "brelmconnect", "shaparak", {{"brelmconnect", 0.85}, {"vless", 0.7}, {"wireguard", 0.4}}, 1.0},
      {"CN", "vless", "wechat", {{"vless", 0.75}, {"brelmconnect", 0.6}, {"wireguard", 0.3}}, 1.2},
      {"RU", "brelmconnect", "yandex", {{"brelmconnect", 0.8}, {"vless", 0.75}, {"wireguard", 0.5}}, 1.0},
      {"", "wireguard", "teams", {{"wireguard", 0.95}, {"vless", 0.9}, {"brelmconnect", 0.85}}, 1.0},
  };
  const QString code = country.value_or(QString()).toUpper();
  const Row* row = &rows[3];
  for (const Row& r : rows) {
    if (code == QLatin1String(r.country)) row = &r;
  }
  HintsResponse hints;
  hints.recommendedVpn = QString::fromLatin1(row->vpn);
  hints.recommendedMimicry = QString::fromLatin1(row->mimicry);
  hints.protocolSuccessRates = row->rates;
  hints.timeoutAdjustment = row->timeoutAdjustment;
  hints.updatedAt = now;
  hints.confidence = 0.3;
  return hints;
}

Json HintsResponse::toJson() const {
  Json json;
  json["recommended_vpn"] = utf8(recommendedVpn);
  json["recommended_mimicry"] = utf8(recommendedMimicry);
  json["use_bridge"] = useBridge;
  if (bridgeServerId) json["bridge_server_id"] = *bridgeServerId;
  Json rates = Json::object();
  for (auto it = protocolSuccessRates.cbegin(); it != protocolSuccessRates.cend(); ++it) rates[utf8(it.key())] = it.value();
  json["protocol_success_rates"] = rates;
  json["timeout_adjustment"] = timeoutAdjustment;
  if (message) json["message"] = utf8(*message);
  json["updated_at"] = utf8(updatedAt.toString(Qt::ISODateWithMs));
  json["confidence"] = confidence;
  json["source"] = utf8(source);
  return json;
}

std::optional<VPNProtocol> HintsResponse::recommendedVpnProtocol() const {
  const QString word = recommendedVpn.toLower();
  if (word == QLatin1String("ssh tunnel")) return VPNProtocol::ssh;
  for (VPNProtocol protocol : allVpnProtocols()) {
    if (protocol != VPNProtocol::auto_ && word == wireText(protocol)) return protocol;
  }
  return std::nullopt;
}

std::optional<MimicryProtocol> HintsResponse::recommendedMimicryProtocol() const {
  const auto profile = mimicryFromWireName(recommendedMimicry.toLower());
  if (profile == MimicryProtocol::none) return std::nullopt;
  return profile;
}

QString HintsResponse::toString() const {
  return QStringLiteral("HintsResponse(vpn: %1, mimicry: %2, bridge: %3, confidence: %4, source: %5)")
      .arg(recommendedVpn, recommendedMimicry, useBridge ? QStringLiteral("true") : QStringLiteral("false"))
      .arg(confidence)
      .arg(source);
}

}  // namespace brelmx
