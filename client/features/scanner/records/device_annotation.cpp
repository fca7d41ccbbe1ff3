#include "features/scanner/records/device_annotation.h"

#include "core/utils/json_reader.h"

namespace brelmx {

DeviceAnnotation DeviceAnnotation::fromJson(const nlohmann::ordered_json& json) {
  const JsonReader r(json);
  DeviceAnnotation a;
  const auto identifier = r.text({"identifier", "macAddress"});
  if (!identifier) throw JsonTypeError("identifier is missing");
  a.identifier = *identifier;
  a.isIpBased = r.flag({"isIpBased"}).value_or(false);
  a.customName = r.text({"customName"});
  a.notes = r.text({"notes"});
  a.tags = r.textList({"tags"}).value_or(QStringList());
  const auto updated = r.strictDate({"updatedAt"});
  if (!updated) throw JsonTypeError("updatedAt is missing");
  a.updatedAt = *updated;
  return a;
}

nlohmann::ordered_json DeviceAnnotation::toJson() const {
  nlohmann::ordered_json j;
  j["macAddress"] = identifier.toStdString();
  j["identifier"] = identifier.toStdString();
  j["isIpBased"] = isIpBased;
  j["customName"] = toJsonOrNull(customName);
  j["notes"] = toJsonOrNull(notes);
  j["tags"] = nlohmann::ordered_json::array();
  for (const QString& tag : tags) j["tags"].push_back(tag.toStdString());
  j["updatedAt"] = isoDateText(updatedAt).toStdString();
  return j;
}

}  // namespace brelmx
