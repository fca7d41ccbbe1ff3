/*
 * Builds the JSON bodies for three POST calls and awaits the client's answers. batchAnalyze() and
 * checkStalkerware() hand on the objects of one list in the answer, while checkPegasus() hands on
 * the answer as a whole object. Arguments are taken by value because these are coroutines, and a
 * reference could dangle while a request is waiting.
 */
#include "features/security/app_security_api.h"

#include "core/utils/json_reader.h"

namespace brelmx {

namespace {

// Starts from an explicit array, so an empty list goes out as [] and not as null.
nlohmann::ordered_json textArray(const QStringList& texts) {
  nlohmann::ordered_json array = nlohmann::ordered_json::array();
  for (const QString& text : texts) array.push_back(text.toStdString());
  return array;
}

// The objects of a list member of an object answer; empty when absent or null.
nlohmann::ordered_json objectsUnder(const nlohmann::ordered_json& answer, const char* key) {
  const JsonReader reader(JsonReader::wholeObject(answer));
  const nlohmann::ordered_json* list = reader.objectList({key});
  return list ? *list : nlohmann::ordered_json::array();
}

}  // namespace

QCoro::Task<AppSecurityApi::Json> AppSecurityApi::batchAnalyze(Json apps) {
  Json body = Json::object();
  body["apps"] = std::move(apps);
  const Json answer = co_await m_client.post(QStringLiteral("/app/batch-analyze"), std::move(body));
  co_return objectsUnder(answer, "results");
}

// The packages and processes are converted to JSON arrays of text, while deviceInfo is moved into
// the body as it came.
QCoro::Task<AppSecurityApi::Json> AppSecurityApi::checkPegasus(Json deviceInfo, QStringList installedPackages,
                                                              QStringList runningProcesses) {
  Json body = Json::object();
  body["installed_packages"] = textArray(installedPackages);
  body["running_processes"] = textArray(runningProcesses);
  body["device_info"] = std::move(deviceInfo);
  const Json answer = co_await m_client.post(QStringLiteral("/app/pegasus-check"), std::move(body));
  co_return JsonReader::wholeObject(answer);
}

QCoro::Task<AppSecurityApi::Json> AppSecurityApi::checkStalkerware(QStringList installedPackages) {
  Json body = Json::object();
  body["installed_packages"] = textArray(installedPackages);
  const Json answer = co_await m_client.post(QStringLiteral("/app/stalkerware-check"), std::move(body));
  co_return objectsUnder(answer, "detected");
}

}  // namespace brelmx
