#pragma once

#include <QString>
#include <optional>

namespace brelmx {

// The status page's levels, on the wire as their exact camel-case names.
enum class StatusLevel { operational, degraded, partialOutage, majorOutage, maintenance };
enum class IncidentStatus { investigating, identified, monitoring, resolved };
enum class IncidentImpact { none, minor, major, critical };

// Exact names only; anything else (or nothing) gives the enumeration's default.
StatusLevel statusLevelFromName(const std::optional<QString>& name);
IncidentStatus incidentStatusFromName(const std::optional<QString>& name);
IncidentImpact incidentImpactFromName(const std::optional<QString>& name);

QString nameOf(StatusLevel level);
QString nameOf(IncidentStatus status);
QString nameOf(IncidentImpact impact);

}  // namespace brelmx
