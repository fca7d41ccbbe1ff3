/*
 * Reads incidents and their updates from the status page's JSON, treating identity, text and
 * creation date as required and the rest as optional. The helpers throw, and nothing here catches,
 * so one unreadable update fails the whole incident.
 */
#include "features/support/records/incident.h"

#include "features/support/records/required_fields.h"

namespace brelmx {

IncidentUpdate IncidentUpdate::fromJson(const nlohmann::ordered_json& json) {
  const JsonReader r(json);
  IncidentUpdate update;
  update.id = requiredText(r, "id");
  update.message = requiredText(r, "message");
  // Lenient, unlike the fields around it: a missing or unknown word becomes investigating.
  update.status = incidentStatusFromName(r.text({"status"}));
  update.createdAt = requiredDate(r, "created_at");
  return update;
}

Incident Incident::fromJson(const nlohmann::ordered_json& json) {
  const JsonReader r(json);
  Incident incident;
  incident.id = requiredText(r, "id");
  incident.title = requiredText(r, "title");
  incident.description = r.text({"description"});
  incident.status = incidentStatusFromName(r.text({"status"}));
  incident.impact = incidentImpactFromName(r.text({"impact"}));
  incident.affectedRegions = r.textList({"affected_regions"}).value_or(QStringList());
  incident.affectedComponents = r.textList({"affected_components"}).value_or(QStringList());
  if (const auto* updates = r.objectList({"updates"})) {
    // Appended in the order received, without sorting; the rule that the first is the latest rests
    // on the sender.
    for (const auto& update : *updates) incident.updates.append(IncidentUpdate::fromJson(update));
  }
  incident.createdAt = requiredDate(r, "created_at");
  incident.updatedAt = requiredDate(r, "updated_at");
  // Absent leaves the incident without a resolution date.
  incident.resolvedAt = r.strictDate({"resolved_at"});
  return incident;
}

}  // namespace brelmx
