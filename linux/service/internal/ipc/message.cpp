/*
 * Turns socket messages into JSON and back, and builds the replies and events the service sends.
 * Decoding fills a Message through a table of keys and typed targets, while encoding leaves out an
 * absent payload or error. The builders stamp the time from the clock they are given, and a reply
 * repeats its caller's id.
 */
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
  namespace key = brelmipc::message;
  Json out = Json::object();
  out[key::kId] = ID;
  out[key::kType] = Type;
  out[key::kMethod] = Method;
  // Only null counts as absent: an empty object or a false is still written.
  if (!Payload.is_null()) out[key::kPayload] = Payload;
  out[key::kTimestamp] = Timestamp;
  if (!Error.empty()) out[key::kError] = Error;
  return out;
}

core::Result<Message> Message::fromJson(const Json& value) {
  namespace key = brelmipc::message;
  Message m;
  auto decoded = JsonWire::decodeObject(value, {
                                                   JsonWire::string(key::kId, m.ID),
                                                   JsonWire::string(key::kType, m.Type),
                                                   JsonWire::string(key::kMethod, m.Method),
                                                   JsonWire::any(key::kPayload, m.Payload),
                                                   JsonWire::integer(key::kTimestamp, m.Timestamp),
                                                   JsonWire::string(key::kError, m.Error),
                                               });
  // Fields decoded before the error are discarded with the local message.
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

// Payload stays null, so the JSON has an error key and no payload key.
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
  // An event answers no request, so it gets a fresh id of its own.
  m.ID = core::newRandomUUID();
  m.Type = kTypeEvent;
  m.Method = name;
  m.Payload = std::move(payload);
  m.Timestamp = epochMillis(clock);
  return m;
}

}  // namespace brelmvpn::ipc
