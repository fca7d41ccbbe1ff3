#pragma once

#include <QString>
#include <nlohmann/json.hpp>

#include "data/models/user.h"

namespace brelmx {

// What every sign-in path yields.
struct AuthResponse {
  QString accessToken;
  User user;

  bool operator==(const AuthResponse&) const = default;
  nlohmann::ordered_json toJson() const;
};

}  // namespace brelmx
