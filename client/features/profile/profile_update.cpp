#include "features/profile/profile_update.h"

namespace brelmx {

nlohmann::ordered_json ProfileUpdate::toJson() const {
  nlohmann::ordered_json body = nlohmann::ordered_json::object();
  const std::pair<const char*, const std::optional<QString>*> fields[] = {
      {"first_name", &firstName}, {"last_name", &lastName},       {"phone", &phone},
      {"country", &country},      {"display_name", &displayName}, {"address", &address},
      {"city", &city},            {"state", &state},              {"postal_code", &postalCode},
      {"locale", &locale},        {"telegram_username", &telegramUsername}};
  for (const auto& [key, value] : fields) {
    if (*value) body[key] = (*value)->toStdString();
  }
  return body;
}

}  // namespace brelmx
