/*
 * Plain record of one Pegasus check, filled by fromJson.
 */
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <nlohmann/json.hpp>

namespace brelmx {

// The verdict of the Pegasus check.
struct PegasusCheckResult {
  bool isPegasusDetected = false;
  qint64 riskScore = 0;
  QStringList indicators;
  QStringList suspiciousProcesses;
  QStringList suspiciousPackages;
  QString recommendation;
  // Invalid in a default-constructed record; fromJson puts the current time where no date was
  // given.
  QDateTime checkedAt;

  static PegasusCheckResult fromJson(const nlohmann::ordered_json& json);
};

}  // namespace brelmx
