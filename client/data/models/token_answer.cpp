#include "data/models/token_answer.h"

#include <stdexcept>

#include "core/utils/json_reader.h"

namespace brelmx {

namespace {

using Json = nlohmann::ordered_json;

const Json* member(const Json* object, const char* key) {
  if (!object || !object->is_object()) return nullptr;
  auto it = object->find(key);
  return it == object->end() ? nullptr : &*it;
}

// The first of the token group, the envelope and the top level that has `key`.
const Json* firstPresent(const Json* tokens, const Json& envelope, const Json& top, const char* key) {
  for (const Json* place : {tokens, &envelope, &top}) {
    if (const Json* value = member(place, key)) return value;
  }
  return nullptr;
}

const Json* firstPresent(const Json& answer, const char* key) {
  const Json& envelope = JsonReader::envelopeOf(answer);
  return firstPresent(member(&envelope, "tokens"), envelope, answer, key);
}

}  // namespace

std::optional<QString> TokenAnswer::tokenText(const Json& answer, const char* key) {
  const Json* value = firstPresent(answer, key);
  if (!value || !value->is_string()) return std::nullopt;
  return QString::fromStdString(value->get<std::string>());
}

TokenAnswer TokenAnswer::read(const Json& answer) {
  const Json& envelope = JsonReader::envelopeOf(answer);
  TokenAnswer result;
  const Json* access = firstPresent(answer, "access_token");
  if (!access || !access->is_string()) throw std::invalid_argument("token answer: \"access_token\" is not text");
  result.accessToken = QString::fromStdString(access->get<std::string>());
  result.refreshToken = tokenText(answer, "refresh_token");
  const Json* user = member(&envelope, "user");
  if (!user) user = member(&answer, "user");
  if (!user || !user->is_object()) throw std::invalid_argument("token answer: \"user\" is not an object");
  result.user = *user;
  return result;
}

}  // namespace brelmx
