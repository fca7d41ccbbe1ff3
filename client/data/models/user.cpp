#include "data/models/user.h"

#include <stdexcept>

#include "data/models/account_json.h"

namespace brelmx {

namespace {

std::optional<QString> profileText(const account_json::Json& json, const char* key) {
  using namespace account_json;
  return optionalText(nestedFirst(json, "profile", key), key);
}

// The first of two spellings that holds a value.
const account_json::Json* either(const account_json::Json& json, const char* key, const char* other) {
  using namespace account_json;
  const Json* found = value(json, key);
  return found ? found : value(json, other);
}

}  // namespace

User User::fromJson(const account_json::Json& json, const Clock& clock) {
  using namespace account_json;
  if (!json.is_object()) throw std::invalid_argument("account: not an object");
  User user;
  auto id = json.find("id");
  user.id = id == json.end() ? QStringLiteral("null") : textForm(*id);
  user.uuid = optionalText(value(json, "uuid"), "uuid");
  const std::optional<QString> email = optionalText(value(json, "email"), "email");
  if (!email) throw std::invalid_argument("account: \"email\" is not text");
  user.email = *email;
  user.username = optionalText(value(json, "username"), "username");
  user.displayName = optionalText(value(json, "display_name"), "display_name");
  user.firstName = profileText(json, "first_name");
  user.lastName = profileText(json, "last_name");
  user.phone = profileText(json, "phone");
  user.address = profileText(json, "address");
  user.city = profileText(json, "city");
  user.state = profileText(json, "state");
  user.country = profileText(json, "country");
  user.postalCode = profileText(json, "postal_code");
  user.locale = profileText(json, "locale");
  user.language = profileText(json, "language");
  user.birthDate = lenientDate(nestedFirst(json, "profile", "birth_date"));
  user.telegramUsername = profileText(json, "telegram_username");
  user.role = optionalText(value(json, "role"), "role");
  user.active = optionalBoolean(either(json, "active", "enabled"), "active").value_or(true);
  user.emailVerified = optionalBoolean(value(json, "email_verified"), "email_verified").value_or(false);
  if (const Json* plan = value(json, "subscription")) {
    if (!plan->is_object()) throw std::invalid_argument("account: \"subscription\" is not an object");
    user.subscription = UserSubscription::fromJson(*plan, clock);
  }
  user.createdAt = lenientDate(either(json, "created_at", "createdAt"));
  user.updatedAt = lenientDate(either(json, "updated_at", "updatedAt"));
  user.lastLoginAt = lenientDate(either(json, "last_login_at", "lastLoginAt"));
  return user;
}

account_json::Json User::toJson() const {
  using namespace account_json;
  Json profile = Json::object();
  profile["first_name"] = textJson(firstName);
  profile["last_name"] = textJson(lastName);
  profile["phone"] = textJson(phone);
  profile["address"] = textJson(address);
  profile["city"] = textJson(city);
  profile["state"] = textJson(state);
  profile["country"] = textJson(country);
  profile["postal_code"] = textJson(postalCode);
  profile["locale"] = textJson(locale);
  profile["language"] = textJson(language);
  profile["birth_date"] = dateJson(birthDate);
  profile["telegram_username"] = textJson(telegramUsername);

  Json json = Json::object();
  json["id"] = id.toStdString();
  json["uuid"] = textJson(uuid);
  json["email"] = email.toStdString();
  json["username"] = textJson(username);
  json["display_name"] = textJson(displayName);
  json["role"] = textJson(role);
  json["country"] = textJson(country);
  json["active"] = active;
  json["profile"] = std::move(profile);
  json["subscription"] = subscription ? subscription->toJson() : Json(nullptr);
  json["created_at"] = dateJson(createdAt);
  json["updated_at"] = dateJson(updatedAt);
  json["last_login_at"] = dateJson(lastLoginAt);
  return json;
}

}  // namespace brelmx
