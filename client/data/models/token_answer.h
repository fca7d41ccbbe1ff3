#pragma once

#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

namespace brelmx {

// The tokens and the account of a sign-in or refresh answer: the envelope is "data" when
// that is an object, the tokens stand in its "tokens" object or beside it.
struct TokenAnswer {
  QString accessToken;
  std::optional<QString> refreshToken;
  nlohmann::ordered_json user;

  // Throws std::invalid_argument naming the member when the access token is not text or
  // the account is not an object.
  static TokenAnswer read(const nlohmann::ordered_json& answer);
  // The first present `key` of the token group, the envelope and the top level, when it is text.
  static std::optional<QString> tokenText(const nlohmann::ordered_json& answer, const char* key);
};

}  // namespace brelmx
