#include "ipc_handler.h"

#include "internal/core/json_wire.h"
#include "internal/core/logger.h"
#include "internal/tun/tun_adapter.h"
#include "internal/tunnel/vless_settings.h"

namespace brelmvpn::service {
namespace {

using ipc::Json;
using ipc::Message;

std::string textOf(const nlohmann::json& table, const char* key) {
  auto it = table.find(key);
  return it != table.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// A flag counts only as the JSON literal true or false; anything else is no answer.
std::optional<bool> flagOf(const nlohmann::json& table, const char* key) {
  auto it = table.find(key);
  if (it == table.end() || !it->is_boolean()) return std::nullopt;
  return it->get<bool>();
}

Json success() { return Json{{"success", true}}; }

}  // namespace

core::Result<nlohmann::json> payloadToMap(const Json& payload) {
  if (payload.is_null()) return core::Error("nil payload");
  if (!payload.is_object()) {
    return core::Error("unmarshal payload: cannot unmarshal " + core::JsonWire::kindOf(payload) +
                       " into a string-keyed table");
  }
  return nlohmann::json(payload);
}

ipc::MessageHandler createIPCHandler(tunnel::VPNController& vpn, firewall::KillSwitchController& killSwitch,
                                     auth::TokenManager& tokens) {
  return [&vpn, &killSwitch, &tokens](const Message& request) -> std::optional<Message> {
    const std::string& method = request.Method;
    const std::string& id = request.ID;
    BRELM_LOG("IPC: Handling method: %s", method.c_str());

    auto withPayload = [&](auto&& body) -> Message {
      auto table = payloadToMap(request.Payload);
      if (!table) return ipc::NewErrorResponse(id, "invalid payload: " + table.error().message());
      return body(*table);
    };
    auto reply = [&](const core::Result<void>& result, Json payload) -> Message {
      if (!result) return ipc::NewErrorResponse(id, result.error().message());
      return ipc::NewResponse(id, std::move(payload));
    };

    if (method == "ping") return ipc::NewResponse(id, Json{{"pong", true}});
    if (method == "connect") {
      return withPayload([&](nlohmann::json& table) {
        auto config = tunnel::ParseConnectConfig(table);
        if (!config) return ipc::NewErrorResponse(id, "invalid config: " + config.error().message());
        // A VLESS record that cannot be carried is refused before the switch or the tunnel changes.
        if (config->Protocol == "vless") {
          if (auto vless = tunnel::VlessSettingsOf(*config); !vless) return ipc::NewErrorResponse(id, vless.error().message());
        }
        // Only a connect that says so changes the switch's LAN exception.
        if (auto allowLAN = flagOf(table, "allowLan")) killSwitch.SetAllowLAN(*allowLAN);
        return reply(vpn.Connect(*config), Json{{"state", "connected"}, {"protocol", config->Protocol}});
      });
    }
    if (method == "disconnect") return reply(vpn.Disconnect(), success());
    if (method == "getStatus") return ipc::NewResponse(id, vpn.GetStatus().toJson());
    if (method == "getStatistics") return ipc::NewResponse(id, vpn.GetStatistics().toJson());
    if (method == "setProtocol") {
      return withPayload([&](nlohmann::json& table) {
        return reply(vpn.SetProtocol(textOf(table, "protocol"), textOf(table, "mimicry")), success());
      });
    }
    if (method == "setRegion") {
      return withPayload([&](nlohmann::json& table) {
        vpn.SetRegion(textOf(table, "region"));
        return ipc::NewResponse(id, success());
      });
    }
    if (method == "refreshToken") {
      return withPayload([&](nlohmann::json& table) {
        const std::string access = textOf(table, "accessToken");
        tokens.SetTokens(access, textOf(table, "refreshToken"));
        vpn.UpdateToken(access);
        return ipc::NewResponse(id, success());
      });
    }
    if (method == "setKillSwitch") {
      return withPayload([&](nlohmann::json& table) {
        if (!flagOf(table, "enabled").value_or(false)) return reply(killSwitch.Disable(), success());
        if (auto allowLAN = flagOf(table, "allowLan")) killSwitch.SetAllowLAN(*allowLAN);
        // The rules name the device the tunnel will have, which need not exist yet; before the
        // first connect there is no server, and everything but the local exceptions is blocked.
        std::string iface = vpn.GetTunnelInterface();
        if (iface.empty()) iface = tun::TUNAdapter::kDefaultName;
        return reply(killSwitch.Enable(iface, vpn.GetServerIP()), success());
      });
    }
    if (method == "isKillSwitchActive") return ipc::NewResponse(id, Json{{"active", killSwitch.IsEnabled()}});
    if (method == "isKillSwitchEnabled") return ipc::NewResponse(id, Json{{"enabled", killSwitch.IsEnabled()}});
    if (method == "getKillSwitchStatus") return ipc::NewResponse(id, killSwitch.GetStatus());

    BRELM_LOG("IPC: Unknown method: %s", method.c_str());
    return ipc::NewErrorResponse(id, "unknown method: " + method);
  };
}

}  // namespace brelmvpn::service
