#include "data/models/passkey.h"

#include "core/utils/json_reader.h"
#include "data/models/account_json.h"

namespace brelmx {

Passkey Passkey::fromJson(const nlohmann::ordered_json& json) {
  const JsonReader read(json);
  Passkey passkey;
  passkey.id = read.anyAsText({"id"}).value_or(QString());
  passkey.name = read.text({"name"}).value_or(QStringLiteral("Unnamed Passkey"));
  passkey.lastUsedAt = account_json::lenientTextDate(read.find({"last_used_at"}), "last_used_at");
  passkey.platform = read.text({"platform"});
  // Checked for their types, not kept.
  read.text({"credential_id"});
  read.text({"aaguid"});
  account_json::strictDate(read.find({"created_at"}), "created_at");
  return passkey;
}

}  // namespace brelmx
