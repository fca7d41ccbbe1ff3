#pragma once

#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

namespace brelmx {

// Whether live agents are online, and the messenger handles of the support team.
struct SupportChannelStatus {
  bool liveAgentsOnline = false;
  qint64 estimatedWaitMinutes = 0;
  std::optional<QString> telegramUsername;
  std::optional<QString> whatsappNumber;

  static SupportChannelStatus fromJson(const nlohmann::ordered_json& json);
  // No agents, no wait, the configured Telegram handle, no WhatsApp number.
  static SupportChannelStatus builtInDefault();

  bool operator==(const SupportChannelStatus&) const = default;
};

}  // namespace brelmx
