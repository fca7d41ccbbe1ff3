/*
 * Translates the status page's enumerations to and from their wire names through one table each.
 * Both directions share the table and use the enumerator's numeric value as the index, so
 * reordering an enumeration means reordering its table too.
 */
#include "features/support/records/status_enums.h"

#include <array>

namespace brelmx {

namespace {

constexpr std::array<const char*, 5> kLevels{"operational", "degraded", "partialOutage", "majorOutage", "maintenance"};
constexpr std::array<const char*, 4> kIncidentStatuses{"investigating", "identified", "monitoring", "resolved"};
constexpr std::array<const char*, 4> kImpacts{"none", "minor", "major", "critical"};

// The enumerations are declared in the order of their name tables.
template <typename Enum, std::size_t N>
Enum fromName(const std::array<const char*, N>& names, const std::optional<QString>& name, Enum fallback) {
  // No name and an unknown name end in the same fallback, so a caller cannot tell them apart.
  if (!name) return fallback;
  for (std::size_t i = 0; i < N; ++i) {
    // The position is the value: "monitoring" matches at i = 2 and becomes the third enumerator,
    // IncidentStatus::monitoring.
    if (*name == QLatin1String(names[i])) return static_cast<Enum>(i);
  }
  return fallback;
}

template <typename Enum, std::size_t N>
QString nameIn(const std::array<const char*, N>& names, Enum value) {
  // The value must be a declared enumerator, as it is used directly as the index.
  return QString::fromLatin1(names[static_cast<std::size_t>(value)]);
}

}  // namespace

StatusLevel statusLevelFromName(const std::optional<QString>& name) {
  return fromName(kLevels, name, StatusLevel::operational);
}
IncidentStatus incidentStatusFromName(const std::optional<QString>& name) {
  return fromName(kIncidentStatuses, name, IncidentStatus::investigating);
}
IncidentImpact incidentImpactFromName(const std::optional<QString>& name) {
  return fromName(kImpacts, name, IncidentImpact::minor);
}

QString nameOf(StatusLevel level) { return nameIn(kLevels, level); }
QString nameOf(IncidentStatus status) { return nameIn(kIncidentStatuses, status); }
QString nameOf(IncidentImpact impact) { return nameIn(kImpacts, impact); }

}  // namespace brelmx
