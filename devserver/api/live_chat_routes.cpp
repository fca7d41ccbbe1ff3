/*
 * Runs each chat connection as one coroutine that alternates between sending and reading.
 * serveLiveChatSocket logs the upgrade, checks the token, accepts the socket and then loops: it
 * writes the frames waiting in `pending`, files the transcript and closes if the chat is over,
 * else reads one client frame and lets answer() fill `pending` again. The state of a chat lives in
 * the coroutine's locals and goes to answer() by reference, so connections share just the session
 * counter and the ApiContext.
 */
#include "api/live_chat_routes.h"

#include "api/socket_upgrade.h"
#include "core/as_tuple.h"
#include "core/hostile_texts.h"
#include "core/router.h"

#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core/buffers_to_string.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/websocket.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <vector>

namespace brelmvpn::devserver {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;

namespace {
constexpr std::chrono::seconds kChatIdleLimit{90};
constexpr const char* kAgent = "Sara";
// Counts on across connections while the process runs. It is atomic, so two chats opened at once
// on different threads can't get the same number. The first session is "3100" and its ticket
// "LC-3100".
std::atomic<std::int64_t> nextSession{3100};

std::string bearerToken(const Request& request) {
  const auto field = request.find(beast::http::field::authorization);
  if (field == request.end()) return {};
  const std::string value(field->value());
  const std::string prefix = "Bearer ";
  // rfind() with position 0 tests the start alone: "Bearer abc" gives "abc", while another scheme
  // or a lower-case "bearer" gives an empty token, as a missing header does.
  return value.rfind(prefix, 0) == 0 ? value.substr(prefix.size()) : std::string();
}

// The upgrade and the frames share one path in the log and are told apart by `method`. `upgrade`
// is null for frames, which have no headers of their own.
void logEntry(ApiContext& ctx, const std::string& method, const std::string& query, const std::string& body,
              const Request* upgrade) {
  RequestLog::Entry entry;
  entry.time = ctx.nowIso();
  entry.method = method;
  entry.path = "/ws/chat";
  entry.query = query;
  if (upgrade) {
    for (const auto& field : *upgrade) entry.headers.emplace_back(field.name_string(), field.value());
  }
  entry.body = body;
  ctx.log.add(std::move(entry));
}

Json frame(const char* type, Json payload) { return Json{{"type", type}, {"payload", std::move(payload)}}; }

// One line of the chat for its transcript.
Json transcriptLine(ApiContext& ctx, const std::string& name, bool staff, const std::string& content) {
  return Json{{"user_name", name}, {"is_staff", staff}, {"content", content}, {"created_at", ctx.nowIso()}};
}

// What the server answers to one client frame; `ended` once the chat is over. Every message
// either side wrote goes into `transcript`.
std::vector<Json> answer(ApiContext& ctx, const Json& message, const std::string& sessionId, bool& agentJoined,
                         std::int64_t& nextMessage, bool& ended, bool& dropped, Json& transcript) {
  const std::string type = message.value("type", std::string());
  if (type == "ping") return {Json{{"type", "pong"}}};
  if (type == "chat_ended") {
    ended = true;
    return {};
  }
  if (type != "live_chat_message") return {};
  const Json payload = message.value("payload", Json::object());
  std::string content = payload.value("content", std::string());
  // Recorded before the lower-casing, so the transcript keeps the user's own spelling, and before
  // the checks below, so a closing "bye" is in it too.
  transcript.push_back(transcriptLine(ctx, "You", false, content));
  std::transform(content.begin(), content.end(), content.begin(), [](unsigned char c) { return std::tolower(c); });
  // A server going away mid-chat, for the client's reconnect.
  if (content.find("#drop") != std::string::npos) {
    // Leaves before the agent joins, so "#drop" wins over "bye" in the same message and no frame
    // is sent ahead of the close.
    dropped = true;
    return {};
  }
  std::vector<Json> frames;
  // Saved before the flag flips, since the choice of reply further down still needs it.
  const bool first = !agentJoined;
  if (first) {
    agentJoined = true;
    frames.push_back(frame("queue_update", Json{{"queue_position", 1}, {"estimated_wait_seconds", 45}}));
    frames.push_back(frame("agent_assigned", Json{{"agent_id", "7"}, {"agent_name", kAgent}}));
  }
  // A substring match, so "Goodbye!" ends the chat as well. As the first message it yields
  // queue_update, agent_assigned and chat_ended, with no reply from the agent.
  if (content.find("bye") != std::string::npos) {
    ended = true;
    frames.push_back(frame("chat_ended", Json{{"ticket_number", "LC-" + sessionId}}));
    return frames;
  }
  const std::string reply = first ? "Hi, I am Sara. I have read your message and I am looking at it now."
                                  : "Thanks, noted. Anything else I should know?";
  transcript.push_back(transcriptLine(ctx, kAgent, true, reply));
  frames.push_back(Json{{"type", "typing_start"}});
  frames.push_back(frame("live_chat_message", Json{{"id", "agent-" + std::to_string(nextMessage++)},
                                                   {"content", reply},
                                                   {"type", "text"},
                                                   {"is_from_agent", true},
                                                   {"agent_name", kAgent},
                                                   {"timestamp", ctx.nowIso()}}));
  return frames;
}

}  // namespace

asio::awaitable<void> serveLiveChatSocket(ApiContext& ctx, beast::tcp_stream stream, Request request) {
  std::string path;
  std::string query;
  Router::splitTarget(std::string_view(request.target().data(), request.target().size()), path, query);
  // Comes before the token check, so a refused upgrade is in the log too.
  logEntry(ctx, "GET", query, {}, &request);
  const std::int64_t userId = ctx.userIdOfToken(bearerToken(request));
  if (userId == 0) {
    co_await refuseUpgrade(stream);
    co_return;
  }

  websocket::stream<beast::tcp_stream> ws(std::move(stream));
  limitServerSocket(ws, kChatIdleLimit);
  auto [acceptEc] = co_await ws.async_accept(request, kAsTuple);
  if (acceptEc) co_return;
  ws.text(true);

  const std::string sessionId = std::to_string(nextSession++);
  // Queued instead of written here, so the greeting takes the same write path as every later
  // frame.
  std::vector<Json> pending{Json{{"type", "connected"}}, frame("session_created", Json{{"session_id", sessionId},
                                                                                       {"queue_position", 2},
                                                                                       {"estimated_wait_seconds", 150},
                                                                                       {"is_agent_assigned", false},
                                                                                       {"started_at", ctx.nowIso()}})};
  bool agentJoined = false;
  bool ended = false;
  bool dropped = false;
  std::int64_t nextMessage = 1;
  Json transcript = Json::array();
  beast::flat_buffer buffer;
  const HostileTexts hostileTexts(ctx.config.hostileTexts);
  for (;;) {
    for (Json& out : pending) {
      // Rewrites the outgoing copy alone; the transcript keeps the reply as answer() made it.
      hostileTexts.rewrite(out);
      // Must stay alive across the co_await, because asio::buffer() points into the string without
      // copying it.
      const std::string text = out.dump();
      auto [writeEc, written] = co_await ws.async_write(asio::buffer(text), kAsTuple);
      if (writeEc) co_return;
    }
    pending.clear();
    // Filed for an ended chat that has at least one message; a "#drop" or a failed read files
    // nothing.
    if (ended && !transcript.empty() && ctx.fileChatTranscript) {
      ctx.fileChatTranscript(userId, "LC-" + sessionId, std::string("Live chat with ") + kAgent, transcript);
    }
    if (ended || dropped) {
      co_await ws.async_close(ended ? websocket::close_code::normal : websocket::close_code::going_away, kAsTuple);
      co_return;
    }
    auto [readEc, readBytes] = co_await ws.async_read(buffer, kAsTuple);
    if (readEc) {
      logEntry(ctx, "WS", {}, Json{{"type", "__close"}, {"code", ws.reason().code}}.dump(), nullptr);
      co_return;
    }
    const std::string text = beast::buffers_to_string(buffer.data());
    // async_read appends to the buffer, so without this the next frame would be read as the old
    // text plus the new.
    buffer.consume(buffer.size());
    logEntry(ctx, "WS", {}, text, nullptr);
    // With exceptions off, bad JSON comes back as a discarded value, which is no object; the loop
    // then just reads on, as `pending` is empty.
    const Json message = Json::parse(text, nullptr, false);
    if (!message.is_object()) continue;
    pending = answer(ctx, message, sessionId, agentJoined, nextMessage, ended, dropped, transcript);
  }
}

}  // namespace brelmvpn::devserver
