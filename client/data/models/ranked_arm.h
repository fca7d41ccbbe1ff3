#pragma once

#include <QString>
#include <nlohmann/json.hpp>

namespace brelmx {

// One way of connecting as the backend's Smart Connect ranking lists it; texts are lower-cased
// on reading, an empty `cdn` is a direct connection.
struct RankedArm {
  QString protocol;
  QString mimicry;
  QString transport;
  QString cdn;
  bool useBridge = false;
  double successRate = 0.0;
  double confidence = 0.0;
  double alpha = 0.0;
  double beta = 0.0;

  // Throws JsonTypeError for a member of the wrong type.
  static RankedArm fromJson(const nlohmann::ordered_json& json);
  nlohmann::ordered_json toJson() const;
  // "RankedArm(vless/teams/ws/direct+bridge, sr=0.9, α=3, β=1)"
  QString toString() const;
};

}  // namespace brelmx
