#include "data/models/ranked_arm.h"

#include "core/utils/json_reader.h"

namespace brelmx {

RankedArm RankedArm::fromJson(const nlohmann::ordered_json& json) {
  const JsonReader reader(json);
  RankedArm arm;
  arm.protocol = reader.text({"protocol"}).value_or(QString()).toLower();
  arm.mimicry = reader.text({"mimicry"}).value_or(QString()).toLower();
  arm.transport = reader.text({"transport"}).value_or(QString()).toLower();
  arm.cdn = reader.text({"cdn"}).value_or(QString()).toLower();
  arm.useBridge = reader.flag({"use_bridge"}).value_or(false);
  arm.successRate = reader.number({"success_rate"}).value_or(0.0);
  arm.confidence = reader.number({"confidence"}).value_or(0.0);
  arm.alpha = reader.number({"alpha"}).value_or(0.0);
  arm.beta = reader.number({"beta"}).value_or(0.0);
  return arm;
}

nlohmann::ordered_json RankedArm::toJson() const {
  nlohmann::ordered_json json;
  json["protocol"] = protocol.toStdString();
  if (!mimicry.isEmpty()) json["mimicry"] = mimicry.toStdString();
  if (!transport.isEmpty()) json["transport"] = transport.toStdString();
  if (!cdn.isEmpty()) json["cdn"] = cdn.toStdString();
  json["use_bridge"] = useBridge;
  json["success_rate"] = successRate;
  json["confidence"] = confidence;
  if (alpha > 0) json["alpha"] = alpha;
  if (beta > 0) json["beta"] = beta;
  return json;
}

QString RankedArm::toString() const {
  return QStringLiteral("RankedArm(%1/%2/%3/%4%5, sr=%6, α=%7, β=%8)")
      .arg(protocol, mimicry, transport, cdn.isEmpty() ? QStringLiteral("direct") : cdn,
           useBridge ? QStringLiteral("+bridge") : QString())
      .arg(successRate)
      .arg(alpha)
      .arg(beta);
}

}  // namespace brelmx
