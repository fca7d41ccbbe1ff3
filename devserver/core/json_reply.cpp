/*
 * Builds JSON responses and reads JSON input from request bodies and files. A handler runs its
 * request through parseJsonObject and then the field readers on the result. What they reject
 * leaves as an HttpError, which Router::dispatch turns into a response through errorResponse.
 */
#include "core/json_reply.h"

#include <ctime>
#include <fstream>
#include <iterator>

namespace brelmvpn::devserver {

namespace http = boost::beast::http;

Response jsonResponse(unsigned status, const Json& body) {
  Response res{static_cast<http::status>(status), 11};
  res.set(http::field::content_type, "application/json");
  res.body() = body.dump();
  // Sets Content-Length from the body, so it must come after the body is filled.
  res.prepare_payload();
  return res;
}

Json readJsonObjectFile(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) throw std::runtime_error("cannot read " + file.string());
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // With exceptions off, a syntax error yields a discarded value, which is_object() rejects just
  // as it does an array.
  Json object = Json::parse(text, nullptr, false);
  if (!object.is_object()) throw std::runtime_error("no JSON object in " + file.string());
  return object;
}

Response errorResponse(unsigned status, const std::string& detail, const std::string& code) {
  return jsonResponse(status, Json{{"detail", detail}, {"code", code}});
}

Response emptyResponse(unsigned status) {
  Response res{static_cast<http::status>(status), 11};
  res.prepare_payload();
  return res;
}

Json parseJsonObject(const Request& request) {
  // No body counts as {}, so a missing field is then reported by requireText as 422.
  if (request.body().empty()) return Json::object();
  Json body = Json::parse(request.body(), nullptr, false);
  // Tested first because a discarded value is not an object either and would get the other
  // message.
  if (body.is_discarded()) throw HttpError(400, "Request body is not valid JSON", "invalid_json");
  if (!body.is_object()) throw HttpError(400, "Request body must be a JSON object", "invalid_json");
  return body;
}

std::string requireText(const Json& body, const char* field) {
  const auto it = body.find(field);
  // The type test must precede get_ref, which throws on a non-string. Text of blanks alone passes.
  if (it == body.end() || !it->is_string() || it->get_ref<const std::string&>().empty()) {
    throw validationError(std::string("field '") + field + "' is required and must be text");
  }
  return it->get<std::string>();
}

std::string optionalText(const Json& body, const char* field) {
  const auto it = body.find(field);
  // Missing and null both read as empty text, so callers cannot tell them from "".
  if (it == body.end() || it->is_null()) return {};
  if (!it->is_string()) throw validationError(std::string("field '") + field + "' must be text");
  return it->get<std::string>();
}

std::string isoTime(std::chrono::system_clock::time_point t) {
  const std::time_t secs = std::chrono::system_clock::to_time_t(t);
  std::tm tm{};
  gmtime_r(&secs, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &tm);
  return buf;
}

// For example, 86400 gives 1970-01-02T00:00:00Z.
std::string isoTime(std::int64_t unixSeconds) {
  return isoTime(std::chrono::system_clock::time_point(std::chrono::seconds(unixSeconds)));
}

}  // namespace brelmvpn::devserver
