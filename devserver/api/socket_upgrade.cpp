#include "api/socket_upgrade.h"

#include "core/json_reply.h"

#include <boost/asio/as_tuple.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/http/write.hpp>
#include <boost/beast/websocket.hpp>

namespace brelmvpn::devserver {

namespace asio = boost::asio;
namespace beast = boost::beast;

namespace {
constexpr std::size_t kMaxMessage = 64 * 1024;
}  // namespace

asio::awaitable<void> refuseUpgrade(beast::tcp_stream& stream) {
  Response refused = errorResponse(401, "Not authenticated", "not_authenticated");
  refused.keep_alive(false);
  refused.prepare_payload();
  stream.expires_after(std::chrono::seconds(30));
  co_await beast::http::async_write(stream, refused, asio::as_tuple(asio::use_awaitable));
}

void limitServerSocket(beast::websocket::stream<beast::tcp_stream>& ws, std::chrono::seconds idle) {
  ws.read_message_max(kMaxMessage);
  auto timeouts = beast::websocket::stream_base::timeout::suggested(beast::role_type::server);
  timeouts.idle_timeout = idle;
  ws.set_option(timeouts);
}

}  // namespace brelmvpn::devserver
