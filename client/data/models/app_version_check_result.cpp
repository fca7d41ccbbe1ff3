#include "data/models/app_version_check_result.h"

#include <stdexcept>
#include <string>

namespace brelmx {

namespace {

using Json = nlohmann::ordered_json;

const Json* presentMember(const Json& json, const char* key) {
  auto it = json.find(key);
  return it == json.end() || it->is_null() ? nullptr : &*it;
}

bool readBool(const Json& json, const char* key) {
  const Json* value = presentMember(json, key);
  if (!value) return false;
  if (!value->is_boolean()) throw std::invalid_argument(std::string("\"") + key + "\" is not a boolean");
  return value->get<bool>();
}

std::optional<QString> readText(const Json& json, const char* key) {
  const Json* value = presentMember(json, key);
  if (!value) return std::nullopt;
  if (!value->is_string()) throw std::invalid_argument(std::string("\"") + key + "\" is not text");
  return QString::fromStdString(value->get<std::string>());
}

}  // namespace

AppVersionCheckResult AppVersionCheckResult::fromJson(const Json& json) {
  if (!json.is_object()) throw std::invalid_argument("app-version answer is not an object");
  AppVersionCheckResult result;
  result.updateRequired = readBool(json, "update_required");
  result.updateRecommended = readBool(json, "update_recommended");
  result.latestVersion = readText(json, "latest_version").value_or(QStringLiteral("0.0.0"));
  result.updateUrl = readText(json, "update_url");
  result.message = readText(json, "message");
  result.releaseNotes = readText(json, "release_notes");
  readText(json, "minimum_version");  // checked, not kept
  return result;
}

}  // namespace brelmx
