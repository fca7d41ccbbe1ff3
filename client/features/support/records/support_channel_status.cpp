/*
 * Reads which support channels are available, or builds the status to use without an answer.
 * Reading first checks the keys that are not kept, then fills the record, so a wrong type throws
 * before a status exists.
 */
#include "features/support/records/support_channel_status.h"

#include "core/utils/json_reader.h"
#include "features/support/support_settings.h"

namespace brelmx {

SupportChannelStatus SupportChannelStatus::fromJson(const nlohmann::ordered_json& json) {
  const JsonReader r(json);
  r.flag({"in_app_chat_available"});
  r.text({"support_email"});
  if (const auto* availability = r.find({"channel_availability"})) {
    if (!availability->is_object()) throw JsonTypeError("type error: \"channel_availability\" is not an object");
    for (const auto& [name, value] : availability->items()) {
      // A null entry fails as well, since only true and false are booleans. An empty object
      // passes.
      if (!value.is_boolean()) throw JsonTypeError("type error: \"channel_availability\" holds a value that is not a boolean");
    }
  }
  SupportChannelStatus status;
  status.liveAgentsOnline = r.flag({"live_agents_online"}).value_or(false);
  status.estimatedWaitMinutes = r.integer({"estimated_wait_minutes"}).value_or(0);
  status.telegramUsername = r.text({"telegram_username"});
  status.whatsappNumber = r.text({"whatsapp_number"});
  return status;
}

SupportChannelStatus SupportChannelStatus::builtInDefault() {
  SupportChannelStatus status;
  // The other members keep their initial values, which already mean no agents and no wait.
  status.telegramUsername = SupportSettings::defaultTelegramHandle();
  return status;
}

}  // namespace brelmx
