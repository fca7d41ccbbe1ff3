/*
 * Holds one earning as read from the backend, with defaults that match those fromJson uses for
 * missing words.
 */
#pragma once

#include <QDateTime>
#include <nlohmann/json.hpp>
#include <optional>

#include "features/mesh/records/mesh_wire_words.h"

namespace brelmx {

// One token earning of one node.
struct TokenEarning {
  qint64 id = 0;
  qint64 nodeId = 0;
  std::optional<qint64> userId;
  std::optional<qint64> partnerId;
  EarningType earningType = EarningType::bandwidth;
  double amount = 0.0;
  EarningStatus status = EarningStatus::pending;
  // This and the fields below that are optional keep "not given" apart from zero; test them before
  // use.
  std::optional<double> bandwidthMb;
  std::optional<qint64> connectionTime;
  std::optional<QDateTime> paidAt;
  QDateTime createdAt;
  QDateTime updatedAt;

  static TokenEarning fromJson(const nlohmann::ordered_json& json);
};

}  // namespace brelmx
