/*
 * Plain record of scan counters, filled by fromJson.
 */
#pragma once

#include <QDateTime>
#include <QString>
#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

namespace brelmx {

// Scam-detection statistics of the user's account.
struct ScamStats {
  qint64 totalScanned = 0;
  qint64 scamsDetected = 0;
  qint64 urlsChecked = 0;
  qint64 qrCodesScanned = 0;
  // A list of pairs keeps its insertion order, where a std::map would sort by category.
  std::vector<std::pair<QString, qint64>> byCategory;
  QDateTime lastUpdated;

  static ScamStats fromJson(const nlohmann::ordered_json& json);
};

}  // namespace brelmx
