#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <nlohmann/json.hpp>
#include <optional>

#include "features/support/records/status_enums.h"

namespace brelmx {

struct IncidentUpdate {
  QString id;
  QString message;
  IncidentStatus status = IncidentStatus::investigating;
  QDateTime createdAt;

  static IncidentUpdate fromJson(const nlohmann::ordered_json& json);
};

// An incident of the status page; its id is its identity.
struct Incident {
  QString id;
  QString title;
  std::optional<QString> description;
  IncidentStatus status = IncidentStatus::investigating;
  IncidentImpact impact = IncidentImpact::minor;
  QStringList affectedRegions;
  QStringList affectedComponents;
  // The first is the latest.
  QList<IncidentUpdate> updates;
  QDateTime createdAt;
  QDateTime updatedAt;
  std::optional<QDateTime> resolvedAt;

  // A missing required key or a date that does not parse fails like a wrong type.
  static Incident fromJson(const nlohmann::ordered_json& json);
};

}  // namespace brelmx
