#pragma once

#include <QtGlobal>
#include <nlohmann/json.hpp>

namespace brelmx {

// The figures of the whole mesh; all zero when they could not be loaded.
struct NodeStatistics {
  qint64 totalNodes = 0;
  qint64 onlineNodes = 0;
  // The served gigabytes over 1024.
  double totalBandwidthTb = 0.0;

  static NodeStatistics fromJson(const nlohmann::ordered_json& json);
};

}  // namespace brelmx
