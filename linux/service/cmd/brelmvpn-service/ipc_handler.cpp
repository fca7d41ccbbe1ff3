#include "ipc_handler.h"

#include "internal/core/json_wire.h"
#include "internal/core/logger.h"

namespace brelmvpn::service {
namespace {

using ipc::Json;
using ipc::Message;

std::string textOf(const nlohmann::json& table, const char* key) {
  auto it = table.find(key);
  return it != table.end() && it->is_string() ? it->get<std::string>() : std::string();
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
        auto it = table.find("enabled");
        const bool enable = it != table.end() && it->is_boolean() && it->get<bool>();
        if (!enable) return reply(killSwitch.Disable(), success());
        const std::string iface = vpn.GetTunnelInterface();
        const std::string serverIP = vpn.GetServerIP();
        // Before the first connect there is no server to let through. Every connect carries
        // the choice and raises the switch before it dials, so the choice waits for it.
        if (serverIP.empty()) {
          BRELM_LOG("IPC: kill switch on at the next connect: no server known yet");
          return ipc::NewResponse(id, Json{{"success", true}, {"pending", true}, {"reason", "no server known yet"}});
        }
        return reply(killSwitch.Enable(iface, serverIP), success());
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
