#pragma once

#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

namespace brelmx {

// The fields of one profile edit. A field left unset is not sent; a field set to "" is sent as
// "" and clears what the account held.
struct ProfileUpdate {
  std::optional<QString> firstName;
  std::optional<QString> lastName;
  std::optional<QString> phone;
  std::optional<QString> country;
  std::optional<QString> displayName;
  std::optional<QString> address;
  std::optional<QString> city;
  std::optional<QString> state;
  std::optional<QString> postalCode;
  std::optional<QString> locale;
  std::optional<QString> telegramUsername;

  // The body of PUT "/users/me", keys in the backend's order.
  nlohmann::ordered_json toJson() const;
};

}  // namespace brelmx
