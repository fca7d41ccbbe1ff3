#pragma once

#include <QDateTime>
#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

#include "data/models/user_subscription.h"

namespace brelmx {

class Clock;

// The signed-in account, as the backend sends it under "user" or as GET "/users/me".
struct User {
  QString id;
  std::optional<QString> uuid;
  QString email;
  std::optional<QString> username;
  std::optional<QString> displayName;
  std::optional<QString> firstName;
  std::optional<QString> lastName;
  std::optional<QString> phone;
  std::optional<QString> address;
  std::optional<QString> city;
  std::optional<QString> state;
  std::optional<QString> country;
  std::optional<QString> postalCode;
  std::optional<QString> locale;
  std::optional<QString> language;
  std::optional<QDateTime> birthDate;
  std::optional<QString> telegramUsername;
  std::optional<QString> role;
  bool active = true;
  bool emailVerified = false;
  std::optional<UserSubscription> subscription;
  std::optional<QDateTime> createdAt;
  std::optional<QDateTime> updatedAt;
  std::optional<QDateTime> lastLoginAt;

  bool operator==(const User&) const = default;

  // Accepts every form the backend sends; throws std::invalid_argument naming the key for
  // a member of the wrong type or a missing e-mail address.
  static User fromJson(const nlohmann::ordered_json& json, const Clock& clock);
  nlohmann::ordered_json toJson() const;
};

}  // namespace brelmx
