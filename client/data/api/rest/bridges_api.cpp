/*
 * Reads and changes the bridge settings and lists bridges, accepting answers with or without a
 * "data" wrapper. The list and settings calls throw JsonTypeError on an answer of the wrong shape,
 * while the recommendation is optional and turns failures into null. The client is held by
 * reference and must outlive running calls.
 */
#include "data/api/rest/bridges_api.h"

#include "core/utils/json_reader.h"
#include "data/api/rest/rest_api_client.h"

namespace brelmx {

namespace {

using Json = BridgesApi::Json;

// Returns its own argument, so the reference is valid only as long as the caller keeps the answer.
const Json& requireObject(const Json& answer) {
  if (!answer.is_object()) throw JsonTypeError("type error: the bridge answer is not a JSON object");
  return answer;
}

// The "data" object when it holds one, else the whole answer.
Json objectPayload(const Json& answer) {
  const Json& object = requireObject(answer);
  const auto it = object.find("data");
  // A null "data" counts as missing, but one of another wrong type throws below.
  if (it == object.end() || it->is_null()) return object;
  if (!it->is_object()) throw JsonTypeError("type error: \"data\" of the bridge answer is not a JSON object");
  return *it;
}

}  // namespace

QCoro::Task<Json> BridgesApi::getBridgeServers() {
  const Json answer = co_await m_client.get(QStringLiteral("/bridges"));
  const Json& object = requireObject(answer);
  // "data" wins when both keys hold a list; a null moves on to "bridges", and with neither the
  // result is an empty list.
  for (const char* key : {"data", "bridges"}) {
    const auto it = object.find(key);
    if (it == object.end() || it->is_null()) continue;
    if (!it->is_array()) throw JsonTypeError(std::string("type error: \"") + key + "\" of the bridge list is not a list");
    co_return *it;
  }
  co_return Json::array();
}

QCoro::Task<Json> BridgesApi::getRecommendedBridge() {
  try {
    const Json answer = co_await m_client.get(QStringLiteral("/bridges/recommended"));
    if (!answer.is_object()) co_return Json();
    if (answer.contains("data") && answer["data"].is_object()) co_return answer["data"];
    co_return answer;
  } catch (const std::exception&) {
    co_return Json();
  }
}

QCoro::Task<Json> BridgesApi::getBridgeSettings() {
  const Json answer = co_await m_client.get(QStringLiteral("/bridges/settings"));
  co_return objectPayload(answer);
}

QCoro::Task<Json> BridgesApi::updateBridgeSettings(std::optional<bool> enabled, std::optional<QString> selectedBridgeId,
                                                   std::optional<bool> autoSelect) {
  // Only the settings that were given enter the body, so an omitted one differs from one set to
  // false.
  Json body = Json::object();
  if (enabled) body["enabled"] = *enabled;
  if (selectedBridgeId) {
    bool numeric = false;
    const qint64 number = selectedBridgeId->toLongLong(&numeric);
    // An id that reads as a whole 64-bit number goes out as a JSON number, "12" as 12; others,
    // such as "eu-1" or a number too large for 64 bits, stay strings.
    if (numeric) {
      body["selected_bridge_id"] = number;
    } else {
      body["selected_bridge_id"] = selectedBridgeId->toStdString();
    }
  }
  if (autoSelect) body["auto_select"] = *autoSelect;
  const Json answer = co_await m_client.put(QStringLiteral("/bridges/settings"), std::move(body));
  co_return objectPayload(answer);
}

}  // namespace brelmx
