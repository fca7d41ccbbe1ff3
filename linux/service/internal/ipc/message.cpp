#include "internal/ipc/message.h"

#include "internal/core/json_wire.h"
#include "internal/core/random_uuid.h"

namespace brelmvpn::ipc {
namespace {

using core::JsonWire;

std::int64_t epochMillis(const core::Clock& clock) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(clock.wallNow().time_since_epoch()).count();
}

}  // namespace

Json Message::toJson() const {
  Json out = Json::object();
  out["id"] = ID;
  out["type"] = Type;
  out["method"] = Method;
  if (!Payload.is_null()) out["payload"] = Payload;
  out["timestamp"] = Timestamp;
  if (!Error.empty()) out["error"] = Error;
  return out;
}

core::Result<Message> Message::fromJson(const Json& value) {
  Message m;
  auto decoded = JsonWire::decodeObject(value, {
                                                   JsonWire::string("id", m.ID),
                                                   JsonWire::string("type", m.Type),
                                                   JsonWire::string("method", m.Method),
                                                   JsonWire::any("payload", m.Payload),
                                                   JsonWire::integer("timestamp", m.Timestamp),
                                                   JsonWire::string("error", m.Error),
                                               });
  if (!decoded) return decoded.error();
  return m;
}

Message NewResponse(const std::string& id, Json payload, const core::Clock& clock) {
  Message m;
  m.ID = id;
  m.Type = kTypeResponse;
  m.Payload = std::move(payload);
  m.Timestamp = epochMillis(clock);
  return m;
}

Message NewErrorResponse(const std::string& id, const std::string& error, const core::Clock& clock) {
  Message m;
  m.ID = id;
  m.Type = kTypeResponse;
  m.Timestamp = epochMillis(clock);
  m.Error = error;
  return m;
}

Message NewEvent(const std::string& name, Json payload, const core::Clock& clock) {
  Message m;
  m.ID = core::newRandomUUID();
  m.Type = kTypeEvent;
  m.Method = name;
  m.Payload = std::move(payload);
  m.Timestamp = epochMillis(clock);
  return m;
}

}  // namespace brelmvpn::ipc
