#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

#include "features/support/records/incident.h"
#include "features/support/records/status_enums.h"

namespace brelmx {

struct ComponentStatus {
  QString id;
  QString name;
  StatusLevel status = StatusLevel::operational;
  std::optional<QString> message;

  static ComponentStatus fromJson(const nlohmann::ordered_json& json);
};

struct RegionStatus {
  QString name;
  QString code;
  StatusLevel status = StatusLevel::operational;
  std::optional<QString> message;
  std::optional<qint64> serverCount;
  // A whole percentage; a fraction fails the read.
  std::optional<qint64> loadPercent;

  static RegionStatus fromJson(const nlohmann::ordered_json& json);
};

// One reading of the status page.
struct SystemStatus {
  StatusLevel overall = StatusLevel::operational;
  QList<ComponentStatus> components;
  QList<RegionStatus> regions;
  QList<Incident> incidents;
  // The moment of reading when the page does not say.
  QDateTime lastUpdatedAt;

  static SystemStatus fromJson(const nlohmann::ordered_json& json);
  // Operational with nothing listed, as of now: what a first failed reading shows.
  static SystemStatus placeholder();
};

}  // namespace brelmx
