/*
 * Runs one notification connection as a single coroutine, from the upgrade request to the close.
 * The token in the query is checked while the stream is still plain HTTP; then the WebSocket
 * handshake, the welcome and the configured notices follow in that order, and after them a loop
 * answers pings until a read or write fails. Reads and writes are awaited one after another, so
 * two writes never overlap on the stream.
 */
#include "api/notification_socket.h"

#include "api/socket_upgrade.h"
#include "core/as_tuple.h"
#include "core/router.h"

#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core/buffers_to_string.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/websocket.hpp>

#include <chrono>
#include <vector>

namespace brelmvpn::devserver {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;

namespace {
// The client pings every 10 s; a connection silent for longer than this is gone.
constexpr std::chrono::seconds kNotificationIdleLimit{60};

// A ping is a JSON text message here, not a WebSocket control frame. Parsing without exceptions
// turns malformed text into a discarded value, for which is_object is false, so it counts as no
// ping.
bool isPing(const std::string& text) {
  const Json message = Json::parse(text, nullptr, false);
  return message.is_object() && message.value("type", std::string()) == "ping";
}

// What a backend sends when it sees a sign-in it does not know.
Json securityAlert() {
  return Json{{"type", "security_alert"},
              {"payload",
               {{"alert_type", "new_device_sign_in"},
                {"message", "A new device signed in to your account. If this was not you, review your security."},
                {"severity", "medium"},
                {"action_required", true}}}};
}
// What a backend sends when content the user follows is new; the payload is the screen's route.
std::vector<Json> contentNotices() {
  const auto notice = [](const char* title, const char* body, const char* route) {
    return Json{{"type", "notification"}, {"data", {{"title", title}, {"body", body}, {"payload", route}}}};
  };
  return {notice("New video tutorials", "Step-by-step videos on getting started, protocols and troubleshooting.",
                 "/support/tutorials"),
          notice("New answers in Community Q&A", "Questions about streaming and hotel Wi-Fi have new answers.",
                 "/support/community")};
}
}  // namespace

asio::awaitable<void> serveNotificationSocket(ApiContext& ctx, beast::tcp_stream stream, Request request) {
  std::string path;
  std::string query;
  Router::splitTarget(std::string_view(request.target().data(), request.target().size()), path, query);
  const RouteRequest route{request, path, query, {}};
  // User id 0 stands for a token that names nobody. The refusal must go out before the stream is
  // moved into the WebSocket below.
  if (ctx.userIdOfToken(route.queryParam("token")) == 0) {
    co_await refuseUpgrade(stream);
    co_return;
  }

  websocket::stream<beast::tcp_stream> ws(std::move(stream));
  limitServerSocket(ws, kNotificationIdleLimit);
  // kAsTuple yields the error code as a value instead of throwing; on failure the coroutine
  // returns, and destroying ws closes the connection.
  auto [acceptEc] = co_await ws.async_accept(request, kAsTuple);
  if (acceptEc) co_return;
  ws.text(true);
  // asio::buffer does not own its bytes, so the text is kept in a local that lives until the write
  // has finished.
  const std::string welcome = Json{{"type", "connected"}}.dump();
  auto [welcomeEc, welcomeBytes] = co_await ws.async_write(asio::buffer(welcome), kAsTuple);
  if (welcomeEc) co_return;
  std::vector<Json> notices;
  // The alert is queued ahead of the content notices, so it arrives first when both are
  // configured.
  if (ctx.config.securityAlert) notices.push_back(securityAlert());
  if (ctx.config.contentNotices) {
    for (Json& notice : contentNotices()) notices.push_back(std::move(notice));
  }
  for (const Json& notice : notices) {
    const std::string text = notice.dump();
    auto [noticeEc, noticeBytes] = co_await ws.async_write(asio::buffer(text), kAsTuple);
    if (noticeEc) co_return;
  }

  const std::string pong = Json{{"type", "pong"}}.dump();
  beast::flat_buffer buffer;
  for (;;) {
    auto [readEc, readBytes] = co_await ws.async_read(buffer, kAsTuple);
    if (readEc) co_return;
    const std::string text = beast::buffers_to_string(buffer.data());
    // async_read appends to the buffer; without this the next message would be read together with
    // the old one.
    buffer.consume(buffer.size());
    if (!isPing(text)) continue;
    auto [writeEc, written] = co_await ws.async_write(asio::buffer(pong), kAsTuple);
    if (writeEc) co_return;
  }
}

}  // namespace brelmvpn::devserver
