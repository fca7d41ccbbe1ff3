#include "data/models/auth_response.h"

namespace brelmx {

nlohmann::ordered_json AuthResponse::toJson() const {
  nlohmann::ordered_json json = nlohmann::ordered_json::object();
  json["accessToken"] = accessToken.toStdString();
  json["user"] = user.toJson();
  return json;
}

}  // namespace brelmx
