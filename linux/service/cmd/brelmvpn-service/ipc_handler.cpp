#include "ipc_handler.h"

#include <array>

#include "internal/core/json_wire.h"
#include "internal/core/logger.h"
#include "internal/tun/tun_adapter.h"
#include "internal/tunnel/vless_settings.h"

namespace brelmvpn::service {
namespace {

using ipc::Json;
using ipc::Message;
namespace field = brelmipc::field;

std::string textOf(const nlohmann::json& table, std::string_view key) {
  auto it = table.find(key);
  return it != table.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// A flag counts only as the JSON literal true or false; anything else is no answer.
std::optional<bool> flagOf(const nlohmann::json& table, std::string_view key) {
  auto it = table.find(key);
  if (it == table.end() || !it->is_boolean()) return std::nullopt;
  return it->get<bool>();
}

Json success() { return Json{{field::kSuccess, true}}; }

struct Services {
  tunnel::VPNController& vpn;
  firewall::KillSwitchController& killSwitch;
  auth::TokenManager& tokens;
};

Message reply(const Message& request, const core::Result<void>& result, Json payload) {
  if (!result) return ipc::NewErrorResponse(request.ID, result.error().message());
  return ipc::NewResponse(request.ID, std::move(payload));
}

// Runs `body` on the request's payload as a table, or answers why it is not one.
template <typename Body>
Message withPayload(const Message& request, Body&& body) {
  auto table = payloadToMap(request.Payload);
  if (!table) return ipc::NewErrorResponse(request.ID, "invalid payload: " + table.error().message());
  return body(*table);
}

Message ping(const Services&, const Message& request) { return ipc::NewResponse(request.ID, Json{{field::kPong, true}}); }

Message connect(const Services& s, const Message& request) {
  return withPayload(request, [&](nlohmann::json& table) {
    auto config = tunnel::ParseConnectConfig(table);
    if (!config) return ipc::NewErrorResponse(request.ID, "invalid config: " + config.error().message());
    // A VLESS record that cannot be carried is refused before the switch or the tunnel changes.
    if (config->Protocol == "vless") {
      if (auto vless = tunnel::VlessSettingsOf(*config); !vless) {
        return ipc::NewErrorResponse(request.ID, vless.error().message());
      }
    }
    // Only a connect that says so changes the switch's LAN exception.
    if (auto allowLAN = flagOf(table, field::kAllowLan)) s.killSwitch.SetAllowLAN(*allowLAN);
    return reply(request, s.vpn.Connect(*config), Json{{field::kState, "connected"}, {field::kProtocol, config->Protocol}});
  });
}

Message disconnect(const Services& s, const Message& request) { return reply(request, s.vpn.Disconnect(), success()); }

Message getStatus(const Services& s, const Message& request) {
  return ipc::NewResponse(request.ID, s.vpn.GetStatus().toJson());
}

Message getStatistics(const Services& s, const Message& request) {
  return ipc::NewResponse(request.ID, s.vpn.GetStatistics().toJson());
}

Message setProtocol(const Services& s, const Message& request) {
  return withPayload(request, [&](nlohmann::json& table) {
    return reply(request, s.vpn.SetProtocol(textOf(table, field::kProtocol), textOf(table, field::kMimicry)), success());
  });
}

Message setRegion(const Services& s, const Message& request) {
  return withPayload(request, [&](nlohmann::json& table) {
    s.vpn.SetRegion(textOf(table, field::kRegion));
    return ipc::NewResponse(request.ID, success());
  });
}

Message refreshToken(const Services& s, const Message& request) {
  return withPayload(request, [&](nlohmann::json& table) {
    const std::string access = textOf(table, field::kAccessToken);
    s.tokens.SetTokens(access, textOf(table, field::kRefreshToken));
    s.vpn.UpdateToken(access);
    return ipc::NewResponse(request.ID, success());
  });
}

Message setKillSwitch(const Services& s, const Message& request) {
  return withPayload(request, [&](nlohmann::json& table) {
    if (!flagOf(table, field::kEnabled).value_or(false)) return reply(request, s.killSwitch.Disable(), success());
    if (auto allowLAN = flagOf(table, field::kAllowLan)) s.killSwitch.SetAllowLAN(*allowLAN);
    // The rules name the device the tunnel will have, which need not exist yet; before the
    // first connect there is no server, and everything but the local exceptions is blocked.
    std::string iface = s.vpn.GetTunnelInterface();
    if (iface.empty()) iface = tun::TUNAdapter::kDefaultName;
    return reply(request, s.killSwitch.Enable(iface, s.vpn.GetServerIP()), success());
  });
}

Message isKillSwitchActive(const Services& s, const Message& request) {
  return ipc::NewResponse(request.ID, Json{{field::kActive, s.killSwitch.IsEnabled()}});
}

Message isKillSwitchEnabled(const Services& s, const Message& request) {
  return ipc::NewResponse(request.ID, Json{{field::kEnabled, s.killSwitch.IsEnabled()}});
}

Message getKillSwitchStatus(const Services& s, const Message& request) {
  return ipc::NewResponse(request.ID, s.killSwitch.GetStatus());
}

struct Row {
  const brelmipc::MethodShape* shape;
  Message (*handle)(const Services&, const Message&);
};

// The method table: each method's words from the shared protocol header, and its handler.
constexpr std::array kTable{
    Row{&brelmipc::kPing, ping},
    Row{&brelmipc::kConnect, connect},
    Row{&brelmipc::kDisconnect, disconnect},
    Row{&brelmipc::kGetStatus, getStatus},
    Row{&brelmipc::kGetStatistics, getStatistics},
    Row{&brelmipc::kSetProtocol, setProtocol},
    Row{&brelmipc::kSetRegion, setRegion},
    Row{&brelmipc::kRefreshToken, refreshToken},
    Row{&brelmipc::kSetKillSwitch, setKillSwitch},
    Row{&brelmipc::kIsKillSwitchActive, isKillSwitchActive},
    Row{&brelmipc::kIsKillSwitchEnabled, isKillSwitchEnabled},
    Row{&brelmipc::kGetKillSwitchStatus, getKillSwitchStatus},
};

}  // namespace

core::Result<nlohmann::json> payloadToMap(const Json& payload) {
  if (payload.is_null()) return core::Error("nil payload");
  if (!payload.is_object()) {
    return core::Error("unmarshal payload: cannot unmarshal " + core::JsonWire::kindOf(payload) +
                       " into a string-keyed table");
  }
  return nlohmann::json(payload);
}

ipc::Json stateChangedPayload(const std::string& state) { return Json{{field::kState, state}}; }

ipc::Json smartConnectFallbackPayload(const std::string& fromProtocol, const std::string& toProtocol,
                                      const std::string& reason) {
  return Json{{field::kFromProtocol, fromProtocol}, {field::kToProtocol, toProtocol}, {field::kReason, reason}};
}

std::vector<brelmipc::MethodShape> servedMethods() {
  std::vector<brelmipc::MethodShape> shapes;
  for (const Row& row : kTable) shapes.push_back(*row.shape);
  return shapes;
}

ipc::MessageHandler createIPCHandler(tunnel::VPNController& vpn, firewall::KillSwitchController& killSwitch,
                                     auth::TokenManager& tokens) {
  return [services = Services{vpn, killSwitch, tokens}](const Message& request) -> std::optional<Message> {
    BRELM_LOG("IPC: Handling method: %s", request.Method.c_str());
    for (const Row& row : kTable) {
      if (request.Method == row.shape->name) return row.handle(services, request);
    }
    BRELM_LOG("IPC: Unknown method: %s", request.Method.c_str());
    return ipc::NewErrorResponse(request.ID, "unknown method: " + request.Method);
  };
}

}  // namespace brelmvpn::service
